/*
 * Drives the hero's figures as one group: nearly everything visible loops over listCharactorObj,
 * which PlaceCharactorObj rebuilds from totalCharactor. Growth therefore takes two steps:
 * UpgradeLevel changes the count, and the new figure appears only when the group is placed again.
 * In a fight the first figure's completion events act as the clock for the whole group, counted by
 * fightingAnimCount against fightingCount. Sounds, label moves and victory poses are delayed
 * through TaskUtil, so they run after the calling method has returned.
 */
#include "actors/Charactor.h"

#include <algorithm>
#include <string>

#include "actors/ActorSounds.h"
#include "actors/DepthOrder.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::SkeletonView;
using platform::Vector3;

void Charactor::Start() {
    // The neutral facing below is read from the front of the list, so a template that sets only
    // charactor1 still needs an entry here.
    if (listCharactorObj.empty() && charactor1) listCharactorObj.push_back(charactor1);
    if (!listCharactorObj.empty()) {
        originalLocalScale = listCharactorObj.front()->transform().localScale();
        // A figure scaled 0.5 across gets a neutral of -0.5, so ChangeDirection(false) mirrors it
        // and ChangeDirection(true) shows it as drawn.
        if (isLeftDirection) originalLocalScale.x = -originalLocalScale.x;
    }
    UpdateHealth();
    PlaceCharactorObj();
    StartSequence(IEIsometric());
}

void Charactor::SetHealth(int value) {
    health = std::max(0, value);
    UpdateHealth();
}

void Charactor::UpdateHealth() {
    if (healthText) healthText->SetText(std::to_string(health));
}

void Charactor::PlaceCharactorObj() {
    // Cleared before the count is checked: a total outside 1 to 3 leaves an empty group, and the
    // loops over it then do nothing.
    listCharactorObj.clear();
    switch (totalCharactor) {
        case 3:
            listCharactorObj = {charactor1, charactor2, charactor3};
            break;
        case 2:
            listCharactorObj = {charactor1, charactor2};
            break;
        case 1:
            listCharactorObj = {charactor1};
            break;
        default:
            platform::Log::Error("Max Charactor Count");
            return;
    }
    // A template that leaves a figure out gets a smaller group rather than a crash.
    std::erase(listCharactorObj, nullptr);
    // front() below needs at least one figure.
    if (listCharactorObj.empty()) return;
    // Joined figures face the way the first one does.
    const Vector3 scale = listCharactorObj.front()->transform().localScale();
    for (SkeletonView* figure : listCharactorObj) {
        figure->transform().SetLocalScale(scale);
        figure->gameObject().SetActive(true);
    }
}

int Charactor::GrowthThreshold(int stepsTaken) {
    switch (stepsTaken) {
        case 0:
            return 20;
        case 1:
            return 30;
        case 2:
            return 60;
        default:
            return 0;
    }
}

// Only the power absorbed in this one call counts, and one call takes at most one step. The first
// step needs 20: absorbing 25 makes one figure two, and absorbing 25 again does nothing because
// the second step needs 30.
bool Charactor::UpgradeLevel(int addedHealth) {
    const int before = totalCharactor;
    const int threshold = GrowthThreshold(addedCharactorCount);
    if (threshold == 0 || addedHealth < threshold) return false;
    // The counter moves even when the group is full. A hero that starts with two figures reaches
    // three on the first step; the second step still counts but returns false.
    totalCharactor = std::min(3, totalCharactor + 1);
    ++addedCharactorCount;
    // The last step only advances the counter, so it stays silent.
    if (addedCharactorCount <= 2) ActorSounds::HeroGrows();
    return totalCharactor != before;
}

void Charactor::UpdateHealthTextPos() {
    TaskUtil::Delay(
        *this,
        [this] {
            // Group and positions are read when the delay ends, so figures placed in the meantime
            // are included. Figures at x 1 and 3 put the label at x 2, and its height follows the
            // first figure alone.
            if (!healthText || listCharactorObj.empty()) return;
            const Vector3 first = listCharactorObj.front()->transform().position();
            const Vector3 last = listCharactorObj.back()->transform().position();
            const float above = totalCharactor <= 2 ? 1.0f : 1.2f;
            const Vector3 target{(first.x + last.x) / 2, first.y + above,
                                 healthText->transform().position().z};
            platform::Tweens::Move(healthText->transform(), target, 0.05f);
        },
        0.1f);
}

void Charactor::Fighting(int count) {
    ActorSounds::FightCrowd();
    // The swing started below is already number one, so the count begins at 1 and not 0.
    fightingAnimCount = 1;
    fightingCount = count;
    // A boss fight has four quicker swings.
    const float timeScale = fightingCount == 4 ? 1.5f : 1.0f;
    for (SkeletonView* figure : listCharactorObj) figure->SetTimeScale(timeScale);
    for (size_t i = 0; i < listCharactorObj.size(); ++i) {
        SkeletonView* figure = listCharactorObj[i];
        if (i == 0) {
            // Each fight subscribes again, so the handler of the previous fight must go first or
            // every completion would count twice.
            figure->UnsubscribeComplete(this);
            figure->SubscribeComplete(
                this, [this](const platform::TrackEntry& entry) { OnAnimationComplete(entry); });
        }
        figure->SetAnimation(0, kAttack, false);
        ScheduleWeaponSound();
    }
}

