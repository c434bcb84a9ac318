#include "specials/Dark.h"

#include <cstdint>

#include "board/Level.h"
#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/TaskUtil.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "specials/EnemyDarkIcon.h"

void Dark::Start() {
    HoleEventDispacher::AddListener(EventName::OnMoveToHole,
                                    Callback<Hole*>(this, &Dark::OnMoveToHole));
    EventDispacher<>::AddListener(EventName::DoWin, Callback<>(this, &Dark::DoWin));
    // The level settles for a moment before the darkness closes in.
    TaskUtil::Delay(
        *this,
        [this] {
            TaskUtil::Delay(
                *this, [this] { ShowDark(); }, kSecondDelay);
        },
        kFirstDelay);
}

void Dark::OnDestroy() {
    HoleEventDispacher::RemoveListener(EventName::OnMoveToHole,
                                       Callback<Hole*>(this, &Dark::OnMoveToHole));
    EventDispacher<>::RemoveListener(EventName::DoWin, Callback<>(this, &Dark::DoWin));
}

void Dark::OnMoveToHole(Hole* hole) {
    for (EnemyDarkIcon* icon : enemyIcons) {
        if (icon && icon->hole == hole) {
            icon->Hide();
            return;
        }
    }
}

void Dark::DoWin() {
    HideDark();
}

void Dark::ShowDark() {
    if (!circle) {
        // A cover without a window still has to let the level start.
        TaskUtil::Delay(
            *this, [this] { ShowIconsAndPlay(); }, kSizeTime + kIconDelay);
        return;
    }
    // The window need not sit under this object, so its tween may outlive the dark: the
    // completion makes sure the dark is still there before it schedules the icons.
    const uint64_t self = gameObject().id();
    platform::UITweens::Size(*circle, kClosedSize, kSizeTime).OnComplete([this, self] {
        if (!platform::Engine::Current().scene().IsAlive(self)) return;
        TaskUtil::Delay(
            *this, [this] { ShowIconsAndPlay(); }, kIconDelay);
    });
}

void Dark::ShowIconsAndPlay() {
    for (EnemyDarkIcon* icon : enemyIcons)
        if (icon) icon->Show();
    if (Level* level = Level::Of(*this)) level->readyPlay = true;
}

void Dark::HideDark() {
    if (!circle) return;
    platform::Tweens::Kill(*circle);
    platform::UITweens::Size(*circle, kOpenSize, kSizeTime);
}
