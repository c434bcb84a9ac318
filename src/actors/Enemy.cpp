/*
 * Runs an enemy group in two phases: a watch over its danger zone, then a fight. While WatchGoesOn
 * holds, IEUpdateDangerZone turns the marker and OnUpdate tests the outline; a catch hands the
 * enemy to the level and ends the watch for good. Fighting then counts swings through the first
 * figure's completion events, as the hero does. The level, and through it the hero, is looked up
 * on each use, so most methods allow for either being absent.
 */
#include "actors/Enemy.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "actors/ActorSounds.h"
#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/DangerOutline.h"
#include "actors/DepthOrder.h"
#include "actors/Wolf.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using platform::SkeletonView;
using platform::Vector3;

Level* Enemy::OwnLevel() const {
    return Level::Of(*this);
}

Charactor* Enemy::Hero() const {
    Level* level = OwnLevel();
    return level ? level->charactor : nullptr;
}

bool Enemy::HeroHasFallen() const {
    const Charactor* hero = Hero();
    return hero && hero->Health() == 0;
}

void Enemy::SetHealth(int value) {
    health = std::max(0, value);
    UpdateHealth();
}

void Enemy::UpdateHealth() {
    if (healthText) healthText->SetText(std::to_string(health));
}

void Enemy::OnStart() {
    // Both values are the rest state that RestoreLabel and ChangeDirection return to, so they must
    // be taken before anything moves the label or turns the figures.
    if (healthText) originalLocalPos = healthText->transform().localPosition();
    if (!listenemiesObj.empty() && listenemiesObj.front())
        originalLocalScale = listenemiesObj.front()->transform().localScale();
    UpdateHealth();
    // The handle doubles as a flag: OnUpdate does nothing once it is empty.
    if (hasDangerZone) coUpdateDangerZone = StartSequence(IEUpdateDangerZone());
    StartSequence(IEIsometric());
}

// Asked by both the marker's sequence and OnUpdate, so the turning and the catching stop under the
// same conditions.
bool Enemy::WatchGoesOn() const {
    const Level* level = OwnLevel();
    if (!level || !level->effects || !level->effects->InPlay()) return false;
    if (level->isWin || level->isLose) return false;
    return !isCollision;
}

void Enemy::OnUpdate() {
    if (!hasDangerZone || !coUpdateDangerZone) return;
    // A watch that has ended (the level is over, the game left play) or a beaten enemy must
    // never send anyone after the hero.
    if (isLose || !WatchGoesOn()) return;
    Hole* heroTarget = OutlineCatchesHero();
    if (!heroTarget) return;
    Level* level = OwnLevel();
    Hole* home = level->GetHole(this);
    if (!home) return;  // an enemy outside every hole has nowhere to come out from
    // Set before the level is told, so the watch already counts as over while EnemyAttackPlayer
    // runs.
    isCollision = true;
    level->EnemyAttackPlayer(this, home, heroTarget);
    platform::Log::Info("Enemy Attack");
    StopSequence(coUpdateDangerZone);
    coUpdateDangerZone = {};
}

Hole* Enemy::OutlineCatchesHero() const {
    const Charactor* hero = Hero();
    if (!hero) return nullptr;
    std::vector<Vector3> corners;
    corners.reserve(listDangerRaycastPoints.size());
    // A missing corner is dropped and its neighbours are joined directly: of A, null, C the
    // outline keeps the side from A to C.
    for (const platform::Transform* corner : listDangerRaycastPoints)
        if (corner) corners.push_back(corner->position());
    // Read once, so the hole tested in the callback is the one returned. With no target hole, no
    // side can catch.
    Hole* heading = hero->targetHole;
    const bool caught = DangerOutline::CatchesPlayer(corners, playerLayer, [&] {
        // An enemy the hero is already walking towards never comes out to meet him.
        return heading && heading->enemyAttackable != this;
    });
    return caught ? heading : nullptr;
}

platform::Sequence Enemy::IEUpdateDangerZone() {
    bool first = true;
    while (WatchGoesOn()) {
        // The first pass leaves the marker alone, because deltaTime then covers a frame from
        // before the watch began.
        if (!first && dangerZone) {
            platform::Transform& marker = dangerZone->transform();
            Vector3 angles = marker.localEulerAngles();
            // Scaled by the frame time, so the marker turns equally fast at any frame rate.
            angles.z += kDangerZoneTurnSpeed * platform::Engine::Current().time().deltaTime();
            marker.SetLocalEulerAngles(angles);
        }
        first = false;
        co_await platform::NextFrame();
    }
}

void Enemy::StopDangerZone() {
    StopSequence(coUpdateDangerZone);
    coUpdateDangerZone = {};
}

void Enemy::Show() {
    for (SkeletonView* figure : listenemiesObj) platform::Tweens::Fade(*figure, 1.0f, 0.1f);
    if (healthText) platform::Tweens::Fade(*healthText, 1.0f, 0.1f);
}

