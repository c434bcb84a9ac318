#include "levels/PlayPosition.h"

#include <sstream>

#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "levels/Level1_1.h"
#include "platform/scene/GameObject.h"

std::string PlayPosition::KeyOf(const Level& level) {
    std::ostringstream key;
    if (const Charactor* hero = level.charactor) {
        key << hero->Health() << '/' << hero->totalCharactor << '/'
            << (hero->hole ? hero->hole->gameObject().name() : std::string()) << '/'
            << static_cast<int>(hero->weaponType);
    }
    key << '|';
    for (const Hole* hole : level.listHoles)
        if (const auto* enemy = hole ? dynamic_cast<const Enemy*>(hole->enemyAttackable) : nullptr)
            key << enemy->Health() << (enemy->isWin ? 'w' : '-') << (enemy->isLose ? 'l' : '-')
                << ',';
    key << '|';
    for (const Hole* hole : level.listHoles)
        if (hole && hole->passing) key << hole->gameObject().name() << ',';
    return key.str();
}

bool PlayPosition::IsIdle(const Level& level) {
    if (level.isWin || level.isLose) return false;
    // A tap-to-move walk that meets nobody leaves `moving` set until a later fight; its own
    // flag tells when it has run out of route. The one-tap level's walk is `moving` itself.
    const auto* walker = dynamic_cast<const Level1_1*>(&level);
    const bool walking = walker ? !walker->compleleMoving : level.moving;
    // A counter-attack that waits for the hero's next encounter while his walk is over and
    // `moving` is still set goes on only after another tap: waiting longer changes nothing.
    const bool attackWaitsForTap = level.enemyAttackWaiting && level.moving;
    return !walking && !level.fighting && (!level.enemyAttack || attackWaitsForTap);
}
