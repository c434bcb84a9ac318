#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Graph.h"
#include "board/Hole.h"
#include "board/HoleSlot.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// A headless engine with a board built by hand: holes at world positions, one-way links and a
// graph whose node list is the holes in the order they were added (unless a test says
// otherwise).
class BoardFixture : public ::testing::Test {
  protected:
    Hole& AddHole(const std::string& name, platform::Vector3 position) {
        platform::GameObject& object = app.scene().CreateObject(name);
        object.transform().SetPosition(position);
        Hole& hole = object.AddComponent<Hole>();
        graph->m_Nodes.push_back(&hole);
        return hole;
    }

    // Nine slots in three rows around the hole, each at its own depth so that a placement that
    // drops z shows.
    static platform::Vector3 SlotOffset(int index) {
        return {(index % 3 - 1) * 0.5f, (1 - index / 3) * 0.5f, 0.01f * index};
    }
    void AddSlots(Hole& hole, int count = 9) {
        for (int i = 0; i < count; ++i) {
            platform::GameObject& slot =
                app.scene().CreateObject("Slot" + std::to_string(i), &hole.transform());
            slot.transform().SetLocalPosition(SlotOffset(i));
            hole.listSlot.push_back(&slot.AddComponent<HoleSlot>());
        }
    }

    static void Link(Hole& from, Hole& to) { from.connections.push_back(&to); }
    static void LinkBoth(Hole& a, Hole& b) {
        Link(a, b);
        Link(b, a);
    }

    std::vector<std::string> Route(Hole& start, Hole& end) const {
        std::vector<std::string> names;
        for (Hole* hole : graph->GetShortestPath(&start, &end).m_Nodes)
            names.push_back(hole->gameObject().name());
        return names;
    }

    platform::HeadlessApp app;
    Dijkstras::Graph* graph = &app.scene().CreateObject("Graph").AddComponent<Dijkstras::Graph>();
};
