/*
 * Matches the line's visibility to the settings store each frame, calling SetActive only when the
 * state changes.
 */
#include "ui/SaveNotice.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void SaveNotice::Update() {
    if (!line) return;
    const bool unsaved = !platform::Engine::Current().prefs().saves();
    if (line->gameObject().activeSelf() != unsaved) line->gameObject().SetActive(unsaved);
}
