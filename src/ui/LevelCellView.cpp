/*
 * Fills a row from consecutive levels: with 10 levels and startingIndex 8, buttons 0 and 1 get
 * entries 8 and 9, later ones nullopt.
 */
#include "ui/LevelCellView.h"

#include "ui/LevelRowCellView.h"

void LevelCellView::SetData(const std::vector<ListLevel::LevelData>& levels, int startingIndex) {
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        if (!rowCellViews[i]) continue;
        const size_t index = static_cast<size_t>(startingIndex) + i;
        rowCellViews[i]->SetData(index < levels.size() ? std::optional<int>(levels[index].id)
                                                       : std::nullopt);
    }
}
