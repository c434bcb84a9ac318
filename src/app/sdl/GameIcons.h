#pragma once

#include <vector>

#include "platform/render/PictureBook.h"

// The game's button icons as strokes in a box from (-1, -1) to (1, 1): our own drawings, in
// place of font symbols that look different on every machine.
namespace GameIcons {

using Icon = std::vector<platform::IconShape>;

Icon Play();
Icon Next();
Icon Replay();
Icon Home();
Icon Gear();
Icon SoundOn();
Icon SoundOff();
Icon MusicOn();
Icon MusicOff();
Icon Bulb();
Icon Skip();
Icon Video();
Icon Tick();
Icon Lock();
Icon Star();
Icon Grid();
Icon Back();
Icon Close();
Icon Share();
Icon Spinner();
Icon Hand();
Icon Bricks();
Icon Arrow();

}  // namespace GameIcons
