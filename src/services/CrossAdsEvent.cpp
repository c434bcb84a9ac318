/*
 * Passes a screen's show and hide requests to the Bridge, but hides only after checking where the
 * view stands now.
 */
#include "services/CrossAdsEvent.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "services/Bridge.h"
#include "services/CrossAdsPrefab.h"
#include "services/ZMcrossinstall.h"

void CrossAdsEvent::ShowCrossAds() {
    if (Bridge* bridge = Bridge::instance()) bridge->ShowCrossAds(container, kShowDelay);
}

void CrossAdsEvent::HideCrossAds() {
    if (!HoldsTheView()) return;
    if (Bridge* bridge = Bridge::instance()) bridge->HideCrossAds();
}

bool CrossAdsEvent::HoldsTheView() const {
    const ZMcrossinstall* cross = ZMcrossinstall::Instance();
    // With no view or no container to compare, the answer is true and the hide request still goes
    // to the bridge.
    if (!cross || !cross->crossAdsPrefab || !container) return true;
    return cross->crossAdsPrefab->transform().parent() == &container->transform();
}
