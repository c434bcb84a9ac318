/*
 * Ties the level's pieces together while it runs: it starts the fight, trap and counterattack
 * sequences, settles lost fights, moves labels and the focus marker, and turns routes into points
 * for the way line. Flashes and the counterattack keep a handle, so that a new run replaces the
 * one before it. Trap checks and way lines leave their results in fields of the level. The
 * effects, graph and focus marker may be absent, and the code then skips them or falls back.
 */
#include "board/Level.h"

#include <typeinfo>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "board/CounterAttack.h"
#include "board/FightSequence.h"
#include "board/Graph.h"
#include "board/Hole.h"
#include "board/Path.h"
#include "core/TaskUtil.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "specials/Trap.h"

using platform::Vector3;

namespace {

Vector3 PositionOf(const platform::Component* component) {
    return component->transform().position();
}

}  // namespace

Level* Level::Of(const platform::Component& piece) {
    return piece.gameObject().GetComponentInParent<Level>();
}

// Needs a hero, whose health the sequence reads as it begins. No handle is kept, so this level
// cannot stop the count through one.
void Level::AttackHealth(const FightRule::Fight& fight, Enemy* enemy) {
    StartSequence(FightSequence::IEAttackHealth(*this, fight, enemy));
}

// Call only for a fight the hero lost: the enemy's fate rests on bothFall alone. At 6 against 6
// both fall; at 6 against 8 the enemy celebrates.
void Level::EndLostFight(const FightRule::Fight& fight, Enemy& enemy) {
    isLose = true;
    fighting = false;
    if (charactor) charactor->DoLose();
    if (fight.bothFall)
        enemy.DoLose();
    else
        enemy.DoWin();
}

void Level::AnimFighting(std::vector<platform::SkeletonView*> listEnemySkeleton, int fightingCount,
                         bool charactorAttack) {
    // Stopping the earlier run keeps leftover flashes of one fight from mixing with those of the
    // next.
    if (coFightingAnim) StopSequence(coFightingAnim);
    coFightingAnim = StartSequence(FightSequence::IEFightingAnim(
        *this, std::move(listEnemySkeleton), fightingCount, charactorAttack));
}

void Level::AnimFightingTrap() {
    if (coFightingAnimWithTrap) StopSequence(coFightingAnimWithTrap);
    coFightingAnimWithTrap = StartSequence(FightSequence::IEFightingAnimTrap(*this));
}

// Sends the enemy along the graph's route, or straight to the target when the level has no graph.
// Both holes must be given: their positions are read at once, and the route search throws on a
// missing one.
void Level::EnemyAttackPlayer(Enemy* enemy, Hole* startHole, Hole* targetHole) {
    enemyAttack = true;
    enemyAttackWaiting = false;  // a new attack replaces one that may have been waiting
    enemy->DoIdle();
    const Vector3 start = PositionOf(startHole);
    const Vector3 target = PositionOf(targetHole);
    // True when the target lies to the left or at the same x, so a purely vertical attack turns
    // the enemy the same way as a leftward one.
    enemy->ChangeDirection(!(target.x > start.x));

    std::vector<Vector3> path;
    if (!graph) {
        path = CounterAttack::StraightPath(PositionOf(enemy), start, target);
    } else {
        Dijkstras::Path route = graph->GetShortestPath(startHole, targetHole);
        std::vector<Vector3> holes;
        // Starts at 1 because the enemy's own position stands in for the start hole. A target with
        // no route comes back as a single node and leaves this list empty.
        for (size_t j = 1; j < route.m_Nodes.size(); ++j) {
            platform::Log::Info(route.m_Nodes[j]->gameObject().name());
            holes.push_back(PositionOf(route.m_Nodes[j]));
        }
        path = CounterAttack::RoutePath(PositionOf(enemy), holes);
    }
    // Measured here because the path is moved into the sequence below and cannot be read
    // afterwards.
    const float distance = CounterAttack::PathLength(path);

    // Two attack sequences must not run side by side, so the old one ends before its handle is
    // overwritten.
    if (coEnemyAttackPlayer) {
        StopSequence(coEnemyAttackPlayer);
        coEnemyAttackPlayer = {};
    }
    coEnemyAttackPlayer =
        StartSequence(CounterAttack::IEEnemyAttackPlayer(*this, enemy, std::move(path), distance));
}

void Level::StopEnemyAttack(Enemy* enemy, Hole* /*targetHole*/) {
    // Without a running attack nothing happens, so the enemy does not celebrate twice when this is
    // called again.
    if (!coEnemyAttackPlayer || !scene().sequences().IsRunning(coEnemyAttackPlayer)) return;
    StopSequence(coEnemyAttackPlayer);
    coEnemyAttackPlayer = {};
    enemy->DoWin();
    platform::Log::Info("Stop");
}

void Level::PlaceFocusAnim(Hole* endHole) {
    if (!focusSkeleton) return;
    focusSkeleton->gameObject().SetActive(true);
    focusSkeleton->transform().SetPosition(PositionOf(endHole));
}

void Level::HideFocusAnim() {
    if (focusSkeleton) focusSkeleton->gameObject().SetActive(false);
}

