#pragma once

namespace platform {
class PictureBook;
}  // namespace platform

// The looks of the game scene's pictures on the desktop, where they have no bitmaps: green
// and blue buttons with white symbols, dark popup panels, the dim and the fade as plain colour.
class GamePictures {
  public:
    static void Fill(platform::PictureBook& book);
};
