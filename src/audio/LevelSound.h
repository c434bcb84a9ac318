#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

// A level template's own win sound: the audio source on the same object, played when the
// template's wiring calls PlayWinSound, and only while the sound switch is on.
class LevelSound : public platform::Component {
  public:
    platform::AudioSource* audioSource = nullptr;

    void PlayWinSound();

  protected:
    void Awake() override;
};
