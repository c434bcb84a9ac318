/*
 * Starts the looping win animation and the rescue sound, once only.
 */
#include "actors/Princess.h"

#include "actors/ActorSounds.h"

void Princess::DoWin() {
    if (isWin) return;
    isWin = true;
    PlayAll("win", true);
    ActorSounds::PrincessRescued();
}
