#include "board/Hole.h"

#include <string>

#include "actors/Charactor.h"
#include "audio/SoundManager.h"
#include "board/Attackable.h"
#include "board/HolePlacement.h"
#include "board/HoleSlot.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/tween/Tweens.h"

void Hole::Place(const std::vector<platform::GameObject*>& listObj, bool animationMoving) {
    totalObj = static_cast<int>(listObj.size());
    HideFocusMarker();
    const auto slots = HolePlacement::GeneralSlots(totalObj);
    if (slots.empty()) {
        platform::Log::Error("Full hole slot");
        return;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const HoleSlot* slot = SlotAt(slots[i]);
        if (!slot || !listObj[i]) continue;
        const platform::Vector3 target = slot->transform().position();
        if (animationMoving)
            MoveFigure(listObj[i]->transform(), target);
        else
            listObj[i]->transform().SetPosition(target);
    }
}

void Hole::Place(const std::vector<platform::SkeletonView*>& listCharactorObj,
                 const std::vector<platform::SkeletonView*>& listEnemiesObj) {
    HideFocusMarker();
    if (placeWhenAttack) Place(listEnemiesObj, false);
    // The hero arrives a moment after the occupant has taken its stance. The delay belongs to
    // this hole, so it never fires once the level is gone.
    TaskUtil::Delay(
        *this,
        [this, heroes = listCharactorObj] {
            StopWalkingSound();
            Place(heroes, true);
        },
        kPlaceMoveTime);
}

void Hole::Place(const std::vector<platform::SkeletonView*>& objs, bool isPlaceCharactor) {
    const auto slots = HolePlacement::FightSlots(static_cast<int>(objs.size()), isPlaceCharactor);
    for (size_t i = 0; i < slots.size(); ++i) {
        const HoleSlot* slot = SlotAt(slots[i]);
        if (!slot || !objs[i]) continue;
        MoveFigure(objs[i]->transform(), slot->transform().position());
    }
}

void Hole::Fighting(int fightingCount) {
    passing = true;
    if (enemyAttackable) enemyAttackable->Fighting(fightingCount);
}

void Hole::DoLose(bool placeCharactorToHole) {
    // Only an enemy has a fall to play; a trap answers with the occupant base, which does
    // nothing.
    if (enemyAttackable) enemyAttackable->DoLose();
    passing = true;
    if (placeCharactorToHole && Level::Of(*this)) Place(HeroFigureObjects(), true);
}

// A slot the level file did not give cannot receive a figure: the figure stays where it is,
// and the file is blamed, rather than reading past the end of the list.
const HoleSlot* Hole::SlotAt(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < listSlot.size() && listSlot[index])
        return listSlot[index];
    platform::Log::Error("Hole '" + gameObject().name() + "' has no slot " + std::to_string(index));
    return nullptr;
}

void Hole::MoveFigure(platform::Transform& figure, const platform::Vector3& target) {
    platform::Tweens::Move(figure, target, kPlaceMoveTime);
}

// Figures arriving in a hole mean the tap that sent them is settled.
void Hole::HideFocusMarker() {
    if (Level* level = Level::Of(*this)) level->HideFocusAnim();
}

void Hole::StopWalkingSound() {
    if (SoundManager::instance) SoundManager::instance->StopMoving();
}

std::vector<platform::GameObject*> Hole::HeroFigureObjects() const {
    std::vector<platform::GameObject*> objects;
    Level* level = Level::Of(*this);
    if (!level || !level->charactor) return objects;
    for (platform::SkeletonView* figure : level->charactor->listCharactorObj)
        if (figure) objects.push_back(&figure->gameObject());
    return objects;
}
