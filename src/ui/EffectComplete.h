#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class ParticleSystem;
}

// Starts a group of particle effects together (the win popup's celebration).
class EffectComplete : public platform::Component {
  public:
    std::vector<platform::ParticleSystem*> listParticles;

    void PlayEffect();
};
