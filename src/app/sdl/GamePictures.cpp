#include "app/sdl/GamePictures.h"

#include <string>

#include "platform/render/PictureBook.h"

using platform::Color;
using platform::PictureBook;
using platform::PictureLook;

namespace {

const Color kGreen = Color::FromBytes(88, 186, 96);
const Color kBlue = Color::FromBytes(74, 144, 226);
const Color kOrange = Color::FromBytes(244, 160, 58);
const Color kPlum = Color::FromBytes(150, 104, 196);

PictureLook Button(Color fill, const char* symbol, float height = 0.55f) {
    PictureLook look;
    look.fill = fill;
    look.symbol = symbol;
    look.symbolHeight = height;
    return look;
}

PictureLook Round(Color fill, const char* symbol) {
    PictureLook look = Button(fill, symbol, 0.5f);
    look.shape = PictureLook::Shape::Ellipse;
    return look;
}

PictureLook Plain() {
    PictureLook look;
    look.shape = PictureLook::Shape::Plain;
    return look;
}

}  // namespace

void GamePictures::Fill(PictureBook& book) {
    book.Set("PlayButton", Button(kGreen, "\u25B6"));
    book.Set("NextButton", Button(kGreen, "\u279C"));
    book.Set("SkipButton", Button(kOrange, "Skip \u25B6", 0.38f));
    book.Set("HintButton", Button(kPlum, "?"));
    book.Set("HintAdsIcon", Round(kOrange, "\u25B6"));
    book.Set("ReplayButton", Round(kBlue, "\u21BB"));
    book.Set("HomeButton", Round(kBlue, "\u2302"));
    book.Set("SettingButton", Round(kBlue, "\u2699"));
    book.Set("SoundButton", Round(kBlue, "\u266B"));
    book.Set("sound_on", Round(kBlue, "\u266B"));
    book.Set("sound_off", Round(Color::FromBytes(150, 160, 172), "\u2715"));
    book.Set("Spinner", Round(Color::FromBytes(255, 255, 255, 200), "\u27F3"));
    book.Set("PanelPopup", Plain());
    book.Set("FadeScreen", Plain());
    book.Set("loading", Plain());
    // The level strip of the popups: cream frames (gold for the level just played), an icon
    // per level with its number, a tick for a solved level, a cross for a locked one.
    book.Set("bg_small", Button(Color::FromBytes(250, 244, 226), ""));
    book.Set("bg_big", Button(Color::FromBytes(255, 214, 92), ""));
    for (int level = 1; level <= 65; ++level)
        book.Set("icon_level_" + std::to_string(level),
                 Button(Color::FromBytes(98, 160, 222), std::to_string(level).c_str(), 0.45f));
    book.Set("icon_update", Button(Color::FromBytes(170, 176, 186), "\u2605", 0.45f));
    book.Set("Tick", Round(kGreen, "\u2713"));
    book.Set("Lock", Round(Color::FromBytes(90, 96, 110), "\u2715"));
    PictureLook glow = Round(Color::FromBytes(255, 226, 120, 90), "");
    book.Set("HighlightIcon", glow);
    // The board's own pictures (see BoardLook).
    PictureLook hole = Plain();
    hole.shape = PictureLook::Shape::Ellipse;
    book.Set("hole", hole);
    // A dark level's night: deep blue over everything but the window the level tweens.
    PictureLook night;
    night.shape = PictureLook::Shape::Window;
    night.fill = Color::FromBytes(14, 18, 38);  // opaque: hidden powers stay hidden
    book.Set("dark_window", night);
}
