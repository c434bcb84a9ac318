#include "ui/LevelHint.h"

#include "board/Hole.h"
#include "board/Level.h"
#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "flow/GameController.h"
#include "levels/PlayPosition.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePlay.h"
#include "ui/HintPopup.h"
#include "ui/UIController.h"

namespace {
Level* LiveLevel() {
    GameController* game = GameController::instance;
    return game ? game->currentLevel : nullptr;
}
}  // namespace

void LevelHint::Start() {
    EventDispacher<>::AddListener(EventName::OnTap, Callback<>(this, &LevelHint::OnTap));
}

void LevelHint::OnDestroy() {
    EventDispacher<>::RemoveListener(EventName::OnTap, Callback<>(this, &LevelHint::OnTap));
}

void LevelHint::Update() {
    // The hand belongs to the level it was shown on: a replay or another level takes it away.
    if (hand && hand->activeSelf() && LiveLevel() != handLevel_) HideHand();
    if (hand && hand->activeSelf()) FollowHole();
}

float LevelHint::CanvasScale() const {
    return handScaler ? handScaler->scaleFactor() : 1.f;
}

platform::Vector3 LevelHint::CanvasPointOf(const platform::Vector3& world) const {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return world;
    const platform::Vector2 screen = platform::Engine::Current().Get<platform::Screen>().size();
    const float scale = CanvasScale();
    const platform::Vector3 at = camera->WorldToScreenPoint(world);
    return {(at.x - screen.x / 2) / scale, (at.y - screen.y / 2) / scale, 0};
}

// The board's camera is fitted to the board after a load and to the screen's shape, so the
// hand is placed anew every frame it shows, and sized as the board is.
void LevelHint::FollowHole() {
    if (!handPlace) return;
    const platform::Vector3 at = CanvasPointOf(pointedAt_);
    if (auto* rect = handPlace->gameObject().GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition({at.x, at.y});
    else
        handPlace->SetLocalPosition(at);
    const platform::Camera* camera = platform::Camera::main();
    const float size = camera ? camera->pixelsPerUnit() / CanvasScale() / kHandPixelsPerUnit : 1.f;
    handPlace->SetLocalScale({size, size, 1});
}

HintBook::Answer LevelHint::Ask() const {
    const Level* level = LiveLevel();
    const GameController* game = GameController::instance;
    if (!level || !game) return {};
    return book.Lookup("Level" + std::to_string(game->currentLevelID), PlayPosition::KeyOf(*level));
}

void LevelHint::OnClickHint() {
    // Read when first asked: a game that never asks (the level checker's thousands of
    // replays) never pays for it.
    if (!bookRead_ && book.levels.empty()) book = HintBook::Read(HintBook::ShippedFile());
    bookRead_ = true;
    GameController* game = GameController::instance;
    Level* level = LiveLevel();
    if (!game || !level || game->currentState != GameController::State::Play) return;
    StopSequence(answering_);
    answering_ = StartSequence(IEAnswer(level));
}

platform::Sequence LevelHint::IEAnswer(const Level* level) {
    auto settled = [level] {
        const Level* live = LiveLevel();
        return live == level && PlayPosition::IsIdle(*live);
    };
    auto gone = [level] {
        const Level* live = LiveLevel();
        return live != level || live->isWin || live->isLose;
    };
    // A hint is for a position the player can tap on: the walk or fight ends first, and what
    // follows an encounter by a moment (a teleport's jump) belongs to the position too.
    do {
        co_await platform::WaitUntil([&] { return settled() || gone(); });
        if (gone()) co_return;
        co_await platform::WaitForSeconds(kSettleTime);
        if (gone()) co_return;
    } while (!settled());
    Answer(*level);
}

void LevelHint::Answer(const Level& level) {
    const HintBook::Answer answer = Ask();
    HideHand();
    if (!hintPopup) return;
    switch (answer.kind) {
        case HintBook::Answer::Kind::Tap:
            hintPopup->OnOpen(kTapText);
            PointAt(level, answer.hole);
            break;
        case HintBook::Answer::Kind::Lost:
            hintPopup->OnOpen(kLostText);
            if (hintPopup->replayButton) hintPopup->replayButton->SetActive(true);
            break;
        case HintBook::Answer::Kind::Unknown:
            hintPopup->OnOpen(kUnknownText);
            if (hintPopup->replayButton) hintPopup->replayButton->SetActive(true);
            break;
    }
}

void LevelHint::PointAt(const Level& level, const std::string& holeId) {
    if (!hand) return;
    for (const Hole* hole : level.listHoles) {
        if (!hole || hole->gameObject().name() != holeId) continue;
        pointedAt_ = hole->transform().position() + handOffset;
        FollowHole();
        hand->SetActive(true);
        handLevel_ = &level;
        pointedHole_ = holeId;
        if (hintPopup) hintPopup->StandClearOf(CanvasPointOf(hole->transform().position()).y);
        return;
    }
}

void LevelHint::HideHand() {
    if (hand) hand->SetActive(false);
    handLevel_ = nullptr;
    pointedHole_.clear();
}

void LevelHint::OnTap() {
    HideHand();
}

void LevelHint::OnClickClose() {
    if (hintPopup) hintPopup->OnClose();
}

void LevelHint::OnClickReplay() {
    if (hintPopup) hintPopup->OnClose();
    GameController* game = GameController::instance;
    if (!game) return;
    game->LoadLevel(game->currentLevelID);
    UIController* ui = UIController::instance;
    if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
}
