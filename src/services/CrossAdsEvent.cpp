#include "services/CrossAdsEvent.h"

#include "services/Bridge.h"

void CrossAdsEvent::ShowCrossAds() {
    if (Bridge* bridge = Bridge::instance()) bridge->ShowCrossAds(container, kShowDelay);
}

void CrossAdsEvent::HideCrossAds() {
    if (Bridge* bridge = Bridge::instance()) bridge->HideCrossAds();
}
