#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/tween/Curve.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

// The cross-promotion view: a small TV frame showing another game's video, its name under it.
// A tap anywhere on the frame runs OnClickCross.
class CrossAdsPrefab : public platform::Component {
  public:
    static constexpr const char* kVideoTexture = "CrossTVVertical";

    platform::Text* txtShowName = nullptr;
    platform::Transform* tv = nullptr;
    platform::GameObject* obcrossinstall = nullptr;
    platform::Curve curveIn;  // the frame's pop-in
    std::function<void()> OnClickCross;

    void ClickCross() {
        if (OnClickCross) OnClickCross();
    }

    // Builds the view "CrossAds" under `parent`, as its template holds it.
    static CrossAdsPrefab& Instantiate(platform::Transform& parent);
};
