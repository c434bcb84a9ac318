#pragma once

#include <functional>
#include <vector>

#include "board/Attackable.h"
#include "board/WeaponType.h"
#include "platform/Vector3.h"
#include "platform/sequence/Sequence.h"

class Charactor;
class Hole;
class Level;
namespace platform {
class Canvas;
class GameObject;
class SkeletonView;
class Text;
class Transform;
struct TrackEntry;
}  // namespace platform

// Every occupant the hero fights or merges with: armed enemies, unarmed allies (NoneWeapon)
// and, through subclasses, the boss, the wolf and the princess. Like the hero it is a group of
// figures with one weapon and one power number on a label. An enemy may watch a danger zone,
// a closed outline around it: when the hero's body crosses it, the enemy comes out and
// attacks him through the level.
//
// Lifecycle: Start calls OnStart (remember the label's place and the neutral facing, write
// the label, start the danger-zone watch and the depth sorting); Update calls OnUpdate (the
// outline test). Beaten enemies are only deactivated; DoWin and DoLose each act once.
class Enemy : public Attackable {
  public:
    // --- filled by the level template ---
    WeaponType weaponType = WeaponType::Sword;  // NoneWeapon: an ally that joins the hero
    int health = 0;                             // through Health()/SetHealth(); never negative
    std::vector<platform::SkeletonView*> listenemiesObj;
    std::vector<platform::Canvas*> listCanvas;
    platform::Text* healthText = nullptr;
    bool hasDangerZone = false;
    platform::GameObject* dangerZone = nullptr;  // the visible marker; turns while watching
    bool isCollision = false;                    // the danger zone has caught the hero
    // Corners of the danger outline, in order; the last joins the first.
    std::vector<platform::Transform*> listDangerRaycastPoints;
    int playerLayer = -1;  // physics layers the outline test hits (all by default)

    // --- run time ---
    platform::Vector3 originalLocalPos{};           // the label's local position at Start
    platform::Vector3 originalLocalScale{1, 1, 1};  // the first figure's, at Start
    bool isWin = false;
    platform::SequenceHandle coUpdateDangerZone;
    int fightingAnimCount = 0;
    int fightingCount = 0;
    bool isLose = false;

    int Health() const { return health; }
    // Stores max(0, value) and refreshes the label.
    void SetHealth(int value);
    void UpdateHealth();

    virtual void OnUpdate();
    virtual void OnStart();
    void Fighting(int fightingCount) override;
    virtual void Moving();
    void DoLose() override;
    virtual void DoIdle();
    virtual void DoWin();

    void StopDangerZone();
    void Show();
    // true: face left (the way enemies are drawn); false: face right.
    void ChangeDirection(bool isLeft);
    void HideHealthText();
    void OnAnimationComplete(const platform::TrackEntry& entry);

    // The attack and victory animations of a plain enemy with this weapon.
    static const char* AttackAnimation(WeaponType weapon);
    static const char* VictoryAnimation(WeaponType weapon);

    static constexpr float kSwingSoundDelay = 0.35f;
    static constexpr float kDangerZoneTurnSpeed = 30;  // degrees per second

  protected:
    void Start() override { OnStart(); }
    void Update() override { OnUpdate(); }

    // The idle animation by exact kind: "idle" for the boss and the wolf, else "red_idle".
    const char* IdleAnimation() const;
    // Whether the danger-zone watch still has reason to run: play goes on, the level is
    // neither won nor lost and the zone has caught nobody yet.
    bool WatchGoesOn() const;
    // Walks the closed outline; the hole the hero is heading for when a segment crosses him
    // on his way to some other enemy, else null.
    Hole* OutlineCatchesHero() const;
    void PlayAll(const char* animation, bool loop);
    // Subscribes `handler` on the first figure, replacing this enemy's earlier subscription.
    void SubscribeFirstFigure(std::function<void(const platform::TrackEntry&)> handler);
    void RestoreLabel();
    void HideDangerZone();
    // The level this enemy stands in and its hero, or null outside any level.
    Level* OwnLevel() const;
    Charactor* Hero() const;
    bool HeroHasFallen() const;

  private:
    platform::Sequence IEUpdateDangerZone();
    platform::Sequence IEIsometric();
};
