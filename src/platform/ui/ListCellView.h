#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace platform {

// The root component of a row shown by a RecyclingListView. Games derive their own rows from
// it and fill them in the data source's GetCellView; the list sets the indices and recycles
// rows that scroll out of sight.
class ListCellView : public Component {
  public:
    // Rows are only reused for rows made with the same identifier.
    std::string cellIdentifier;
    // The data row shown and the row's place among the rows the list has laid out.
    int dataIndex = -1;
    int cellIndex = -1;
};

}  // namespace platform
