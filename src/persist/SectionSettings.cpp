/*
 * Turns each setting into one read or write of the current engine's key-value store. The named
 * properties supply the key and the value to use when nothing is stored; switches go through
 * GetBool and SetBool, numbers go to the store directly. An engine must be running.
 */
#include "persist/SectionSettings.h"

#include "platform/Engine.h"

namespace {

// Looked up on every call, so a store swapped in with SetPrefs is used from the next access on.
platform::KeyValueStore& Store() {
    return platform::Engine::Current().prefs();
}

std::string Key(std::string_view key) {
    return std::string(key);
}

}  // namespace

std::string SectionSettings::AdsInforKey(int index) {
    // Index 3 gives "adsInfor3".
    return Key(AdsInforKeyPrefix) + std::to_string(index);
}

bool SectionSettings::GetBool(std::string_view key, bool fallback) {
    return Store().GetInt(Key(key), fallback ? 1 : 0) == 1;
}

bool SectionSettings::SetBool(std::string_view key, bool value) {
    try {
        // The lookup of the store is inside the try as well, so a missing engine also gives false.
        // The setters for numbers have no such catch and let exceptions through.
        return Store().SetInt(Key(key), value ? 1 : 0);
    } catch (...) {
        return false;  // a store that throws is a store that did not keep the value
    }
}

bool SectionSettings::SoundEnable() {
    return GetBool(SoundKey, true);
}
bool SectionSettings::SetSoundEnable(bool value) {
    return SetBool(SoundKey, value);
}

bool SectionSettings::MusicEnable() {
    return GetBool(MusicKey, true);
}
bool SectionSettings::SetMusicEnable(bool value) {
    return SetBool(MusicKey, value);
}

int SectionSettings::BiggestPlayLevel() {
    return Store().GetInt(Key(BiggestPlayLevelKey), 1);
}
bool SectionSettings::SetBiggestPlayLevel(int value) {
    return Store().SetInt(Key(BiggestPlayLevelKey), value);
}

// The default is taken at the moment of reading, so an unwritten current level keeps up
// with the furthest one.
int SectionSettings::CurrentLevel() {
    // With nothing stored for either key this gives 1; with only the furthest level stored as 7,
    // it gives 7.
    return Store().GetInt(Key(CurrentLevelKey), BiggestPlayLevel());
}
bool SectionSettings::SetCurrentLevel(int value) {
    return Store().SetInt(Key(CurrentLevelKey), value);
}

bool SectionSettings::FirstOpen() {
    return GetBool(FirstOpenKey, true);
}
bool SectionSettings::SetFirstOpen(bool value) {
    return SetBool(FirstOpenKey, value);
}

bool SectionSettings::IsWinAll() {
    return GetBool(WinAllKey, false);
}
bool SectionSettings::SetIsWinAll(bool value) {
    return SetBool(WinAllKey, value);
}

float SectionSettings::IQ() {
    return Store().GetFloat(Key(IQKey), DefaultIQ);
}
bool SectionSettings::SetIQ(float value) {
    return Store().SetFloat(Key(IQKey), value);
}
