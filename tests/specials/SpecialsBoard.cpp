/*
 * Adds slots, pictures, game-time measuring and level teardown to the rules board. DestroyLevel
 * clears the pointers to the level and its hero, so nothing that needs them may be called
 * afterwards.
 */
#include "specials/SpecialsBoard.h"

#include "board/HoleSlot.h"
#include "platform/Color.h"

namespace specialstest {

Hole& SpecialsBoard::AddHoleWithSlots(const std::string& name, platform::Vector3 position) {
    Hole& hole = AddHole(name, position);
    for (int i = 0; i < 9; ++i) {
        platform::GameObject& slot =
            app.scene().CreateObject(name + "-slot" + std::to_string(i), &hole.transform());
        // Slots run in steps of 0.1 centred on the hole: x is -0.4 for i = 0, 0 for i = 4 and 0.4
        // for i = 8.
        slot.transform().SetLocalPosition({0.1f * static_cast<float>(i) - 0.4f, -0.3f, 0});
        hole.listSlot.push_back(&slot.AddComponent<HoleSlot>());
    }
    return hole;
}

platform::SkeletonView& SpecialsBoard::Picture(const std::string& name, float alpha) {
    platform::SkeletonView& view = Figure(name, &level->transform());
    platform::Color color = view.color();
    color.a = alpha;
    view.SetColor(color);
    return view;
}

double SpecialsBoard::SecondsUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double start = app.time().time();
    if (!app.RunUntil(condition, maxSeconds)) return -1;
    return app.time().time() - start;
}

void SpecialsBoard::DestroyLevel() {
    app.scene().Destroy(level->gameObject());
    controller->currentLevel = nullptr;
    level = nullptr;
    hero = nullptr;
    // Destruction completes with the frame, so listeners are gone when this returns.
    app.RunFrame();
}

}  // namespace specialstest
