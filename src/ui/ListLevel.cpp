/*
 * Feeds the recycling list with rows of level numbers and opens it at a useful row. The list calls
 * back for the row count, the row height and each filled row; the count and the filling rest on
 * _data and numberOfCellsPerRow. OnOpen shows the screen, makes sure the data is there, sizes and
 * reloads the list, then jumps to the row JumpFor picks. The jump comes last because the reload
 * starts the list at its top.
 */
#include "ui/ListLevel.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "ui/GamePlay.h"
#include "ui/LevelCellView.h"
#include "ui/UIController.h"

ListLevel* ListLevel::instance = nullptr;

void ListLevel::Awake() {
    instance = this;
}

// Both links are cut only if they still point here, so another screen that has taken over the
// instance or the list keeps it. A list left pointing here would go on asking a destroyed source
// for rows.
void ListLevel::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (scroller && scroller->dataSource() == this) scroller->SetDataSource(nullptr);
}

void ListLevel::Start() {
    EnsureLoaded();
}

void ListLevel::EnsureLoaded() {
    // Start and OnOpen both come through here, in either order; with a scroller wired, the second
    // finds the source set and the data filled, and leaves.
    if (scroller && scroller->dataSource() == this && !_data.empty()) return;
    if (scroller) scroller->SetDataSource(this);
    // The rows themselves wait for the first opening, which reloads the list anyway: a game
    // that never opens the level select (a replay of the level checker) builds none.
    FillData();
}

void ListLevel::FillData() {
    _data.clear();
    for (int id = 1; id <= SectionSettings::TotalLevel; ++id) _data.push_back({id});
}

void ListLevel::LoadData() {
    FillData();
    if (scroller) scroller->ReloadData(0);
}

int ListLevel::GetNumberOfCells(platform::RecyclingListView&) {
    const int n = std::max(1, numberOfCellsPerRow);
    // Rounds up so that a partly filled row counts: 65 levels in threes give 67 / 3 = 22 rows.
    return (static_cast<int>(_data.size()) + n - 1) / n;
}

float ListLevel::GetCellViewSize(platform::RecyclingListView&, int) {
    return kRowHeight;
}

platform::ListCellView* ListLevel::GetCellView(platform::RecyclingListView& list, int dataIndex,
                                               int) {
    if (!cellViewPrefab) return nullptr;
    auto* row = dynamic_cast<LevelCellView*>(list.GetCellView(cellViewPrefab));
    if (!row) return nullptr;
    const int n = numberOfCellsPerRow;
    row->gameObject().SetName("Cell " + std::to_string(dataIndex * n) + " to " +
                              std::to_string(dataIndex * n + n - 1));
    // Row 2 of three cells starts at entry 6, which is level 7. The row is filled on every
    // request, since the list may hand back one that showed other levels before.
    row->SetData(_data, dataIndex * n);
    return row;
}

int ListLevel::LastRow() const {
    return (SectionSettings::TotalLevel - 1) / std::max(1, numberOfCellsPerRow);
}

// firstOpen wins over scrollToFirst. With 65 levels in threes LastRow is 21: level 57 lies in row
// 18, three rows from the end, and is centred; level 58 lies in row 19, only two away, so the jump
// goes to row 21 at the bottom edge.
ListLevel::Jump ListLevel::JumpFor(bool scrollToFirst, bool firstOpen, int biggest,
                                   int current) const {
    const int n = std::max(1, numberOfCellsPerRow);
    int row = 0;
    if (firstOpen)
        row = (biggest - 1) / n;
    else if (scrollToFirst)
        return Jump{0, 0.5f, 0.5f};
    else
        row = (current - 1) / n;
    // Near the end there is no room to centre the row: the last row rests on the bottom edge.
    if (LastRow() - row > 2) return Jump{row, 0.5f, 0.5f};
    return Jump{LastRow(), 1, 1};
}

void ListLevel::OnOpen(bool scrollToFirst, bool firstOpen) {
    if (container) {
        container->SetActive(true);
        container->transform().SetLocalPosition({0, 0, 0});
    }
    GameController* game = GameController::instance;
    if (game) game->currentState = GameController::State::Menu;
    UIController* ui = UIController::instance;
    if (ui && ui->gamePlay) ui->gamePlay->OnClose();
    EnsureLoaded();
    if (scroller) {
        // The rows fill the screen's height below the bar, whatever the screen's shape.
        if (auto* rect = scroller->gameObject().GetComponent<platform::RectTransform>())
            scroller->viewportSize = rect->sizeDelta().y;
        scroller->ReloadData(0);
        const Jump jump = JumpFor(scrollToFirst, firstOpen, SectionSettings::BiggestPlayLevel(),
                                  game ? game->currentLevelID : 1);
        scroller->JumpToDataIndex(jump.row, jump.scrollerOffset, jump.cellOffset, true,
                                  platform::RecyclingListView::TweenType::Immediate, 0, {},
                                  platform::RecyclingListView::LoopJumpDirection::Closest);
    }
    showing = true;
}

void ListLevel::OnClose() {
    showing = false;
    if (container) container->SetActive(false);
}

void ListLevel::OnClickBackToMainMenu() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    ui->StartFadeScreen(Callback<>([this, ui] {
        ui->BackToMain();
        OnClose();
    }));
}

void ListLevel::OnBeginDrag() {
    if (SoundManager::instance) SoundManager::instance->PlayNextPageLevel();
}
