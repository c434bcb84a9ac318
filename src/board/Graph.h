#pragma once

#include <vector>

#include "board/Path.h"
#include "platform/scene/Component.h"

class Hole;

namespace Dijkstras {

// The route search over a level's board. A step from a hole to one of its connections costs
// the straight-line distance between their world positions; the shortest route wins, and
// among equally short routes the one found first. Every search starts from scratch, because
// connections open and holes clear while a level runs.
class Graph : public platform::Component {
  public:
    // Every hole a route may pass, each once. Every hole named in a connection, and every
    // start and end of a search, belongs here.
    std::vector<Hole*> m_Nodes;

    virtual const std::vector<Hole*>& nodes() const;

    // The holes from start to end, both included, in walking order. When end is a node that
    // cannot be reached the path holds end alone; when end is not a node it is empty, so a
    // path of fewer than two holes means "no route". Throws std::invalid_argument when either
    // hole is missing.
    virtual Path GetShortestPath(Hole* start, Hole* end) const;
};

}  // namespace Dijkstras
