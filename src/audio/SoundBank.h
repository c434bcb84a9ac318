#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"

class SoundManager;

// The game's sounds, synthesised from recipes: every clip the sound manager plays, by the name
// of its field ("swordMc", "listMusicMainMenu[1]"), and the tunes of the music lists.
class SoundBank {
  public:
    // Fills every clip, list and page-turn clip that is still unset.
    static void Fill(SoundManager& manager);

    // A clip by field name, or nullptr for a name the bank does not know.
    static platform::AudioClipPtr Clip(const std::string& name);
    static std::vector<std::string> ClipNames();
    static platform::ClipRecipe Recipe(const std::string& name);
};
