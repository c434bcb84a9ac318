/*
 * Exercises a list that keeps row views only for the data in sight and hands them back for reuse
 * as it scrolls. The data source supplies 22 equal rows and stamps each view with its data index,
 * so a recycled view that was not refilled shows up as a mismatch. The LevelList tests start from
 * a 1280-unit viewport filled from row 0, then move or reload the list and compare the rows shown
 * and the scroll position. The last test builds its own list to try a template that is no row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/ListCellView.h"
#include "platform/ui/ListViewDataSource.h"
#include "platform/ui/RecyclingListView.h"

namespace {

using namespace platform;

// A row that remembers which data it was filled with.
struct RowView : ListCellView {
    int filledWith = -1;
};

// 22 rows of 275 units, like the level select with three buttons a row.
struct Rows : ListViewDataSource {
    int count = 22;
    // Counts runs of the template, that is, views created rather than reused.
    int built = 0;
    // The lambda holds this, so a copied Rows would go on counting in the original.
    Prefab rowTemplate = [this](Scene& scene, Transform* parent) -> GameObject& {
        ++built;
        auto& row = scene.CreateObject("row", parent);
        row.AddComponent<RowView>();
        return row;
    };
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int) override { return 275; }
    // The list may return a used view, so name and index are written on every call. Row 21 becomes
    // "Cell 63 to 65".
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
        auto* view = static_cast<RowView*>(list.GetCellView(rowTemplate));
        view->gameObject().SetName("Cell " + std::to_string(dataIndex * 3) + " to " +
                                   std::to_string(dataIndex * 3 + 2));
        view->filledWith = dataIndex;
        return view;
    }
};

class LevelList : public ::testing::Test {
  protected:
    HeadlessApp app;
    Rows rows;
    // Must stay below app, which has to exist before the list is created in its scene.
    RecyclingListView& list =
        app.scene().CreateObject("scroller").AddComponent<RecyclingListView>();

    void SetUp() override {
        list.viewportSize = 1280;
        list.SetDataSource(&rows);
        list.ReloadData(0);
    }
    // Also checks that each active view carries the data of the row it stands for.
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (ListCellView* v : list.ActiveCellViews()) {
            EXPECT_EQ(static_cast<RowView*>(v)->filledWith, v->dataIndex);
            EXPECT_TRUE(v->gameObject().activeInHierarchy());
            shown.push_back(v->dataIndex);
        }
        return shown;
    }
};

TEST_F(LevelList, ShowsOnlyTheRowsInSight) {
    // 1280 / 275 is about 4.65, so the fifth row is partly in sight.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.ScrollSize(), 22 * 275 - 1280);
    EXPECT_NE(app.scene().Find("Cell 0 to 2"), nullptr);
    // The first row's centre sits 137.5 below the viewport's top edge.
    EXPECT_FLOAT_EQ(list.ActiveCellViews()[0]->transform().localPosition().y, 640 - 137.5f);
}

TEST_F(LevelList, ScrollingThroughRecyclesRowViews) {
    for (float p = 0; p <= list.ScrollSize(); p += 100) list.SetScrollPosition(p);
    // The loop's last step is 4700, short of the end at 4770.
    list.SetScrollPosition(list.ScrollSize());
    EXPECT_EQ(Shown(), (std::vector<int>{17, 18, 19, 20, 21}));
    // Six rows can touch the viewport at once: at position 100 it spans 100 to 1380, and row 5
    // begins at 1375.
    EXPECT_LE(rows.built, 6);
    EXPECT_NE(app.scene().Find("Cell 63 to 65"), nullptr);
}

TEST_F(LevelList, JumpCentresTheRowInTheViewport) {
    list.JumpToDataIndex(10, 0.5f, 0.5f);
    // Row 10 starts at 2750 and its centre is at 2887.5; less half the viewport that gives 2247.5.
    EXPECT_FLOAT_EQ(list.scrollPosition(), 10 * 275 + 137.5f - 640);
    ASSERT_FALSE(Shown().empty());
    bool centred = false;
    for (ListCellView* v : list.ActiveCellViews()) {
        if (v->dataIndex != 10) continue;
        EXPECT_NEAR(v->transform().localPosition().y, 0, 1e-3f);
        // Without this flag the test would pass if row 10 were not shown at all.
        centred = true;
    }
    EXPECT_TRUE(centred);
}

TEST_F(LevelList, JumpToTheLastRowPutsItAtTheBottomEdge) {
    list.JumpToDataIndex(21, 1, 1);
    EXPECT_FLOAT_EQ(list.scrollPosition(), list.ScrollSize());
    EXPECT_EQ(Shown().back(), 21);
    list.JumpToDataIndex(0, 0.5f, 0.5f);  // cannot scroll above the first row
    EXPECT_FLOAT_EQ(list.scrollPosition(), 0);
    list.JumpToDataIndex(99, 1, 1);  // beyond the data: the last row
    EXPECT_FLOAT_EQ(list.scrollPosition(), list.ScrollSize());
}

TEST_F(LevelList, ReloadRefillsEveryVisibleRow) {
    list.JumpToDataIndex(12, 0.5f, 0.5f);
    // Three rows take 825 units, less than the viewport, so the scroll size is 0 and not negative.
    rows.count = 3;
    list.ReloadData(0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.ScrollSize(), 0);
}

TEST_F(LevelList, TimedJumpArrivesAndReportsOnce) {
    int completions = 0;
    list.JumpToDataIndex(21, 1, 1, true, RecyclingListView::TweenType::Linear, 0.5f,
                         [&] { ++completions; });
    // Half of the 0.5 seconds; the next run goes past the end to show that completion is not
    // reported again.
    app.RunSeconds(0.25);
    EXPECT_GT(list.scrollPosition(), 0);
    EXPECT_LT(list.scrollPosition(), list.ScrollSize());
    app.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(list.scrollPosition(), list.ScrollSize());
    EXPECT_EQ(completions, 1);
}

TEST_F(LevelList, BeginDragIsAnnounced) {
    int drags = 0;
    list.onBeginDrag.AddListener([&] { ++drags; });
    list.BeginDrag();
    list.DragBy(300);
    EXPECT_EQ(drags, 1);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 300);
}

TEST(ListTemplate, WithoutARowComponentIsRefused) {
    HeadlessApp app;
    auto& list = app.scene().CreateObject("scroller").AddComponent<RecyclingListView>();
    Prefab plain = [](Scene& scene, Transform* parent) -> GameObject& {
        return scene.CreateObject("not a row", parent);
    };
    EXPECT_EQ(list.GetCellView(plain), nullptr);
    EXPECT_FALSE(app.log().Lines().empty());
}

}  // namespace
