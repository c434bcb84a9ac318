/*
 * Makes the game's sounds from recipes of simple waves and noise instead of recorded files. Small
 * builders turn note names and numbers into layers, and one table maps each clip name to a
 * function that builds its recipe. Clip() looks a name up there and wraps the recipe in a clip;
 * Fill() does so for the sound manager's fields that are still empty. The names tie the parts
 * together: a key in the table has to match the name that Fill() asks for, or the field stays
 * empty.
 */
#include "audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "audio/SoundManager.h"

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::ClipRecipe;
using Wave = ClipRecipe::Wave;
using Layer = ClipRecipe::Layer;
using Envelope = ClipRecipe::Envelope;

namespace {

// --- building blocks ---------------------------------------------------------------------

Layer Tone(Wave wave, float start, float length, float fromHz, float toHz, float gain,
           Envelope envelope = {}) {
    // Equal `fromHz` and `toHz` hold one pitch, as the notes of a tune do; different values
    // describe a slide, as in most of the effects.
    Layer l;
    l.wave = wave;
    l.start = start;
    l.length = length;
    l.fromHz = fromHz;
    l.toHz = toHz;
    l.gain = gain;
    l.envelope = envelope;
    return l;
}

// These four shapes are shared, so a change to one is heard in many clips: kPluck in melodies,
// jingles and button sounds, kHit in strikes, steps and the hi-hat, kPad in the bass and the
// crowd's voices, kSwell in the page turn, hot water and the boss's death.
constexpr Envelope kPluck{0.002f, 0.08f, 0.25f, 0.05f};
constexpr Envelope kHit{0.001f, 0.04f, 0.3f, 0.08f};
constexpr Envelope kPad{0.05f, 0.1f, 0.7f, 0.15f};
constexpr Envelope kSwell{0.3f, 0.2f, 0.8f, 0.4f};

float NoteHz(const std::string& note) {
    // "C4", "F#3", "Bb5"
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    // Counts semitones from A4, which is 440 Hz. "F#3" starts at -4 for F, the sharp makes it -3
    // and the octave below takes off 12, so -15 gives about 185 Hz. A letter outside A to G makes
    // at() throw. The octave must be a single digit, and rests have to be filtered out before the
    // call.
    int semis = steps.at(note[0]);
    size_t i = 1;
    if (note[i] == '#') ++semis, ++i;
    if (note[i] == 'b') --semis, ++i;
    semis += (note[i] - '4') * 12;
    return 440.f * std::pow(2.f, semis / 12.f);
}

// Notes separated by spaces, "-" a rest, `beats` beats each, starting at `start` seconds.
void AddLine(ClipRecipe& r, const std::string& line, float start, float beat, int beats, Wave wave,
             float gain, Envelope envelope) {
    // The index advances on rests too, so a "-" leaves a silent slot and the later notes keep
    // their place. With a beat of 0.5 s and 4 beats a note, the third entry starts at 4 s.
    std::istringstream notes(line);
    std::string n;
    for (int i = 0; notes >> n; ++i) {
        if (n == "-") continue;
        float hz = NoteHz(n);
        // A note fills 95 percent of its slot; the small gap keeps repeated notes apart.
        r.Add(Tone(wave, start + i * beats * beat, beats * beat * 0.95f, hz, hz, gain, envelope));
    }
}

// Rests are counted as well, since they take up time: "E4 D4 C4 - G3" gives 5.
int CountNotes(const std::string& line) {
    std::istringstream notes(line);
    std::string n;
    int count = 0;
    while (notes >> n) ++count;
    return count;
}

// A looping tune: a melody of one beat a note over a bass of one note a bar, with a soft
// off-beat hi-hat to keep it moving.
ClipRecipe Tune(const std::string& melody, const std::string& bass, float bpm, Wave lead,
                uint32_t seed) {
    ClipRecipe r;
    r.seed = seed;
    const float beat = 60.f / bpm;
    AddLine(r, melody, 0, beat, 1, lead, 0.22f, kPluck);
    AddLine(r, bass, 0, beat, 4, Wave::Triangle, 0.25f, kPad);
    // The longer of the two lines sets the length, so neither is cut off. The tunes below have 16
    // melody entries over 4 bass notes, 16 beats on both sides; a new tune should keep that
    // balance, or one line falls silent before the loop ends.
    const int beats = std::max(CountNotes(melody), CountNotes(bass) * 4);
    for (int b = 0; b < beats; ++b)
        r.Add(Tone(Wave::Noise, (b + 0.5f) * beat, 0.05f, 7000, 7000, 0.05f, kHit));
    // No tail is added, so the loop comes round exactly on the beat: 16 beats at 120 bpm last 8 s.
    r.duration = beats * beat;
    return r;
}

// A short jingle of notes, each `length` seconds.
ClipRecipe Jingle(const std::string& notes, float length, Wave wave, float tail = 0.3f) {
    ClipRecipe r;
    AddLine(r, notes, 0, length, 1, wave, 0.35f, kPluck);
    // The tail leaves room after the last slot. Two notes of 0.09 s with a tail of 0.15 s make a
    // clip of 0.33 s.
    r.duration = CountNotes(notes) * length + tail;
    return r;
}

ClipRecipe Effect(float duration, std::vector<Layer> layers, uint32_t seed = 1) {
    ClipRecipe r;
    r.duration = duration;
    r.seed = seed;
    r.layers = std::move(layers);
    return r;
}

// A weapon's swing: a swish of noise and the weapon's own ring or thud. The enemies' clips
// are a little lower, so that the two sides of a fight are told apart.
ClipRecipe Weapon(const std::string& weapon, float pitch, uint32_t seed) {
    // `pitch` scales frequencies only, never times, so both sides' clips for a weapon last equally
    // long. At 0.8 the sword's ring starts at 1920 Hz instead of 2400. Only the sword and the mace
    // use this swish directly; the other named weapons bring their own first layer.
    Layer swish = Tone(Wave::Noise, 0, 0.18f, 1800 * pitch, 5000 * pitch, 0.5f, kHit);
    if (weapon == "sword")
        return Effect(
            0.45f,
            {swish, Tone(Wave::Sine, 0.08f, 0.35f, 2400 * pitch, 2300 * pitch, 0.25f, kHit),
             Tone(Wave::Sine, 0.08f, 0.3f, 3700 * pitch, 3600 * pitch, 0.12f, kHit)},
            seed);
    if (weapon == "archery")
        return Effect(0.4f,
                      {Tone(Wave::Triangle, 0, 0.12f, 180 * pitch, 90 * pitch, 0.5f, kHit),
                       Tone(Wave::Noise, 0.05f, 0.3f, 3000 * pitch, 1200 * pitch, 0.35f, kHit)},
                      seed);
    if (weapon == "spear")
        return Effect(0.4f,
                      {Tone(Wave::Noise, 0, 0.25f, 900 * pitch, 3000 * pitch, 0.5f, kHit),
                       Tone(Wave::Square, 0.15f, 0.1f, 300 * pitch, 200 * pitch, 0.2f, kHit)},
                      seed);
    if (weapon == "mace")
        return Effect(0.5f,
                      {swish, Tone(Wave::Sine, 0.1f, 0.35f, 120 * pitch, 50 * pitch, 0.7f, kHit),
                       Tone(Wave::Noise, 0.1f, 0.15f, 600 * pitch, 300 * pitch, 0.4f, kHit)},
                      seed);
    if (weapon == "shield")
        return Effect(0.45f,
                      {Tone(Wave::Noise, 0, 0.2f, 500 * pitch, 300 * pitch, 0.6f, kHit),
                       Tone(Wave::Square, 0, 0.3f, 160 * pitch, 110 * pitch, 0.3f, kHit)},
                      seed);
    // Sword and shield: the blade's ring on top of the shield's knock.
    ClipRecipe r = Weapon("sword", pitch, seed);
    // Any name not matched above ends up here, "swordshield" among them. The inner call returns
    // from the sword branch, so the recursion is one step deep, and the added knock ends at 0.2 s,
    // well inside the sword's 0.45 s.
    r.Add(Tone(Wave::Square, 0, 0.2f, 160 * pitch, 120 * pitch, 0.2f, kHit));
    return r;
}

using Recipes = std::map<std::string, std::function<ClipRecipe()>>;

// The table is built on the first call and then shared. It stores functions, so a recipe is put
// together only when its name is asked for. Entries of a list are named with an index in brackets,
// counted from 0 without gaps, because FillList() stops at the first one missing.
const Recipes& AllRecipes() {
    static const Recipes recipes = [] {
        Recipes r;
        // Buttons and the level select.
        r["mainButton"] = [] {
            return Effect(0.12f, {Tone(Wave::Sine, 0, 0.1f, 900, 1300, 0.4f, kPluck)});
        };
        r["playButton"] = [] { return Jingle("C5 G5", 0.09f, Wave::Square, 0.15f); };
        r["choiceLevelButton"] = [] {
            return Effect(0.15f, {Tone(Wave::Triangle, 0, 0.12f, 660, 990, 0.45f, kPluck)});
        };
        r["nextPageLevel"] = [] {
            return Effect(0.35f, {Tone(Wave::Noise, 0, 0.3f, 2500, 800, 0.9f, kSwell)}, 7);
        };
        // Loops.
        r["step"] = [] {
            // Two footfalls, 0.25 s apart in a clip of 0.5 s, so the steps stay even when it
            // loops.
            return Effect(0.5f,
                          {Tone(Wave::Noise, 0, 0.08f, 500, 300, 0.5f, kHit),
                           Tone(Wave::Noise, 0.25f, 0.08f, 450, 280, 0.45f, kHit)},
                          3);
        };
        r["crowdBattle"] = [] {
            ClipRecipe c = Effect(
                3.0f, {Tone(Wave::Noise, 0, 3.0f, 700, 900, 0.35f, {0.3f, 0.2f, 0.9f, 0.3f})}, 5);
            // Six voices over the noise, 0.45 s apart. The last starts at 2.65 s and lasts 0.35 s,
            // ending right at the clip's 3 s; a seventh would run past it. Their starting pitch
            // goes round 200, 230 and 260 Hz.
            for (int i = 0; i < 6; ++i)
                c.Add(
                    Tone(Wave::Saw, 0.4f + i * 0.45f, 0.35f, 200 + 30 * (i % 3), 260, 0.08f, kPad));
            return c;
        };
        // The hero's moments.
        r["duplicate"] = [] { return Jingle("E5 G5 C6", 0.08f, Wave::Triangle); };
        r["lineWin"] = [] { return Jingle("C5 E5 G5 C6", 0.1f, Wave::Square); };
        r["charactorFail"] = [] { return Jingle("G4 Eb4 C4 G3", 0.16f, Wave::Saw, 0.4f); };
        r["rescuePrincess"] = [] { return Jingle("C5 E5 G5 E5 G5 C6", 0.12f, Wave::Triangle); };
        r["hotWater"] = [] {
            return Effect(0.8f,
                          {Tone(Wave::Noise, 0, 0.75f, 4000, 1500, 0.45f, kSwell),
                           Tone(Wave::Sine, 0, 0.3f, 300, 900, 0.2f, kPluck)},
                          9);
        };
        // Boss and wolf.
        for (int i = 0; i < 3; ++i)
            r["bossAttack[" + std::to_string(i) + "]"] = [i] {
                // `i` is captured by value because this runs long after the loop is over. The
                // three attacks start at 140, 125 and 110 Hz, each deeper than the one before.
                return Effect(0.6f,
                              {Tone(Wave::Saw, 0, 0.5f, 140 - 15 * i, 60, 0.5f, kHit),
                               Tone(Wave::Noise, 0, 0.3f, 1200, 400, 0.4f, kHit)},
                              11 + i);
            };
        r["bossDie"] = [] {
            return Effect(1.2f,
                          {Tone(Wave::Saw, 0, 1.1f, 220, 40, 0.5f, kSwell),
                           Tone(Wave::Noise, 0.1f, 0.8f, 800, 200, 0.3f, kSwell)},
                          13);
        };
        r["wolfAttack"] = [] {
            ClipRecipe c = Effect(0.6f,
                                  {Tone(Wave::Saw, 0, 0.5f, 300, 180, 0.35f, kHit),
                                   Tone(Wave::Noise, 0, 0.4f, 1500, 700, 0.35f, kHit)},
                                  17);
            // Index 0 is the saw layer, the first in the list above; putting another layer before
            // it would move the vibrato there.
            c.layers[0].vibratoHz = 30;
            c.layers[0].vibratoDepth = 0.08f;
            return c;
        };
        // Weapons.
        const std::pair<const char*, const char*> weapons[] = {
            {"sword", "sword"}, {"archery", "archery"}, {"spear", "spear"},
            {"mace", "mace"},   {"shield", "shield"},   {"swordShield", "swordshield"}};
        // Each weapon takes two seeds, one for each side: the sword 20 and 21, the archery 22 and
        // 23, up to 30 and 31 for sword and shield.
        uint32_t seed = 20;
        for (auto [field, kind] : weapons) {
            // The lambdas outlive this loop, so each keeps its own copy of the string. The first
            // word of the pair makes the key, such as "swordShieldMc", and the second picks the
            // branch in Weapon().
            std::string w = kind;
            r[std::string(field) + "Mc"] = [w, seed] { return Weapon(w, 1.0f, seed); };
            r[std::string(field) + "En"] = [w, seed] { return Weapon(w, 0.8f, seed + 1); };
            seed += 2;
        }
        // Music.
        r["listMusicMainMenu[0]"] = [] {
            return Tune("C5 E5 G5 E5 F5 A5 G5 - E5 G5 C6 G5 F5 D5 C5 -", "C3 F3 C3 G3", 112,
                        Wave::Triangle, 31);
        };
        r["listMusicMainMenu[1]"] = [] {
            return Tune("G4 C5 D5 E5 D5 C5 A4 - F4 A4 C5 D5 C5 B4 G4 -", "C3 A2 F2 G2", 100,
                        Wave::Triangle, 32);
        };
        r["listMusicSelectLevel[0]"] = [] {
            return Tune("E5 D5 C5 D5 E5 E5 E5 - D5 D5 D5 - E5 G5 G5 -", "C3 G2 C3 G2", 120,
                        Wave::Square, 33);
        };
        r["listMusicGamePlayNormal[0]"] = [] {
            return Tune("A4 C5 E5 A5 G5 E5 C5 D5 E5 C5 A4 C5 B4 G4 A4 -", "A2 F2 C3 E2", 132,
                        Wave::Square, 34);
        };
        r["listMusicGamePlayNormal[1]"] = [] {
            return Tune("D5 F5 A5 F5 G5 E5 C5 E5 D5 F5 A5 C6 A5 G5 F5 -", "D3 C3 Bb2 A2", 126,
                        Wave::Triangle, 35);
        };
        r["listMusicGamePlayNormal[2]"] = [] {
            return Tune("G4 B4 D5 G5 F#5 D5 B4 A4 G4 B4 D5 E5 D5 B4 G4 -", "G2 E2 C3 D3", 138,
                        Wave::Square, 36);
        };
        r["listMusicGamePlayBoss[0]"] = [] {
            return Tune("E4 E4 G4 E4 Bb4 A4 G4 E4 E4 E4 G4 E4 B4 C5 B4 -", "E2 E2 C2 B1", 148,
                        Wave::Saw, 37);
        };
        r["listMusicGamePlayBoss[1]"] = [] {
            return Tune("D4 F4 D4 G#4 A4 - D4 F4 D4 C5 A4 - G4 F4 E4 -", "D2 Bb1 G1 A1", 154,
                        Wave::Saw, 38);
        };
        // Dialogs.
        r["listDialogWin[0]"] = [] { return Jingle("G4 C5 E5 G5 - C6", 0.12f, Wave::Square); };
        r["listDialogWin[1]"] = [] { return Jingle("C5 D5 E5 G5 E5 C6", 0.11f, Wave::Triangle); };
        r["listDialogLose[0]"] = [] { return Jingle("E4 D4 C4 - G3", 0.2f, Wave::Triangle, 0.5f); };
        r["listDialogLose[1]"] = [] { return Jingle("C4 B3 Bb3 A3", 0.22f, Wave::Saw, 0.5f); };
        // A level template's own win sound.
        r["levelWin"] = [] { return Jingle("C5 G5 E6", 0.12f, Wave::Triangle, 0.5f); };
        return r;
    }();
    return recipes;
}

void FillClip(SoundManager::Clip& field, const std::string& name) {
    // A clip that is already set is kept, so the recipes only stand in where nothing was assigned.
    if (!field) field = SoundBank::Clip(name);
}

void FillList(SoundManager::ClipList& list, const std::string& field) {
    // One entry is enough to keep the whole list as it is; a partly filled list isn't topped up.
    if (!list.empty()) return;
    // Asks for "[0]", "[1]" and so on until a name is unknown. "listDialogWin" has two recipes, so
    // the lookup of "[2]" returns null and ends the loop with two clips.
    for (int i = 0;; ++i) {
        AudioClipPtr clip = SoundBank::Clip(field + "[" + std::to_string(i) + "]");
        if (!clip) break;
        list.push_back(clip);
    }
}

}  // namespace

