#pragma once

#include <optional>
#include <string>

#include "levels/HintBook.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class HintPopup;
class Level;
namespace platform {
class CanvasScaler;
class GameObject;
class Transform;
}  // namespace platform

// The in-game hint button: it looks the live position up in the hint book (the level
// checker's table of winning continuations), opens the hint popup and points the hand at the
// next tap of a shortest win. A position that can no longer be won says so and offers to
// play the level again. Hints are free. While the hero is still walking or fighting, the
// answer waits for the position to settle.
//
// Lifecycle: the shipped hint book is read at the first press (a test may fill `book`
// first); Start joins the "OnTap" event, whose first tap after a hint takes the hand away.
class LevelHint : public platform::Component {
  public:
    static constexpr const char* kTapText = "Tap where the hand points.";
    static constexpr const char* kLostText =
        "This level can no longer be won from here. Play it again from the start?";
    static constexpr const char* kUnknownText =
        "No hint is known from here. Try another way, or play the level again.";

    // How long a position must stand still before it is answered: the level checker pauses
    // as long after each settled tap.
    static constexpr float kSettleTime = 0.5f;

    HintPopup* hintPopup = nullptr;
    // The pointing hand is drawn over the dim, on a screen canvas of its own: `handPlace`
    // (on that canvas, scaled by `handScaler`) follows the hole's place on the screen, and
    // `hand`, its child, is the picture that shows and hides.
    platform::GameObject* hand = nullptr;
    platform::Transform* handPlace = nullptr;
    platform::CanvasScaler* handScaler = nullptr;
    platform::Vector3 handOffset{0.3f, -0.8f, 0};  // from the hole's centre, in world units
    // The world units the hand's canvas picture is drawn for at the reference camera.
    static constexpr float kHandPixelsPerUnit = 100;
    HintBook book;

    void OnClickHint();
    // The hint popup's replay button: the level again from its template.
    void OnClickReplay();
    void OnClickClose();

    // What the book says for the live level now.
    HintBook::Answer Ask() const;
    // The hole the hand points at, while it shows.
    const std::string& pointedHole() const { return pointedHole_; }
    // Where a world point is on the hand's canvas (from its centre, y up), by the main camera.
    platform::Vector3 CanvasPointOf(const platform::Vector3& world) const;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    platform::Sequence IEAnswer(const Level* level);
    void Answer(const Level& level);
    void PointAt(const Level& level, const std::string& hole);
    void HideHand();
    void FollowHole();
    float CanvasScale() const;  // screen pixels per canvas unit
    void OnTap();

    platform::SequenceHandle answering_;
    bool bookRead_ = false;
    const Level* handLevel_ = nullptr;
    std::string pointedHole_;
    platform::Vector3 pointedAt_;  // the hand's place in the world
};
