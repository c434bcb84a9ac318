#pragma once

#include <vector>

class Hole;

namespace Dijkstras {

// A walking route: the holes from the start to the end, in the order they are entered. The
// caller owns it and may trim it (the walk drops the hole it starts from).
class Path {
  public:
    std::vector<Hole*> m_Nodes;
};

}  // namespace Dijkstras
