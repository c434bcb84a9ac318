/*
 * Builds the promotion view in code: a root that carries the component, a holder under it, and a
 * frame that joins picture, fade group and button, with the video screen and the name as its
 * children. Instantiate stores pointers to the parts its owner later animates or fills, so they
 * are set by the time it returns.
 */
#include "services/CrossAdsPrefab.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Vector2;

namespace {
constexpr Vector2 kView{300, 250};
constexpr Vector2 kFrame{280, 200};
constexpr Vector2 kScreen{248, 140};

GameObject& Widget(platform::Scene& scene, const char* name, platform::Transform& parent,
                   Vector2 size, Vector2 at = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<platform::RectTransform>(size).SetAnchoredPosition(at);
    return object;
}
}  // namespace

CrossAdsPrefab& CrossAdsPrefab::Instantiate(platform::Transform& parent) {
    platform::Scene& scene = parent.gameObject().scene();
    GameObject& root = Widget(scene, "CrossAds", parent, kView);
    auto& view = root.AddComponent<CrossAdsPrefab>();
    GameObject& outer = Widget(scene, "obcrossinstall", root.transform(), kView);
    GameObject& frame = Widget(scene, "TV", outer.transform(), kFrame, {0, 20});
    frame.AddComponent<platform::Image>(platform::Sprite{"cross_tv", kFrame})
        .SetColor(platform::Color::FromBytes(60, 48, 80));
    frame.AddComponent<platform::CanvasGroup>(1.f);
    // The tap goes through ClickCross, which reads OnClickCross at that moment, so the action may
    // be assigned after the view is built.
    frame.AddComponent<platform::Button>().onClick.AddListener([&view] { view.ClickCross(); });
    // With raycasts off, a tap on the screen picture reaches the frame's button instead of
    // stopping here.
    Widget(scene, "Screen", frame.transform(), kScreen, {0, 14})
        .AddComponent<platform::Image>(platform::Sprite{kVideoTexture, kScreen})
        .raycastTarget = false;
    // Taking positions as centres, the screen covers -56 to 84 and the name -98 to -58, so the two
    // do not overlap.
    GameObject& name = Widget(scene, "Name", frame.transform(), {270, 40}, {0, -78});
    view.txtShowName = &name.AddComponent<platform::Text>("", 28);
    view.tv = &frame.transform();
    view.obcrossinstall = &outer;
    // A quick overshoot, then settle: the TV pops in.
    view.curveIn = platform::Curve::Smooth({{0.f, 0.f}, {0.7f, 1.12f}, {1.f, 1.f}});
    return view;
}
