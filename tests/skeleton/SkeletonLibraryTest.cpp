#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/skeleton/SkeletonLibrary.h"

using namespace platform;

// A later engine takes over the rigs an earlier one read: the same data, not read again.
TEST(SkeletonLibrary, ALaterEngineAdoptsTheRigsAlreadyRead) {
    SkeletonLibrary::Rigs rigs;
    std::shared_ptr<const SkeletonData> first;
    {
        HeadlessApp app;
        auto& library = app.engine().Get<SkeletonLibrary>();
        first = library.Get("hero_sword");
        ASSERT_NE(first, nullptr);
        rigs = library.rigs();
    }
    HeadlessApp app;
    auto& library = app.engine().Get<SkeletonLibrary>();
    // From a folder with no rigs at all, only the adopted one can be found.
    library.SetDirectory("/nonexistent");
    library.Adopt(rigs);
    EXPECT_EQ(library.Get("hero_sword"), first);
    EXPECT_EQ(library.Get("hero_spear"), nullptr);
}
