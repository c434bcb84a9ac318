#include "app/sdl/GamePictures.h"

#include <string>
#include <utility>

#include "app/sdl/GameIcons.h"
#include "platform/render/PictureBook.h"
#include "platform/ui/SpriteRegistry.h"

using platform::Color;
using platform::PictureBook;
using platform::PictureLook;

namespace {

const Color kGreen = Color::FromBytes(76, 184, 82);
const Color kGreenTop = Color::FromBytes(128, 214, 104);
const Color kBlue = Color::FromBytes(58, 134, 222);
const Color kBlueTop = Color::FromBytes(104, 178, 246);
const Color kOrange = Color::FromBytes(242, 146, 38);
const Color kOrangeTop = Color::FromBytes(255, 196, 86);
const Color kPlum = Color::FromBytes(136, 90, 200);
const Color kPlumTop = Color::FromBytes(180, 138, 236);
const Color kSlate = Color::FromBytes(112, 120, 138);
const Color kSlateTop = Color::FromBytes(156, 164, 180);
const Color kCream = Color::FromBytes(255, 247, 228);
const Color kGold = Color::FromBytes(236, 172, 64);
const Color kRed = Color::FromBytes(214, 64, 58);
const Color kRedTop = Color::FromBytes(240, 104, 84);

// A raised, shaded button face with a drawn icon on it.
PictureLook Button(Color fill, Color top, GameIcons::Icon icon, float size = 0.62f) {
    PictureLook look;
    look.fill = fill;
    look.topFill = top;
    look.raised = true;
    look.icon = std::move(icon);
    look.iconSize = size;
    return look;
}

PictureLook Round(Color fill, Color top, GameIcons::Icon icon, float size = 0.55f) {
    PictureLook look = Button(fill, top, std::move(icon), size);
    look.shape = PictureLook::Shape::Ellipse;
    return look;
}

PictureLook Plain() {
    PictureLook look;
    look.shape = PictureLook::Shape::Plain;
    return look;
}

PictureLook Card(Color fill, std::optional<Color> rim = std::nullopt, float rimPixels = 0) {
    PictureLook look;
    look.fill = fill;
    look.rim = rim;
    look.rimPixels = rimPixels;
    return look;
}

void FillButtons(PictureBook& book) {
    book.Set("PlayButton", Button(kGreen, kGreenTop, GameIcons::Play(), 0.7f));
    book.Set("NextButton", Button(kGreen, kGreenTop, GameIcons::Next(), 0.7f));
    // A bare face: the rate prompt writes its own word on it.
    book.Set("RateButton", Button(kGreen, kGreenTop, {}));
    book.Set("SkipButton", Button(kOrange, kOrangeTop, GameIcons::Skip(), 0.62f));
    book.Set("HintButton", Button(kPlum, kPlumTop, GameIcons::Bulb(), 0.7f));
    book.Set("HintAdsIcon", Round(kOrange, kOrangeTop, GameIcons::Video(), 0.6f));
    book.Set("ReplayButton", Round(kBlue, kBlueTop, GameIcons::Replay()));
    book.Set("HomeButton", Round(kBlue, kBlueTop, GameIcons::Home()));
    book.Set("SettingButton", Round(kBlue, kBlueTop, GameIcons::Gear(), 0.6f));
    book.Set("SoundButton", Round(kBlue, kBlueTop, GameIcons::SoundOn()));
    book.Set("sound_on", Round(kBlue, kBlueTop, GameIcons::SoundOn()));
    book.Set("sound_off", Round(kSlate, kSlateTop, GameIcons::SoundOff()));
    book.Set("MusicButton", Round(kBlue, kBlueTop, GameIcons::MusicOn()));
    book.Set("music_on", Round(kBlue, kBlueTop, GameIcons::MusicOn()));
    book.Set("music_off", Round(kSlate, kSlateTop, GameIcons::MusicOff()));
    book.Set("SelectLevelButton", Button(kOrange, kOrangeTop, GameIcons::Grid(), 0.6f));
    book.Set("LevelSelectButton", Round(kOrange, kOrangeTop, GameIcons::Grid()));
    book.Set("BackButton", Round(kBlue, kBlueTop, GameIcons::Back()));
    book.Set("CloseButton", Round(kRed, kRedTop, GameIcons::Close(), 0.5f));
    book.Set("ShareButton", Round(kGreen, kGreenTop, GameIcons::Share()));
    PictureLook spinner;
    spinner.shape = PictureLook::Shape::Plain;
    spinner.fill = Color{1, 1, 1, 0};
    spinner.icon = GameIcons::Spinner();
    book.Set("Spinner", spinner);
}

void FillPopups(PictureBook& book) {
    book.Set("PanelPopup", Plain());
    book.Set("FadeScreen", Plain());
    book.Set("loading", Plain());
    // Popup bodies: an opaque cream card in a golden rim, so that nothing of the board behind
    // shows through; titles on a red ribbon; the level's view in a dark wooden frame.
    book.Set("popup_body", Card(kCream, kGold, 10));
    book.Set("hint_body", Card(kCream, kGold, 10));
    PictureLook ribbon = Card(kRed);
    ribbon.shape = PictureLook::Shape::Ribbon;
    ribbon.topFill = kRedTop;
    book.Set("ribbon", ribbon);
    book.Set("capture_frame", Card(Color::FromBytes(122, 84, 52), Color::FromBytes(86, 58, 36), 4));
    book.Set("iq_badge", Card(Color::FromBytes(70, 60, 110)));
}

void FillStrip(PictureBook& book) {
    // The level strip of the popups: cream frames (gold for the level just played), an icon
    // per level with its number, a tick for a solved level, a lock for a closed one.
    book.Set("bg_small", Card(Color::FromBytes(250, 244, 226), Color::FromBytes(214, 196, 160), 4));
    book.Set("bg_big", Card(Color::FromBytes(255, 214, 92), Color::FromBytes(226, 150, 40), 5));
    for (int level = 1; level <= 65; ++level) {
        PictureLook icon;
        icon.fill = Color::FromBytes(82, 150, 220);
        icon.topFill = Color::FromBytes(124, 186, 244);
        icon.symbol = std::to_string(level);
        icon.symbolHeight = 0.45f;
        book.Set("icon_level_" + std::to_string(level), icon);
    }
    PictureLook update;
    update.fill = Color::FromBytes(170, 176, 186);
    update.icon = GameIcons::Star();
    update.iconSize = 0.6f;
    book.Set("icon_update", update);
    book.Set("Tick", Round(kGreen, kGreenTop, GameIcons::Tick(), 0.62f));
    book.Set("Lock", Round(Color::FromBytes(84, 90, 108), Color::FromBytes(120, 126, 144),
                           GameIcons::Lock(), 0.55f));
    PictureLook glow = Card(Color::FromBytes(255, 226, 120, 90));
    glow.shape = PictureLook::Shape::Ellipse;
    book.Set("HighlightIcon", glow);
}

void FillLevelSelect(PictureBook& book) {
    // The level select's buttons: done (green), the one to play now (gold), closed (grey).
    book.Set("level_pass", Button(kGreen, kGreenTop, {}));
    book.Set("level_current", Button(kOrange, kOrangeTop, {}));
    book.Set("level_locked", Button(kSlate, kSlateTop, {}));
    book.Set("lock_mark", Round(Color::FromBytes(84, 90, 108), Color::FromBytes(120, 126, 144),
                                GameIcons::Lock(), 0.55f));
    book.Set("done_mark", Round(kGold, kOrangeTop, GameIcons::Star(), 0.7f));
    book.Set("playing_mark", Round(kRed, kRedTop, GameIcons::Play(), 0.55f));
}

void FillBoard(PictureBook& book, platform::SpriteRegistry& sprites) {
    PictureLook hole = Plain();
    hole.shape = PictureLook::Shape::Ellipse;
    book.Set("hole", hole);
    book.Set("meadow_night", Plain());  // a dark level's field: no card edge, no shadow
    // A dark level's night: deep blue over everything but the window the level tweens.
    PictureLook night;
    night.shape = PictureLook::Shape::Window;
    night.fill = Color::FromBytes(14, 18, 38);  // opaque: hidden powers stay hidden
    book.Set("dark_window", night);
    // The tutorial's pointing hand, outlined so that it reads over any ground.
    PictureLook hand;
    hand.shape = PictureLook::Shape::Plain;
    hand.fill = Color{1, 1, 1, 0};
    hand.icon = GameIcons::Hand();
    hand.iconSize = 1.f;
    hand.iconAngle = 28;
    hand.iconRim = 0.07f;
    book.Set("tutorial_hand", hand);
    sprites.Register("tutorial_hand", {110, 110});
    // The wall that only arrows pass: a low stone wall with an arrow badge.
    PictureLook wall = Card(Color::FromBytes(168, 156, 140), Color::FromBytes(110, 98, 88), 3);
    wall.icon = GameIcons::Bricks();
    wall.iconSize = 1.f;
    wall.iconFills = true;
    book.Set("stone_wall", wall);
    book.Set("arrow_badge", Round(kGold, kOrangeTop, GameIcons::Arrow(), 0.6f));
}

}  // namespace

void GamePictures::Fill(PictureBook& book, platform::SpriteRegistry& sprites) {
    FillButtons(book);
    FillPopups(book);
    FillStrip(book);
    FillLevelSelect(book);
    FillBoard(book, sprites);
}
