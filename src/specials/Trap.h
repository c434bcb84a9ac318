#pragma once

#include <string>

#include "board/Attackable.h"
#include "board/TrapType.h"

namespace platform {
class SkeletonView;
}

// A board piece that takes a share of the hero's power instead of fighting him: it either
// occupies a hole or lies across a passage, where the level finds it with a line cast. The
// trap knows its kind, how much it takes and how it strikes; the level decides when it is met.
//
// Two states: armed (isCollision false, collider on) and triggered. A punji stick or a stone
// that strikes switches its collider off 1.734 s later for good; only the level re-arms a
// water hole.
class Trap : public Attackable {
  public:
    TrapType type = TrapType::PunjiStick;
    platform::SkeletonView* avatarSkeleton = nullptr;
    std::string idleAnim;
    std::string attackAnim;
    std::string dieAnim;
    bool isCollision = false;

    // The power the hero loses to this trap at power charactorHealth. A water hole plays its
    // sound on every call, whether or not the caller applies the loss. Changes no field.
    int AttackHealth(int charactorHealth);
    // The trap strikes; it is triggered afterwards whatever its kind.
    void Attack();

    // The loss for a kind at a power, in single precision and rounded up: a quarter for a
    // punji stick, a half for a water hole, 35 % for a stone, nothing for the rest.
    static int Damage(TrapType type, int charactorHealth);

    static constexpr float kColliderOffDelay = 1.734f;  // two swings of 0.867 s
};
