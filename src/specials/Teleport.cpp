#include "specials/Teleport.h"

#include <algorithm>

#include "actors/Charactor.h"
#include "board/Hole.h"
#include "board/Level.h"
#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/TaskUtil.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonView.h"
#include "specials/TeleportItem.h"

Teleport* Teleport::instance = nullptr;

Charactor* Teleport::Hero() const {
    Level* level = Level::Of(*this);
    return level ? level->charactor : nullptr;
}

void Teleport::Awake() {
    // The game controller builds the screenshot copy of a level right after the live one, and
    // the copy carries its own teleport: it must not take the post from the live level's,
    // whose holes are the ones the player walks. A teleport whose level is on its way out
    // (destroyed earlier in this frame) hands the post over.
    if (!instance || instance->gameObject().destroyed()) instance = this;
}

void Teleport::Start() {
    HoleEventDispacher::AddListener(EventName::OnMoveToHole,
                                    Callback<Hole*>(this, &Teleport::OnMoveToHole));
    HoleEventDispacher::AddListener(EventName::OnPassingHole,
                                    Callback<Hole*>(this, &Teleport::OnPassingHole));
}

void Teleport::OnDestroy() {
    HoleEventDispacher::RemoveListener(EventName::OnMoveToHole,
                                       Callback<Hole*>(this, &Teleport::OnMoveToHole));
    HoleEventDispacher::RemoveListener(EventName::OnPassingHole,
                                       Callback<Hole*>(this, &Teleport::OnPassingHole));
    // The level that owned the pairs is going; the next one must not reach them.
    if (instance == this) instance = nullptr;
}

TeleportItem* Teleport::FindPair(const Hole* hole) const {
    if (!hole) return nullptr;
    auto it = std::find_if(teleportItems.begin(), teleportItems.end(), [hole](TeleportItem* item) {
        return item && (item->hole1 == hole || item->hole2 == hole);
    });
    return it == teleportItems.end() ? nullptr : *it;
}

TeleportItem* Teleport::FindPairShownBy(const Hole* hole) const {
    if (!hole) return nullptr;
    auto it = std::find_if(teleportItems.begin(), teleportItems.end(),
                           [hole](TeleportItem* item) { return item && item->holeToShow == hole; });
    return it == teleportItems.end() ? nullptr : *it;
}

bool Teleport::CanTeleport(const Hole* hole) const {
    const TeleportItem* item = FindPair(hole);
    return item && !item->teleported;
}

void Teleport::OnMoveToHole(Hole* hole) {
    TeleportItem* item = FindPair(hole);
    if (item && !item->teleported) DoTeleport(item);
}

void Teleport::OnPassingHole(Hole* hole) {
    platform::Log::Info("Passing Hole");
    if (TeleportItem* item = FindPairShownBy(hole)) item->Show();
}

void Teleport::DoTeleport(TeleportItem* item) {
    if (!item) return;
    item->teleported = true;
    Charactor* hero = Hero();
    if (!hero) return;
    // The hero's recorded hole is still the one he is leaving on this step.
    Hole* target = hero->hole == item->hole1 ? item->hole1 : item->hole2;
    if (!target) return;
    TaskUtil::Delay(
        *this, [this, item, target] { ArriveAt(item, target); }, kTeleportDelay);
}

void Teleport::ArriveAt(TeleportItem* item, Hole* target) {
    Charactor* hero = Hero();
    if (!hero) return;
    hero->hole = target;
    hero->transform().SetPosition(target->transform().position());
    std::vector<platform::GameObject*> figures;
    figures.reserve(hero->listCharactorObj.size());
    for (platform::SkeletonView* figure : hero->listCharactorObj)
        if (figure) figures.push_back(&figure->gameObject());
    target->Place(figures, true);
    if (Level* level = Level::Of(*this)) level->fighting = false;
    hero->DoIdle();
    // Neither end of a used pair stops the hero or takes a tap again.
    if (item->hole1) item->hole1->passing = true;
    if (item->hole2) item->hole2->passing = true;
    TaskUtil::Delay(
        *this, [item] { item->Hide(); }, kPortalFadeDelay);
}