void Charactor::OnAnimationComplete(const platform::TrackEntry& entry) {
    // The name test keeps other animations that finish on this figure from starting a swing. With
    // fightingCount 4, the completions of swings 1, 2 and 3 each start another, and that of swing
    // 4 is ignored.
    if (entry.animationName != kAttack || fightingAnimCount >= fightingCount) return;
    ++fightingAnimCount;
    PlayAll(kAttack, false);
    ScheduleWeaponSound();
}

void Charactor::HitTrapAnim() {
    PlayAll(kHit, true);
}

void Charactor::AnimTextHitTrap() {
    if (!healthText) return;
    // Coloured at once; the sequence then waits 0.1 s before its first change.
    healthText->SetColor(hitColor);
    StartSequence(IEFlashLabel());
}

void Charactor::SwapWeapon(WeaponType type,
                           std::shared_ptr<const platform::SkeletonData> dataAsset) {
    weaponType = type;
    // The figures still waiting to join take the new weapon too: a group that grows later (an
    // ally's merge brings no swap) must not show a figure with the weapon the level began with.
    for (SkeletonView* figure : {charactor1, charactor2, charactor3})
        if (figure) figure->SetSkeletonData(dataAsset);
}

void Charactor::ChangeDirection(bool isChangeRuntime) {
    // Starts from the stored neutral scale rather than the current one, so repeated calls with the
    // same value do not flip the group back and forth.
    Vector3 scale = originalLocalScale;
    if (isChangeRuntime) scale.x = -scale.x;
    for (SkeletonView* figure : listCharactorObj) figure->transform().SetLocalScale(scale);
}

void Charactor::Moving() {
    PlayAll(kMove, true);
    ActorSounds::Footsteps();
}

void Charactor::DoWin() {
    PlayAll(kIdle, true);
    ActorSounds::StopFightCrowd();
    ActorSounds::HeroWinsAFight();
}

void Charactor::DoIdle() {
    PlayAll(kIdle, true);
    ActorSounds::StopFootsteps();
}

// The figures are deactivated, not removed, so listCharactorObj keeps them and a later
// PlaceCharactorObj can activate them again.
void Charactor::DoLose() {
    ActorSounds::HeroFalls();
    HideHealthText();
    for (SkeletonView* figure : listCharactorObj) figure->gameObject().SetActive(false);
    ActorSounds::StopFightCrowd();
    if (Level* level = Level::Of(*this)) level->AllEnemyWinAnim();
}

void Charactor::HideHealthText() {
    if (healthText) healthText->gameObject().SetActive(false);
}

const char* Charactor::VictoryAnimation(WeaponType weapon) {
    return weapon == WeaponType::Archery ? "blue_victorry" : "blue_victory";
}

void Charactor::VictoryAnim() {
    TaskUtil::Delay(
        *this,
        [this] {
            // The weapon is looked up after the delay, so a swap made within those 0.05 s still
            // gets the matching animation.
            PlayAll(VictoryAnimation(weaponType), true);
            if (Level* level = Level::Of(*this)) level->HideHealthText();
        },
        0.05f);
}

void Charactor::VictoryAnimWhenMerge() {
    TaskUtil::Delay(
        *this, [this] { PlayAll(VictoryAnimation(weaponType), true); }, 0.05f);
}

void Charactor::PlayAll(const char* animation, bool loop) {
    for (SkeletonView* figure : listCharactorObj) figure->SetAnimation(0, animation, loop);
}

// Here the weapon is copied when the swing starts, so a swap during the 0.25 s delay does not
// change the sound of a swing already under way.
void Charactor::ScheduleWeaponSound() {
    TaskUtil::Delay(
        *this, [weapon = weaponType] { ActorSounds::HeroWeapon(weapon); }, kSwingSoundDelay);
}

platform::Sequence Charactor::IEFlashLabel() {
    // Three flashes in half a second, ending white.
    for (int change = 1; change <= 5; ++change) {
        // Odd changes turn white and even ones hitColor: white at 0.1, 0.3 and 0.5 s, hitColor at
        // 0.2 and 0.4 s.
        co_await platform::WaitForSeconds(0.1);
        if (healthText) healthText->SetColor(change % 2 ? Color::White() : hitColor);
    }
}

platform::Sequence Charactor::IEIsometric() {
    while (true) {
        // Sorting comes before the wait, so the order is right from the start and not half a
        // second late.
        DepthOrder::Sort(listCanvas, false);
        co_await platform::WaitForSeconds(DepthOrder::kRefreshSeconds);
    }
}
