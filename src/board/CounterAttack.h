#pragma once

#include <vector>

#include "platform/Vector3.h"
#include "platform/sequence/Sequence.h"

class Level;
class Enemy;

// An enemy that comes out of its hole to attack the hero: the path it walks, how far along
// the last stretch it stops, and the timed sequence that walks it, waits for the hero to
// stand still, fights and settles the outcome.
class CounterAttack {
  public:
    static constexpr float kSpeed = 3.5f;      // world units per second
    static constexpr double kFirstWait = 0.5;  // before the enemy sets off
    static constexpr double kAfterEnemyFall = 0.25;
    static constexpr double kHeroFallToLose = 0.5;  // from the hero's fall to the lose call
    static constexpr float kSteepAngle = 20.f;      // degrees from the positive x axis

    // The enemy stops 80 % of the way along a stretch whose direction is more than 20 degrees
    // off the positive x axis (flat left counts as 180), else half way.
    static float StopFraction(platform::Vector3 from, platform::Vector3 to);

    // Path without a graph: the enemy's position, then the stop point between its hole and
    // the target hole.
    static std::vector<platform::Vector3> StraightPath(platform::Vector3 enemyPosition,
                                                       platform::Vector3 startHole,
                                                       platform::Vector3 targetHole);
    // Path along a route (the holes after the enemy's own, in walking order): the enemy's
    // position, every hole but the last, then the stop point on the last stretch. When the
    // target is the next hole the enemy walks right onto it; an empty route leaves only the
    // enemy's position.
    static std::vector<platform::Vector3> RoutePath(platform::Vector3 enemyPosition,
                                                    const std::vector<platform::Vector3>& route);

    // Length of the path in x and y.
    static float PathLength(const std::vector<platform::Vector3>& points);

    static platform::Sequence IEEnemyAttackPlayer(Level& level, Enemy* enemy,
                                                  std::vector<platform::Vector3> pathPoints,
                                                  float distance);
};