// An unknown name gives a default recipe here, whereas Clip() returns null for it, so only Clip()
// tells a caller that the name is missing.
ClipRecipe SoundBank::Recipe(const std::string& name) {
    auto it = AllRecipes().find(name);
    return it == AllRecipes().end() ? ClipRecipe{} : it->second();
}

AudioClipPtr SoundBank::Clip(const std::string& name) {
    // Building a clip is cheap: its samples are rendered only when a device first plays it.
    auto recipe = AllRecipes().find(name);
    if (recipe == AllRecipes().end()) return nullptr;
    return AudioClip::Make(name, recipe->second());
}

std::vector<std::string> SoundBank::ClipNames() {
    // The names come in the map's sorted order, not in the order in which the recipes were added,
    // and each entry of a list appears under its own index.
    std::vector<std::string> names;
    for (const auto& [name, recipe] : AllRecipes()) names.push_back(name);
    return names;
}

// Fields that already hold something are left alone, so a second call replaces no clip.
void SoundBank::Fill(SoundManager& m) {
    FillList(m.listMusicGamePlayNormal, "listMusicGamePlayNormal");
    FillList(m.listMusicGamePlayBoss, "listMusicGamePlayBoss");
    FillList(m.listMusicMainMenu, "listMusicMainMenu");
    FillList(m.listMusicSelectLevel, "listMusicSelectLevel");
    FillList(m.listDialogWin, "listDialogWin");
    FillList(m.listDialogLose, "listDialogLose");
    FillList(m.bossAttack, "bossAttack");
    // Pairs the address of each single field with its recipe's name. Nothing checks the spelling
    // when this is compiled: a name without a recipe just leaves its field null.
    const std::pair<SoundManager::Clip*, const char*> singles[] = {
        {&m.mainButton, "mainButton"},
        {&m.playButton, "playButton"},
        {&m.choiceLevelButton, "choiceLevelButton"},
        {&m.crowdBattle, "crowdBattle"},
        {&m.step, "step"},
        {&m.duplicate, "duplicate"},
        {&m.lineWin, "lineWin"},
        {&m.charactorFail, "charactorFail"},
        {&m.rescuePrincess, "rescuePrincess"},
        {&m.hotWater, "hotWater"},
        {&m.bossDie, "bossDie"},
        {&m.wolfAttack, "wolfAttack"},
        {&m.swordMc, "swordMc"},
        {&m.archeryMc, "archeryMc"},
        {&m.spearMc, "spearMc"},
        {&m.maceMc, "maceMc"},
        {&m.shieldMc, "shieldMc"},
        {&m.swordShieldMc, "swordShieldMc"},
        {&m.swordEn, "swordEn"},
        {&m.archeryEn, "archeryEn"},
        {&m.spearEn, "spearEn"},
        {&m.maceEn, "maceEn"},
        {&m.shieldEn, "shieldEn"},
        {&m.swordShieldEn, "swordShieldEn"},
    };
    for (auto [field, name] : singles) FillClip(*field, name);
    if (m.nextPageLevelAudioSource && !m.nextPageLevelAudioSource->clip())
        m.nextPageLevelAudioSource->SetClip(Clip("nextPageLevel"));
}