// Left is the neutral facing here, the reverse of the hero: scale 0.5 stays 0.5 for left and
// becomes -0.5 for right.
void Enemy::ChangeDirection(bool isLeft) {
    Vector3 scale = originalLocalScale;
    if (!isLeft) scale.x = -scale.x;
    for (SkeletonView* figure : listenemiesObj) figure->transform().SetLocalScale(scale);
}

void Enemy::HideHealthText() {
    if (healthText) healthText->gameObject().SetActive(false);
}

// Fighting plays this name and OnAnimationComplete compares against it; if the two differed, the
// swings would stop after the first.
const char* Enemy::AttackAnimation(WeaponType weapon) {
    return weapon == WeaponType::Shield ? "red_gethit" : "red_attack";
}

const char* Enemy::VictoryAnimation(WeaponType weapon) {
    return weapon == WeaponType::Archery ? "red_victorry" : "red_victory";
}

const char* Enemy::IdleAnimation() const {
    // typeid matches the exact class, so a class derived from Boss or Wolf would get "red_idle"
    // unless it were added here.
    const std::type_info& kind = typeid(*this);
    return kind == typeid(Boss) || kind == typeid(Wolf) ? "idle" : "red_idle";
}

void Enemy::Fighting(int count) {
    // The opening swing below counts as the first.
    fightingAnimCount = 1;
    fightingCount = count;
    for (size_t i = 0; i < listenemiesObj.size(); ++i) {
        // Only the first figure reports, so a group of three still counts one swing per round.
        if (i == 0)
            SubscribeFirstFigure([this](const platform::TrackEntry& e) { OnAnimationComplete(e); });
        listenemiesObj[i]->SetAnimation(0, AttackAnimation(weaponType), false);
        TaskUtil::Delay(
            *this, [this] { ActorSounds::EnemyWeapon(weaponType); }, kSwingSoundDelay);
    }
    HideDangerZone();
}

void Enemy::OnAnimationComplete(const platform::TrackEntry& entry) {
    // Comes before the name test, so any finished animation of the first figure ends the attack
    // once the hero is at 0. Hero() cannot be null inside, since HeroHasFallen is false without a
    // hero.
    if (HeroHasFallen()) {
        if (Level* level = OwnLevel()) level->StopEnemyAttack(this, Hero()->targetHole);
        return;
    }
    const char* attack = AttackAnimation(weaponType);
    if (entry.animationName != attack || fightingAnimCount >= fightingCount) return;
    ++fightingAnimCount;
    PlayAll(attack, false);
    TaskUtil::Delay(
        *this,
        [this] {
            // Tested again because the hero may fall during the delay, after the swing has begun.
            if (!HeroHasFallen()) ActorSounds::EnemyWeapon(weaponType);
        },
        kSwingSoundDelay);
}

void Enemy::Moving() {
    PlayAll("red_move", true);
}

void Enemy::DoLose() {
    // A second call must not play the boss's fall again.
    if (isLose) return;
    isLose = true;
    HideHealthText();
    for (SkeletonView* figure : listenemiesObj) figure->gameObject().SetActive(false);
    HideDangerZone();
    if (typeid(*this) == typeid(Boss)) ActorSounds::BossFalls();
}

void Enemy::DoIdle() {
    PlayAll(IdleAnimation(), true);
}

void Enemy::DoWin() {
    if (isWin) return;
    // isWin is already set here, so an ally counts as having won although its label and animation
    // stay as they were.
    isWin = true;
    // An ally has no victory pose.
    if (weaponType == WeaponType::NoneWeapon) return;
    RestoreLabel();
    PlayAll(VictoryAnimation(weaponType), true);
}

void Enemy::RestoreLabel() {
    if (healthText) healthText->transform().SetLocalPosition(originalLocalPos);
}

void Enemy::HideDangerZone() {
    if (hasDangerZone && dangerZone) dangerZone->SetActive(false);
}

void Enemy::PlayAll(const char* animation, bool loop) {
    for (SkeletonView* figure : listenemiesObj) figure->SetAnimation(0, animation, loop);
}

void Enemy::SubscribeFirstFigure(std::function<void(const platform::TrackEntry&)> handler) {
    if (listenemiesObj.empty()) return;
    SkeletonView* first = listenemiesObj.front();
    // The subscription is keyed by this enemy, so a new fight replaces its handler instead of
    // adding a second one.
    first->UnsubscribeComplete(this);
    first->SubscribeComplete(this, std::move(handler));
}

platform::Sequence Enemy::IEIsometric() {
    while (true) {
        // Unlike the hero's, the enemies' depth is flattened to 0 before the screen height is
        // taken.
        DepthOrder::Sort(listCanvas, true);
        co_await platform::WaitForSeconds(DepthOrder::kRefreshSeconds);
    }
}
