/*
 * Starts every listed particle system in one pass, skipping unset entries.
 */
#include "ui/EffectComplete.h"

#include "platform/ui/ParticleSystem.h"

void EffectComplete::PlayEffect() {
    for (platform::ParticleSystem* particles : listParticles)
        if (particles) particles->Play();
}
