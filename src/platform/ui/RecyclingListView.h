#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class ListCellView;
class ListViewDataSource;

// A vertical list that keeps row views only for the rows in sight (the level select's 22 rows
// of three buttons). Scroll position 0 shows the first row at the top of the viewport; rows
// are laid out from the top with `spacing` between them and `padding` before the first and
// after the last. Row views are children of this object, placed in its local space with the
// viewport centred on the object's origin. Row views belong to the list: it hides and reuses
// them, and they die with it.
class RecyclingListView : public Component {
  public:
    enum class TweenType { Immediate, Linear };
    // The list does not loop; the direction is taken for compatibility with looping layouts.
    enum class LoopJumpDirection { Closest, Up, Down };

    float viewportSize = 1280;
    float spacing = 0;
    float padding = 0;

    // The data source is not owned; it must outlive the list or be cleared first.
    ListViewDataSource* dataSource() const { return dataSource_; }
    void SetDataSource(ListViewDataSource* source) { dataSource_ = source; }

    // Rebuilds every visible row from the data source, then scrolls to the given fraction of
    // the scrollable range (0 = top, 1 = bottom).
    void ReloadData(float scrollPositionFactor = 0);

    // A recycled row made with this identifier, shown again, or a new one built from the
    // template under the list; null (and a log line) when the template's root has no
    // ListCellView.
    ListCellView* GetCellView(const Prefab& cellTemplate, const std::string& identifier = "");

    // Scrolls so that the point `cellOffset` of the row (0 its top edge, 1 its bottom edge)
    // sits at the point `scrollerOffset` of the viewport (0 top, 1 bottom), within the
    // scrollable range. With useSpacing the row's edges include half the spacing on each side.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                         bool useSpacing = true, TweenType tweenType = TweenType::Immediate,
                         float tweenTime = 0, std::function<void()> jumpComplete = {},
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);

    float scrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(float position);
    // The range scrollPosition moves in: 0 to this.
    float ScrollSize() const;
    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    // The top of a row, in the list's content units.
    float CellStart(int dataIndex) const;

    // The rows in sight, top first.
    std::vector<ListCellView*> ActiveCellViews() const;

    // Dragging by the player (fed by the UI input): a drag start is announced to the scene.
    // The list follows the finger, and when it lifts the rows glide on at the finger's last
    // speed, slowing down smoothly (or stopping at either end).
    UIEvent<> onBeginDrag;
    void BeginDrag();
    void DragBy(float delta);
    void EndDrag();
    // A turn of the mouse wheel: glides `notches` wheel steps towards the top (positive) or
    // the bottom, eased like a flick.
    void Scroll(float notches);
    void StopGlide() { velocity_ = 0; }

    // Speed lost per second while gliding: the glide's speed falls by e^(-rate * t), so a
    // glide at speed v travels v / rate in all.
    float glideDamping = 4;
    float wheelStep = 150;  // list units per wheel notch
    // Content units per second the rows are gliding at (positive: towards the bottom rows).
    float glideVelocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

  protected:
    void Update() override;

  private:
    void RecycleAll();
    void Recycle(ListCellView& view);
    void RefreshVisible();
    void Place(ListCellView& view, int dataIndex) const;
    float TargetFor(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;

    ListViewDataSource* dataSource_ = nullptr;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    std::vector<ListCellView*> active_;
    std::vector<ListCellView*> recycled_;
    float scrollPosition_ = 0;
    int nextCellIndex_ = 0;

    // A jump in progress (Linear tween).
    bool jumping_ = false;
    float jumpFrom_ = 0, jumpTo_ = 0, jumpTime_ = 0, jumpElapsed_ = 0;
    std::function<void()> jumpComplete_;

    void Glide(float dt);
    bool dragging_ = false;
    float velocity_ = 0;
};

}  // namespace platform
