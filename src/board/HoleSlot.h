#pragma once

#include "platform/scene/Component.h"

// One standing position inside a hole. Figures placed into the hole take this object's world
// position; nothing else about it matters.
class HoleSlot : public platform::Component {};
