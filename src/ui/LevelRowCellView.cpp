/*
 * Draws one button of the level select and starts its level when pressed. SetData receives the
 * number for the slot, LookOf weighs it against the stored progress, and ShowLook turns the result
 * into a background, one mark and a button that reacts or not. The number is kept in ID, which the
 * click handler reads later, so a press loads the level the slot was last filled with.
 */
#include "ui/LevelRowCellView.h"

#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GamePlay.h"
#include "ui/ListLevel.h"
#include "ui/UIController.h"

namespace {
void Show(platform::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

// With biggest 10, level 9 is Passed, 10 is Current and 11 is Locked. The last level has no
// successor to unlock, so winAll decides it: with biggest equal to total, that level is Passed
// only once winAll is set.
LevelRowCellView::Look LevelRowCellView::LookOf(int id, int biggest, bool winAll) {
    const int total = SectionSettings::TotalLevel;
    if (id < biggest || (id == biggest && biggest == total && winAll)) return Look::Passed;
    if (id > biggest) return Look::Locked;
    return Look::Current;
}

void LevelRowCellView::SetData(std::optional<int> id) {
    Show(container, id.has_value());
    // An empty slot keeps its former ID and look; only the container is hidden.
    if (!id) return;
    ID = *id;
    if (itemLevelIdText) itemLevelIdText->SetText(std::to_string(ID));
    ShowLook(LookOf(ID, SectionSettings::BiggestPlayLevel(), SectionSettings::IsWinAll()));
}

void LevelRowCellView::ShowLook(Look look) {
    look_ = look;
    if (bgImage)
        bgImage->SetSprite(look == Look::Passed   ? spritePass
                           : look == Look::Locked ? spriteNotPass
                                                  : SpriteProcessing);
    Show(doneObj, look == Look::Passed);
    Show(lockObj, look == Look::Locked);
    Show(playingObj, look == Look::Current);
    if (button) button->interactable = look != Look::Locked;
}

void LevelRowCellView::OnLevelButtonClick() {
    GameController* game = GameController::instance;
    if (!game) return;
    game->currentState = GameController::State::Play;
    game->LoadLevel(ID);
    UIController* ui = UIController::instance;
    if (ui && ui->listLevel) ui->listLevel->OnClose();
    if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
}

void LevelRowCellView::SoundLevelClick() {
    if (SoundManager::instance)
        SoundManager::instance->PlayAudioClip(SoundManager::instance->choiceLevelButton);
}
