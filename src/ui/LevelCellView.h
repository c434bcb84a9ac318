#pragma once

#include <vector>

#include "platform/ui/ListCellView.h"
#include "ui/ListLevel.h"

class LevelRowCellView;

// One row of the level select: its level buttons from left to right.
class LevelCellView : public platform::ListCellView {
  public:
    std::vector<LevelRowCellView*> rowCellViews;

    // Button i shows level levels[startingIndex + i], or nothing past the last level.
    void SetData(const std::vector<ListLevel::LevelData>& levels, int startingIndex);
};
