#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class UIInput;

// A pressable widget. UIInput calls Click when a press that began on the button ends on it (a
// test may call it directly); the listeners run only while the button can take presses. It
// needs a RectTransform to be found by presses.
class Button : public Component {
  public:
    Button() = default;
    ~Button() override { LeavePointer(); }

    UIEvent<> onClick;
    bool interactable = true;

    // Whether a press would be taken now: active, enabled, interactable and not inside a
    // canvas group that blocks interaction.
    bool IsInteractable() const;
    // Runs the click listeners when the button takes presses; returns whether it did.
    bool Click();

  protected:
    // A derived button that wakes or tears down must call these, or presses will not find it.
    void Awake() override;
    void OnDestroy() override;

  private:
    void LeavePointer();
    UIInput* pointer_ = nullptr;
};

}  // namespace platform