// Returns the first match in list order. A null enemy matches the first hole without an occupant.
Hole* Level::GetHole(const Enemy* enemy) const {
    for (Hole* hole : listHoles)
        if (hole->enemyAttackable == enemy) return hole;
    return nullptr;
}

// A trap or an empty hole fails the cast and leaves both labels alone. With both labels at x = 2,
// the hero's slides to 1.5 and the enemy's jumps to 2.5.
void Level::PlaceHealthText(Hole* endHole) {
    auto* enemy = dynamic_cast<Enemy*>(endHole->enemyAttackable);
    if (!enemy || !enemy->healthText || !charactor || !charactor->healthText) return;
    platform::Transform& enemyLabel = enemy->healthText->transform();
    platform::Transform& heroLabel = charactor->healthText->transform();
    const Vector3 e = enemyLabel.position();
    const Vector3 h = heroLabel.position();
    // The two numbers stand apart, side by side, at the enemy label's height.
    platform::Tweens::Move(heroLabel, {h.x - 0.5f, e.y, h.z}, 0.2f);
    enemyLabel.SetPosition({e.x + 0.5f, e.y, e.z});
}

// Records the first trap, in the order the cast returns them, that has not been sprung. When there
// is none, the trap fields keep their earlier values, so a caller must not read them as reset.
void Level::CheckCollisionWithTrap(Hole* endHole) {
    const Vector3 from = PositionOf(charactor);
    const Vector3 to = PositionOf(endHole);
    auto& physics = platform::Engine::Current().Get<platform::Physics2D>();
    for (const platform::RaycastHit2D& hit : physics.LinecastAll(from, to)) {
        Trap* trap = hit.collider->gameObject().GetComponent<Trap>();
        if (!trap || trap->isCollision) continue;
        isCollisionWithTrap = true;
        trapHitPoint = {hit.point.x, hit.point.y, 0};
        targetTrap = trap;
        return;
    }
}

// Each stretch adds 40 points and each hole between two stretches is added once more, so a route
// of three holes gives 81. A route of fewer than two holes hands the effects an empty line.
void Level::PlaceWayLine(const Dijkstras::Path& movingPath) {
    wayPoints.clear();
    const auto& holes = movingPath.m_Nodes;
    for (size_t i = 1; i < holes.size(); ++i) {
        // The first stretch leaves from where the hero actually stands, which need not be the
        // position of his hole.
        Vector3 from = i == 1 ? PositionOf(charactor) : PositionOf(holes[i - 1]);
        from.z = 0;
        if (i > 1) wayPoints.push_back(from);
        AppendWayStretch(wayPoints, from, PositionOf(holes[i]));
    }
    if (effects) effects->PlaceWayLine(wayPoints);
}

void Level::PlaceWayLine(Vector3 startPos, Vector3 endPos) {
    wayPoints.clear();
    AppendWayStretch(wayPoints, startPos, endPos);
    if (effects) effects->PlaceWayLine(wayPoints);
}

// Picks by list order, not by distance. An occupied hole already marked as passing is skipped.
Hole* Level::GetBossAttackHole(const std::vector<Hole*>& holes) const {
    for (Hole* hole : holes)
        if (!hole->passing && hole->enemyAttackable) return hole;
    return nullptr;
}

void Level::ReportWin() {
    if (effects) effects->DoWin();
}

void Level::ReportLoss() {
    if (effects) effects->DoLose();
}

// Who is active is tested when the delay ends, so an enemy switched off in the meantime stays
// still.
void Level::AllEnemyWinAnim() {
    TaskUtil::Delay(
        *this,
        [this] {
            // The princess is not rescued by the hero's fall: her celebration is the rescue.
            for (Enemy* enemy : listEnemies)
                if (enemy->gameObject().activeInHierarchy() && typeid(*enemy) != typeid(Princess))
                    enemy->DoWin();
        },
        0.1f);
}

void Level::AllEnemyLoseAnim() {
    for (Enemy* enemy : listEnemies) {
        if (!enemy->gameObject().activeInHierarchy()) continue;
        const std::type_info& kind = typeid(*enemy);
        // typeid compares the exact class, so a class derived from Boss or Wolf would not be
        // skipped here.
        if (kind == typeid(Boss) || kind == typeid(Wolf)) continue;
        const char* victory =
            enemy->weaponType == WeaponType::Archery ? "blue_victorry" : "blue_victory";
        for (platform::SkeletonView* figure : enemy->listenemiesObj)
            figure->SetAnimation(0, victory, true);
    }
}

void Level::HideHealthText() {
    for (Enemy* enemy : listEnemies) enemy->HideHealthText();
    if (charactor) charactor->HideHealthText();
}

void Level::AppendWayStretch(std::vector<Vector3>& points, Vector3 from, Vector3 to) {
    from.z = 0;
    to.z = 0;
    // The steps run from 0.025 to 0.975; the end is then added as given, so that rounding cannot
    // leave the line short of it.
    for (int k = 1; k <= 39; ++k) points.push_back(TaskUtil::LerpByDistance(from, to, k * 0.025f));
    points.push_back(to);
}
