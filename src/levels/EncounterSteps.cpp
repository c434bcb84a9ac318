/*
 * Helpers that keep no state of their own and act on the level or hero passed in; the trap
 * sequence must be awaited, since its waits pace the hero's health loss.
 */
#include "levels/EncounterSteps.h"

#include <algorithm>

#include "actors/Charactor.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/skeleton/SkeletonView.h"

using platform::Vector3;

float EncounterSteps::Distance2D(Vector3 a, Vector3 b) {
    a.z = 0;
    b.z = 0;
    return Vector3::Distance(a, b);
}

bool EncounterSteps::AllWinHolesCleared(const Level& level) {
    // An empty list passes too, so a level without win holes counts as cleared.
    return std::all_of(level.listWinHole.begin(), level.listWinHole.end(),
                       [](const Hole* hole) { return hole->passing; });
}

void EncounterSteps::PlayDieEffect(Level& level, bool besideHero) {
    if (!level.dieSkeleton || !level.charactor) return;
    Vector3 at = level.charactor->transform().position();
    if (besideHero) at.x -= 0.5f;
    level.dieSkeleton->transform().SetPosition(at);
    level.dieSkeleton->SetAnimation(0, "die_enemy", false);
}

platform::Sequence EncounterSteps::IETrapSwings(Charactor* hero, int total) {
    const int damage = total / 2;
    const platform::Time& time = platform::Engine::Current().time();
    const double start = time.time();
    co_await platform::WaitForSeconds(SectionSettings::fightingTime);
    hero->SetHealth(hero->Health() - damage);
    // If a swing lasts 1 s and the first wait ends at 1.02 s, this one waits 0.98 s.
    co_await platform::WaitForSeconds(start + 2.0 * SectionSettings::fightingTime - time.time());
    // Takes the remainder from the health as it is now: a total of 7 costs 3, then 4.
    hero->SetHealth(hero->Health() + damage - total);
}
