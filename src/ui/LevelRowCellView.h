#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// One level button of the level select: the level number on a background that tells passed,
// current (the furthest unlocked level) or locked, with a mark for each. Passed and current
// levels start at a press; a locked one ignores presses.
class LevelRowCellView : public platform::Component {
  public:
    enum class Look { Passed, Current, Locked };

    int ID = 0;
    platform::GameObject* container = nullptr;  // hidden when the slot has no level
    platform::Text* itemLevelIdText = nullptr;
    platform::Image* bgImage = nullptr;
    platform::Sprite spritePass, spriteNotPass, SpriteProcessing;
    platform::GameObject* lockObj = nullptr;
    platform::GameObject* doneObj = nullptr;
    platform::GameObject* playingObj = nullptr;
    platform::Button* button = nullptr;

    // The look of level `id` with the furthest unlocked level `biggest`.
    static Look LookOf(int id, int biggest, bool winAll);

    // Shows level `id`, or hides the slot when there is none (the last row's spare slot).
    void SetData(std::optional<int> id);
    // Starts the level at once, no fade.
    void OnLevelButtonClick();
    void SoundLevelClick();

    Look look() const { return look_; }

  private:
    void ShowLook(Look look);

    Look look_ = Look::Locked;
};
