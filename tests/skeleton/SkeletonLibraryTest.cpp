#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/skeleton/SkeletonLibrary.h"

using namespace platform;

// A later engine takes over the rigs an earlier one read: the same data, not read again.
TEST(SkeletonLibrary, ALaterEngineTakesOverTheRigsAlreadyRead) {
    std::map<std::string, std::shared_ptr<const SkeletonData>> rigs;
    std::shared_ptr<const SkeletonData> first;
    {
        HeadlessApp app;
        auto& library = app.engine().Get<SkeletonLibrary>();
        first = library.Get("hero_sword");
        ASSERT_NE(first, nullptr);
        rigs = library.loaded();
    }
    HeadlessApp app;
    auto& library = app.engine().Get<SkeletonLibrary>();
    // From a folder with no rigs at all, only the one handed over can be found.
    library.SetDirectory("/nonexistent");
    for (const auto& [name, data] : rigs) library.Put(name, data);
    EXPECT_EQ(library.Get("hero_sword"), first);
    EXPECT_EQ(library.Get("hero_spear"), nullptr);
}
