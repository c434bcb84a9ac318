#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace platform {
class Text;
}

// One line on the screen while the settings store cannot keep what it is given (a settings
// file the game may only read, a full disk): the game plays on, and the player knows that
// the progress of this session will be gone when the game closes. It looks at the store every
// frame, so the line appears in the frame a save first fails.
class SaveNotice : public platform::Component {
  public:
    static constexpr std::string_view kText = "Progress cannot be saved";

    platform::Text* line = nullptr;  // shown and hidden; its look is the screen's to choose

  protected:
    void Update() override;
};
