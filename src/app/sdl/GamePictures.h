#pragma once

namespace platform {
class PictureBook;
class SpriteRegistry;
}  // namespace platform

// The desktop game's pictures: none are bitmaps, all are recipes for the drawer (buttons
// with drawn icons, popup bodies and ribbons, the strip's frames and marks, the board's
// pictures), and the sizes of the board pictures that have no rectangle of their own.
class GamePictures {
  public:
    static void Fill(platform::PictureBook& book, platform::SpriteRegistry& sprites);
};
