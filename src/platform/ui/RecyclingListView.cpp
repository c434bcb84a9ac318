/*
 * Lays rows out as a table of start offsets and sizes, and turns a scroll position into the row
 * views shown for it. ReloadData fills the table; after that, changes of position go through
 * RefreshVisible, which hides the rows that left, asks the data source for those that came in and
 * places them all. The data source can call back into GetCellView, which looks among the hidden
 * rows before it builds a new one. Drags, glides and timed jumps all move the same position, so
 * starting one of them ends or overrides another.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ListCellView.h"
#include "platform/ui/ListViewDataSource.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kStopSpeed = 2;  // list units per second: slower than this is standing still
}  // namespace

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    jumping_ = false;
    velocity_ = 0;
    // Emptying active_ first makes RefreshVisible ask the data source for each row in sight again,
    // even where the index is unchanged.
    RecycleAll();
    sizes_.clear();
    starts_.clear();
    int count = dataSource_ ? std::max(0, dataSource_->GetNumberOfCells(*this)) : 0;
    // With padding 10, spacing 5 and two rows of 100, the starts are 10 and 115.
    float offset = padding;
    for (int i = 0; i < count; ++i) {
        float size = std::max(0.f, dataSource_->GetCellViewSize(*this, i));
        starts_.push_back(offset);
        sizes_.push_back(size);
        offset += size + spacing;
    }
    scrollPosition_ = std::clamp(scrollPositionFactor, 0.f, 1.f) * ScrollSize();
    RefreshVisible();
}

ListCellView* RecyclingListView::GetCellView(const Prefab& cellTemplate,
                                             const std::string& identifier) {
    auto reusable = std::find_if(recycled_.begin(), recycled_.end(),
                                 [&](ListCellView* v) { return v->cellIdentifier == identifier; });
    if (reusable != recycled_.end()) {
        ListCellView* view = *reusable;
        // The view leaves the pool at once, so a second request cannot get it too; RefreshVisible
        // then adds it to active_.
        recycled_.erase(reusable);
        view->gameObject().SetActive(true);
        return view;
    }
    GameObject& root = scene().Instantiate(cellTemplate, &transform());
    auto* view = root.GetComponent<ListCellView>();
    if (!view) {
        Log::Error("RecyclingListView: the cell template '" + root.name() +
                   "' has no ListCellView");
        scene().Destroy(root);
        return nullptr;
    }
    view->cellIdentifier = identifier;
    return view;
}

float RecyclingListView::CellStart(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= numberOfCells()) return 0;
    return starts_[static_cast<size_t>(dataIndex)];
}

float RecyclingListView::ScrollSize() const {
    if (sizes_.empty()) return 0;
    // Rows of 100 at 10 and 115 with padding 10 make 225 of content: a viewport of 200 leaves 25
    // to scroll, one of 300 leaves 0.
    float content = starts_.back() + sizes_.back() + padding;
    return std::max(0.f, content - viewportSize);
}

void RecyclingListView::SetScrollPosition(float position) {
    scrollPosition_ = std::clamp(position, 0.f, ScrollSize());
    RefreshVisible();
}

// Needs a valid dataIndex, as sizes_ is read unchecked, and may return a position outside the
// scrollable range; JumpToDataIndex clamps both. For a row of 100 at 1000 with spacing 20, offsets
// 0 and 0 give 990 with useSpacing and 1000 without.
float RecyclingListView::TargetFor(int dataIndex, float scrollerOffset, float cellOffset,
                                   bool useSpacing) const {
    float start = CellStart(dataIndex);
    float size = sizes_[static_cast<size_t>(dataIndex)];
    if (useSpacing) {
        start -= spacing / 2;
        size += spacing;
    }
    return start + cellOffset * size - scrollerOffset * viewportSize;
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        bool useSpacing, TweenType tweenType, float tweenTime,
                                        std::function<void()> jumpComplete,
                                        LoopJumpDirection loopJumpDirection) {
    (void)loopJumpDirection;
    jumping_ = false;
    velocity_ = 0;
    // An empty list has nowhere to go, but the caller still hears that the jump is over.
    if (numberOfCells() == 0) {
        if (jumpComplete) jumpComplete();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, numberOfCells() - 1);
    float target =
        std::clamp(TargetFor(dataIndex, scrollerOffset, cellOffset, useSpacing), 0.f, ScrollSize());
    if (tweenType == TweenType::Immediate || tweenTime <= 0) {
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    // From here Update moves the list, and jumpTime_ is above 0, which its division relies on.
    jumping_ = true;
    jumpFrom_ = scrollPosition_;
    jumpTo_ = target;
    jumpTime_ = tweenTime;
    jumpElapsed_ = 0;
    jumpComplete_ = std::move(jumpComplete);
}

// A running jump is dropped without calling its jumpComplete. The state is set before the event,
// so listeners already see dragging() as true.
void RecyclingListView::BeginDrag() {
    jumping_ = false;
    dragging_ = true;
    velocity_ = 0;
    onBeginDrag.Invoke();
}

// At 10 units per 0.01 s the speed goes from 0 to 500, then 750; a frame with delta 0 halves it
// again.
void RecyclingListView::DragBy(float delta) {
    SetScrollPosition(scrollPosition_ + delta);
    const float dt = Engine::Current().time().unscaledDeltaTime();
    // The finger's speed, smoothed over the last few frames: a finger that stops before it
    // lifts leaves the rows standing.
    if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (delta / dt);
}

// The speed is left as it is: with dragging_ off, Glide carries on from it at the next Update.
void RecyclingListView::EndDrag() {
    dragging_ = false;
}

// One notch of -1 with the default step 150 and damping 4 adds 600 units per second, which glides
// about 150 units down. Further notches add up.
void RecyclingListView::Scroll(float notches) {
    if (dragging_) return;
    jumping_ = false;
    // A glide at speed v travels v / glideDamping: each notch adds the speed of one step.
    velocity_ += -notches * wheelStep * glideDamping;
}

void RecyclingListView::Glide(float dt) {
    if (dragging_ || velocity_ == 0 || dt <= 0) return;
    const float before = scrollPosition_;
    // The exact distance of an exponential slow-down over dt, so the glide does not depend
    // on the frame rate.
    const float decay = std::exp(-glideDamping * dt);
    // The distance is the integral of the falling speed: velocity_ / glideDamping in all, of which
    // the share 1 - decay falls in this frame.
    SetScrollPosition(scrollPosition_ + velocity_ * (1 - decay) / glideDamping);
    velocity_ *= decay;
    // SetScrollPosition clamps, so a position that did not move means that an end was reached;
    // without this the speed would linger there.
    const bool stuck = scrollPosition_ == before;
    if (stuck || std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
}

void RecyclingListView::Update() {
    // The glide runs on unscaled time, as DragBy measures it, while the jump below follows the
    // scaled game time.
    Glide(Engine::Current().time().unscaledDeltaTime());
    if (!jumping_) return;
    jumpElapsed_ += Engine::Current().time().deltaTime();
    float t = std::min(1.f, jumpElapsed_ / jumpTime_);
    SetScrollPosition(jumpFrom_ + (jumpTo_ - jumpFrom_) * t);
    if (t < 1) return;
    jumping_ = false;
    // Moved out and cleared before the call, because the callback may start another jump, which
    // stores its own jumpComplete_.
    auto complete = std::move(jumpComplete_);
    jumpComplete_ = nullptr;
    if (complete) complete();
}

std::vector<ListCellView*> RecyclingListView::ActiveCellViews() const {
    // The caller gets a copy of the list, but the views in it may be recycled by the next scroll.
    return active_;
}

// Leaves active_ alone: the callers loop over it and replace or clear it themselves.
void RecyclingListView::Recycle(ListCellView& view) {
    view.gameObject().SetActive(false);
    view.dataIndex = -1;
    recycled_.push_back(&view);
}

void RecyclingListView::RecycleAll() {
    for (ListCellView* view : active_) Recycle(*view);
    active_.clear();
}

void RecyclingListView::RefreshVisible() {
    float top = scrollPosition_, bottom = scrollPosition_ + viewportSize;
    auto inSight = [&](int i) {
        float start = starts_[static_cast<size_t>(i)];
        // Both comparisons are strict, so a row that only touches an edge is out: a row from 0 to
        // 100 is gone at scroll position 100.
        return start < bottom && start + sizes_[static_cast<size_t>(i)] > top;
    };
    std::vector<ListCellView*> keep;
    // Rows that left are recycled before new ones are asked for, so the data source can reuse them
    // in this same pass.
    for (ListCellView* view : active_) {
        if (view->dataIndex >= 0 && view->dataIndex < numberOfCells() && inSight(view->dataIndex))
            keep.push_back(view);
        else
            Recycle(*view);
    }
    active_.swap(keep);
    if (!dataSource_) return;
    for (int i = 0; i < numberOfCells(); ++i) {
        if (!inSight(i)) continue;
        bool shown = std::any_of(active_.begin(), active_.end(),
                                 [i](ListCellView* v) { return v->dataIndex == i; });
        if (!shown) {
            int cellIndex = nextCellIndex_++;
            ListCellView* view = dataSource_->GetCellView(*this, i, cellIndex);
            // A row without a view is left out and asked for again at the next refresh.
            if (!view) continue;
            view->dataIndex = i;
            view->cellIndex = cellIndex;
            if (view->transform().parent() != &transform())
                view->transform().SetParent(&transform(), false);
            view->gameObject().SetActive(true);
            active_.push_back(view);
        }
    }
    // New rows were appended after the kept ones, so scrolling up would otherwise leave the lower
    // rows first.
    std::sort(active_.begin(), active_.end(),
              [](ListCellView* a, ListCellView* b) { return a->dataIndex < b->dataIndex; });
    // Kept rows are placed as well, since their place depends on the scroll position.
    for (ListCellView* view : active_) Place(*view, view->dataIndex);
}

void RecyclingListView::Place(ListCellView& view, int dataIndex) const {
    float size = sizes_[static_cast<size_t>(dataIndex)];
    // Content grows downwards and local y upwards from the viewport's centre: in a viewport of
    // 1280 at scroll position 0, a row of 100 at start 0 has its centre at 640 - 0 - 50 = 590.
    float centreY = viewportSize / 2 - (CellStart(dataIndex) - scrollPosition_) - size / 2;
    Vector3 p = view.transform().localPosition();
    view.transform().SetLocalPosition({p.x, centreY, p.z});
    if (auto* rect = view.gameObject().GetComponent<RectTransform>())
        rect->SetSizeDelta({rect->sizeDelta().x, size});
}

}  // namespace platform
