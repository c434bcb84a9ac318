#include "audio/LevelSound.h"

#include "audio/SoundManager.h"
#include "platform/scene/GameObject.h"

void LevelSound::Awake() {
    if (!audioSource) audioSource = gameObject().GetComponent<platform::AudioSource>();
}

void LevelSound::PlayWinSound() {
    // The source may have been added after this component woke up.
    if (!audioSource) audioSource = gameObject().GetComponent<platform::AudioSource>();
    // Without a sound manager there is no switch to obey; stay silent.
    if (!audioSource || !SoundManager::instance || !SoundManager::instance->soundEnable) return;
    audioSource->Play();
}
