// The line that tells the player progress cannot be saved: hidden while the store keeps what it
// is given, shown from the frame it stops.

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/MemoryStore.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/SaveNotice.h"

namespace {

bool Shown(const SaveNotice& notice) {
    return notice.line->gameObject().activeInHierarchy();
}

TEST(SaveNotice, ShowsFromTheFrameSavingStopsAndGoesWhenItWorksAgain) {
    auto owned = std::make_unique<platform::MemoryStore>();
    platform::MemoryStore& store = *owned;
    screenstest::GameFixture f(false);
    f.app.engine().SetPrefs(std::move(owned));
    f.app.RunFrame();
    ASSERT_NE(f.game.saveNotice, nullptr);
    EXPECT_FALSE(Shown(*f.game.saveNotice));

    store.SetFailWrites(true);
    f.app.RunFrame();
    EXPECT_TRUE(Shown(*f.game.saveNotice));
    EXPECT_EQ(f.game.saveNotice->line->text(), "Progress cannot be saved");
    f.app.RunSeconds(2);  // it stays while saving does not work
    EXPECT_TRUE(Shown(*f.game.saveNotice));

    store.SetFailWrites(false);
    f.app.RunFrame();
    EXPECT_FALSE(Shown(*f.game.saveNotice));
}

}  // namespace
