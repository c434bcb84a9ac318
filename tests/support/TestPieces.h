#pragma once

// Pieces of a test board, shared by the test programs that build boards in code.
#include <memory>
#include <string>

#include "actors/Charactor.h"
#include "board/Hole.h"
#include "board/TrapType.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/Text.h"
#include "specials/Trap.h"

namespace testsupport {

// A hero tagged "Player" under `level`: three figures on `rig` (the first in the group), the
// power label one unit above them, `health` power and `figures` figures counted.
inline Charactor& AddTestHero(platform::Transform& level,
                              const std::shared_ptr<const platform::SkeletonData>& rig, int health,
                              int figures) {
    platform::Scene& scene = level.gameObject().scene();
    platform::GameObject& heroObject = scene.CreateObject("Charactor", &level);
    heroObject.SetTag("Player");
    Charactor& hero = heroObject.AddComponent<Charactor>();
    hero.health = health;
    hero.totalCharactor = figures;
    auto figure = [&](const std::string& name) -> platform::SkeletonView& {
        return scene.CreateObject(name, &heroObject.transform())
            .AddComponent<platform::SkeletonView>(rig);
    };
    hero.charactor1 = &figure("c1");
    hero.charactor2 = &figure("c2");
    hero.charactor3 = &figure("c3");
    hero.listCharactorObj = {hero.charactor1};
    hero.healthText =
        &scene.CreateObject("heroHealth", &heroObject.transform()).AddComponent<platform::Text>();
    hero.healthText->transform().SetLocalPosition({0, 1, 0});
    return hero;
}

// A trap under `level` at `position` with a box collider of `size`; the occupant of `hole`
// when one is given, else lying across a passage.
inline Trap& AddTestTrap(platform::Transform& level,
                         const std::shared_ptr<const platform::SkeletonData>& rig, TrapType type,
                         platform::Vector3 position, Hole* hole, platform::Vector2 size) {
    platform::Scene& scene = level.gameObject().scene();
    platform::GameObject& object = scene.CreateObject("trap", &level);
    object.transform().SetPosition(position);
    object.AddComponent<platform::BoxCollider2D>(size);
    Trap& trap = object.AddComponent<Trap>();
    trap.type = type;
    trap.avatarSkeleton = &scene.CreateObject("trap-avatar", &object.transform())
                               .AddComponent<platform::SkeletonView>(rig);
    trap.attackAnim = "trap_attack";
    if (hole) hole->enemyAttackable = &trap;
    return trap;
}

}  // namespace testsupport
