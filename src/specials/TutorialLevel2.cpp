/*
 * Steps through two hands by counting taps: tap 0 swaps the first for a delayed second, tap 1
 * hides that one, later taps only raise the count.
 */
#include "specials/TutorialLevel2.h"

#include "board/Level.h"
#include "core/TaskUtil.h"

void TutorialLevel2::OnTap() {
    if (!StillTeaching()) return;
    if (count == 0) {
        HideTutorial();
        TaskUtil::Delay(
            *this, [this] { ShowSecondHandUnlessWon(); }, kSecondHandDelay);
    } else if (count == 1) {
        SetShown(tap2Obj, false);
    }
    ++count;
}

void TutorialLevel2::ShowSecondHandUnlessWon() {
    const Level* level = Level::Of(*this);
    if (level && level->isWin) return;
    SetShown(tap2Obj, true);
}
