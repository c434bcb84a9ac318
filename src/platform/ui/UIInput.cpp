/*
 * Turns the pointer's state in each input frame into clicks, list drags and wheel scrolls. Raycast
 * picks the topmost registered target under a screen point, using Hit to filter and RankOf to
 * order. Press remembers the button and the list above that target, Hold may turn the press into a
 * drag, and Lift ends the drag or clicks the button. The remembered pointers are paired with
 * object ids, because a widget may be destroyed while the finger is down.
 */
#include "platform/ui/UIInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"

namespace platform {

bool UIInput::Rank::operator<(const Rank& o) const {
    if (overlay != o.overlay) return overlay < o.overlay;
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    // Paths compare index by index, and a prefix comes first: {0, 2} lies under {0, 2, 1}, and
    // both lie under {1}.
    return path < o.path;  // later in the hierarchy draws on top; a child over its parent
}

void UIInput::Register(Component& target) {
    if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end())
        targets_.push_back(&target);
}

void UIInput::Unregister(Component& target) {
    std::erase(targets_, &target);
    // A button that unregisters during a press is forgotten, so Lift does not click it.
    if (&target == pressedButton_) pressedButton_ = nullptr;
}

std::optional<Vector3> UIInput::CanvasPoint(const Canvas& canvas, Vector2 screen) const {
    if (canvas.renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
        Vector2 size = Engine::Current().Get<Screen>().size();
        auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
        float scale = scaler ? scaler->ScaleFactor(size) : 1;
        // Overlay canvases have their origin at the screen's centre: on a 1000 by 2000 screen at
        // scale 2, the point (750, 1000) becomes (125, 0).
        Vector3 local{(screen.x - size.x / 2) / scale, (screen.y - size.y / 2) / scale, 0};
        return canvas.transform().TransformPoint(local);
    }
    Camera* camera = Camera::main();
    // Without a main camera there is no point to test, so Hit fails for targets on such canvases.
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

std::optional<UIInput::Rank> UIInput::RankOf(const Component& target) const {
    Canvas* canvas = Canvas::Of(target.gameObject());
    if (!canvas) return std::nullopt;
    Rank rank;
    rank.overlay = canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
    rank.sortingOrder = canvas->sortingOrder();
    const Transform* stop = &canvas->transform();
    // Collects sibling indices from the target up to its canvas, hence the reversal below; a
    // target on the canvas object itself has an empty path and ranks lowest there.
    for (const Transform* t = &target.transform(); t && t != stop; t = t->parent())
        rank.path.push_back(t->GetSiblingIndex());
    std::reverse(rank.path.begin(), rank.path.end());
    return rank;
}

bool UIInput::Hit(const Component& target, Vector2 screen) const {
    if (!target.isActiveAndEnabled() || target.gameObject().destroyed()) return false;
    if (auto* image = dynamic_cast<const Image*>(&target); image && !image->raycastTarget)
        return false;
    if (!CanvasGroup::BlocksRaycasts(target.gameObject())) return false;
    auto* rect = target.gameObject().GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(target.gameObject());
    if (!rect || !canvas) return false;
    std::optional<Vector3> point = CanvasPoint(*canvas, screen);
    return point && rect->ContainsWorldPoint(*point);
}

GameObject* UIInput::Raycast(Vector2 screen) const {
    const Component* best = nullptr;
    std::optional<Rank> bestRank;
    for (const Component* target : targets_) {
        if (!Hit(*target, screen)) continue;
        std::optional<Rank> rank = RankOf(*target);
        if (!rank) continue;
        // On equal rank the later registered target wins, for instance with two targets on one
        // object.
        if (!best || !(*rank < *bestRank)) {
            best = target;
            bestRank = rank;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

void UIInput::OnFrame(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Input) return;
    Input& input = engine.Get<Input>();
    input.ApplyFrame(engine);  // the pointer of this frame, whichever service came first
    Vector2 position{input.mousePosition().x, input.mousePosition().y};
    // Press comes before Lift, so a press and release reported in one frame still make a click.
    // Hold skips the frame of the press, which has no movement to follow yet.
    if (input.GetMouseButtonDown()) Press(position);
    if (input.GetMouseButton() && !input.GetMouseButtonDown()) Hold(position);
    if (input.GetMouseButtonUp()) Lift(position);
    if (input.scrollDelta() != 0) Wheel(input.scrollPosition(), input.scrollDelta());
}

void UIInput::Wheel(Vector2 screen, float notches) {
    GameObject* hit = Raycast(screen);
    // The hit may be deep inside a row, so the list is looked for among its parents.
    if (RecyclingListView* list = hit ? hit->GetComponentInParent<RecyclingListView>() : nullptr)
        list->Scroll(notches);
}

void UIInput::Press(Vector2 screen) {
    GameObject* hit = Raycast(screen);
    pressedButton_ = hit ? hit->GetComponentInParent<Button>() : nullptr;
    // The id is taken while the object is known to exist; Hold and Lift ask the scene about it
    // before they use the pointer.
    pressedButtonObject_ = pressedButton_ ? pressedButton_->gameObject().id() : 0;
    pressedList_ = hit ? hit->GetComponentInParent<RecyclingListView>() : nullptr;
    pressedListObject_ = pressedList_ ? pressedList_->gameObject().id() : 0;
    pressStart_ = lastPosition_ = screen;
    dragging_ = false;
    // A finger on gliding rows stops them; that touch is not a press of the row under it.
    if (pressedList_ && pressedList_->glideVelocity() != 0) {
        pressedList_->StopGlide();
        // pressedList_ stays set, so the same touch can still go on to drag the rows.
        pressedButton_ = nullptr;
    }
}

void UIInput::Hold(Vector2 screen) {
    Scene& scene = Engine::Current().scene();
    // Checked each held frame before the list is touched, since its object may have gone since the
    // last one.
    if (pressedList_ && !scene.IsAlive(pressedListObject_)) pressedList_ = nullptr;
    if (pressedList_ && !dragging_) {
        Vector2 moved = screen - pressStart_;
        // Movement on either axis starts the drag, measured from the press and not from the last
        // frame.
        if (std::fabs(moved.x) > dragThreshold || std::fabs(moved.y) > dragThreshold) {
            dragging_ = true;
            pressedButton_ = nullptr;  // a drag is not a click
            pressedList_->BeginDrag();
        }
    }
    if (dragging_ && pressedList_) {
        // Screen pixels become canvas units: at scale 2, moving up 30 pixels scrolls by 15. A
        // finger at rest still sends 0, which lets DragBy wear its speed down.
        Canvas* canvas = Canvas::Of(pressedList_->gameObject());
        auto* scaler = canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
        float scale = scaler ? scaler->ScaleFactor(Engine::Current().Get<Screen>().size()) : 1;
        // Moving the finger up pulls the rows up, showing those further down.
        pressedList_->DragBy((screen.y - lastPosition_.y) / scale);
    }
    // Updated before a drag starts too, so the first DragBy gets one frame's movement and the rows
    // do not leap by the whole threshold.
    lastPosition_ = screen;
}

void UIInput::Lift(Vector2 screen) {
    Scene& scene = Engine::Current().scene();
    Button* button = pressedButton_;
    // pressedButton_ is already null if the press became a drag or stopped a glide, so neither
    // ends in a click.
    bool alive = button && scene.IsAlive(pressedButtonObject_);
    if (dragging_ && pressedList_ && scene.IsAlive(pressedListObject_)) pressedList_->EndDrag();
    // The press is cleared before Click runs, so whatever the click sets off finds no press in
    // progress.
    pressedButton_ = nullptr;
    pressedList_ = nullptr;
    dragging_ = false;
    if (!alive) return;
    GameObject* hit = Raycast(screen);
    // The finger must come up over the button it went down on; sliding off it cancels the click.
    if (hit && hit->GetComponentInParent<Button>() == button) button->Click();
}

}  // namespace platform
