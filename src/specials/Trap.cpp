/*
 * Works out what a trap costs the hero and plays its strike. The loss depends only on kind and
 * power, so it can be asked for without a Trap object.
 */
#include "specials/Trap.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/TaskUtil.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"

int Trap::Damage(TrapType type, int charactorHealth) {
    const float h = static_cast<float>(charactorHealth);
    switch (type) {
        case TrapType::PunjiStick:
            // At power 10 this is 250 / 100 = 2.5, rounded up to 3; even power 1 loses 1.
            return static_cast<int>(std::ceil(h * 25.f / 100.f));
        case TrapType::WaterHole:
            return static_cast<int>(std::ceil(h * 0.5f));
        case TrapType::Stone:
            return static_cast<int>(std::ceil(h * 35.f / 100.f));
        case TrapType::Wolf:
        case TrapType::PricklySphere:
        case TrapType::Wall:
        case TrapType::Teleport:
            return 0;
    }
    return 0;
}

int Trap::AttackHealth(int charactorHealth) {
    if (type == TrapType::WaterHole && SoundManager::instance)
        SoundManager::instance->PlayAudioClipCharactor(SoundManager::instance->hotWater);
    return Damage(type, charactorHealth);
}

void Trap::Attack() {
    if (type == TrapType::PunjiStick || type == TrapType::Stone) {
        if (avatarSkeleton) avatarSkeleton->SetAnimation(0, attackAnim, false);
        // isCollision is set below without waiting for this, so for 1.734 s the trap is already
        // triggered while its colliders are still on.
        TaskUtil::Delay(
            *this,
            [this] {
                for (auto* collider : gameObject().GetComponents<platform::Collider2D>())
                    collider->enabled = false;
            },
            kColliderOffDelay);
    }
    isCollision = true;
}
