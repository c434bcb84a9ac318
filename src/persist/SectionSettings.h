#pragma once

#include <string>
#include <string_view>

// The one place where the game's saved progress and switches are read and written. Every
// property reads the device's key-value store on each access and writes through on each
// assignment; nothing is kept in memory, so every reader sees the same value.
//
// Booleans are stored as integers: 1 for true, 0 for false; any number other than 1 reads as
// false. A fresh installation reads: sound on, music on, furthest level 1, current level 1,
// first open, not all won, IQ 85. Main thread only.
class SectionSettings {
  public:
    // Number of levels, and the top of every level clamp.
    static constexpr int TotalLevel = 65;
    // One fight exchange with an ordinary enemy, in seconds (a boss swing is this at 1.5x).
    static constexpr float fightingTime = 0.867f;

    // Every key the game keeps in the store, the rate prompt's and the cross-promotion's
    // included, so that the whole saved state can be read in one place.
    static constexpr std::string_view SoundKey = "SoundKey";
    static constexpr std::string_view MusicKey = "MusicKey";
    static constexpr std::string_view BiggestPlayLevelKey = "BiggestPlayLevelKey";
    static constexpr std::string_view CurrentLevelKey = "CurrentLevelKey";
    static constexpr std::string_view FirstOpenKey = "FirstOpenKey";
    static constexpr std::string_view WinAllKey = "WinAllKey";
    static constexpr std::string_view IQKey = "IQKey";
    static constexpr std::string_view HasRateKey = "HasRateKey";      // rate prompt: 1/0
    static constexpr std::string_view RateLevelKey = "RateLevelKey";  // rate prompt: level
    static constexpr std::string_view CrossTotalKey = "CROSS_TOTAL";  // promotion entry count
    static constexpr std::string_view AdsInforKeyPrefix = "adsInfor";
    // The key of cached promotion entry `index`: "adsInfor" and the index in decimal.
    static std::string AdsInforKey(int index);

    static constexpr float DefaultIQ = 85.0f;

    // Sound effects and music are audible.
    static bool SoundEnable();
    static bool SetSoundEnable(bool value);
    // A separate music switch, kept for the settings screen.
    static bool MusicEnable();
    static bool SetMusicEnable(bool value);
    // The furthest level unlocked, 1-based. Callers clamp to 0..TotalLevel before writing.
    static int BiggestPlayLevel();
    static bool SetBiggestPlayLevel(int value);
    // The level to load when the game starts; until it is first written it follows
    // BiggestPlayLevel.
    static int CurrentLevel();
    static bool SetCurrentLevel(int value);
    // The app has never been opened before.
    static bool FirstOpen();
    static bool SetFirstOpen(bool value);
    // The last level has been won.
    static bool IsWinAll();
    static bool SetIsWinAll(bool value);
    // The running IQ score, stored as given (the win popup rounds and caps it).
    static float IQ();
    static bool SetIQ(float value);

    // Reads a boolean: true exactly when the key holds the integer 1.
    static bool GetBool(std::string_view key, bool fallback);
    // Writes 1 for true, 0 for false; false when the store failed to keep it (the failure
    // goes no further).
    static bool SetBool(std::string_view key, bool value);
};
