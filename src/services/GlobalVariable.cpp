/*
 * Reads the ad unit id from the settings on each call.
 */
#include "services/GlobalVariable.h"

#include "platform/Engine.h"
#include "platform/config/Settings.h"

std::string GlobalVariable::rewardedvideo() {
    return platform::Engine::Current().Get<platform::Settings>().Get("rewardedVideoUnitId");
}
