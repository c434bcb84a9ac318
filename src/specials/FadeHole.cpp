/*
 * Hears which hole was passed and has the first part tied to that hole show itself, from Start
 * until OnDestroy.
 */
#include "specials/FadeHole.h"

#include <algorithm>

#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"

void FadeHole::Start() {
    HoleEventDispacher::AddListener(EventName::OnPassingHole,
                                    Callback<Hole*>(this, &FadeHole::OnPassingHole));
}

void FadeHole::OnDestroy() {
    HoleEventDispacher::RemoveListener(EventName::OnPassingHole,
                                       Callback<Hole*>(this, &FadeHole::OnPassingHole));
}

void FadeHole::OnPassingHole(Hole* hole) {
    // A null hole would otherwise match a part whose targetHole was left null.
    if (!hole) return;
    auto item = std::find_if(fadeHoleItems.begin(), fadeHoleItems.end(),
                             [hole](const FadeHoleItem& i) { return i.targetHole == hole; });
    if (item != fadeHoleItems.end()) item->Show();
}
