#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ListViewDataSource.h"

namespace platform {
class GameObject;
class RecyclingListView;
}  // namespace platform

// The level select: 65 level buttons in rows of three on the platform's recycling list, each
// passed, current or locked. Only the rows in sight exist; every reload fills them afresh from
// the settings store, so the looks follow progress. Opening jumps straight to the row that
// matters: the furthest level's, the current level's, or the first.
//
// Lifecycle: Awake registers `instance`; Start makes this the list's data source and loads the
// level data (OnOpen does so too if it comes first, as it does at a start on level 65).
class ListLevel : public platform::Component, public platform::ListViewDataSource {
  public:
    struct LevelData {
        int id = 0;  // the level number, 1-based
    };

    static ListLevel* instance;
    static constexpr float kRowHeight = 275;

    platform::GameObject* container = nullptr;  // the screen's root
    std::vector<LevelData> _data;
    platform::RecyclingListView* scroller = nullptr;
    platform::Prefab cellViewPrefab;  // a row: its root carries a LevelCellView
    int numberOfCellsPerRow = 3;
    bool showing = false;

    // The levels 1 to 65, then the list reloaded at its top.
    void LoadData();

    int GetNumberOfCells(platform::RecyclingListView& scroller) override;
    float GetCellViewSize(platform::RecyclingListView& scroller, int dataIndex) override;
    platform::ListCellView* GetCellView(platform::RecyclingListView& scroller, int dataIndex,
                                        int cellIndex) override;

    // Shows the screen (closing the in-game panel) and jumps to a row: the furthest unlocked
    // level's on a first open from the menu, row 0 with scrollToFirst, else the current
    // level's. A row among the last three puts the last row at the bottom edge instead.
    void OnOpen(bool scrollToFirst, bool firstOpen);
    void OnClose();
    void OnClickBackToMainMenu();
    void OnBeginDrag();

    // The row jumped to and how it is placed, for a given furthest and current level.
    struct Jump {
        int row = 0;
        float scrollerOffset = 0.5f;  // 0 the viewport's top edge, 1 its bottom edge
        float cellOffset = 0.5f;      // 0 the row's top edge, 1 its bottom edge
    };
    Jump JumpFor(bool scrollToFirst, bool firstOpen, int biggest, int current) const;
    int LastRow() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void EnsureLoaded();
    void FillData();
};
