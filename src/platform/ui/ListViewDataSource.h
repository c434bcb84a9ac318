#pragma once

namespace platform {

class ListCellView;
class RecyclingListView;

// What a RecyclingListView asks of the game: how many rows, how tall each is (in the list's
// units), and a filled row view for a data row (usually one the list hands back from its pool
// with RecyclingListView::GetCellView).
class ListViewDataSource {
  public:
    virtual ~ListViewDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& scroller) = 0;
    virtual float GetCellViewSize(RecyclingListView& scroller, int dataIndex) = 0;
    virtual ListCellView* GetCellView(RecyclingListView& scroller, int dataIndex,
                                      int cellIndex) = 0;
};

}  // namespace platform
