#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/EffectComplete.h"
#include "ui/HintPopup.h"
#include "ui/UIController.h"

namespace {

TEST(HintPopupBody, GrowsInOverTheDimEvenWithNoTextAndIsGoneAtOnceOnClose) {
    screenstest::GameFixture f(false);
    HintPopup& hint = *f.game.hintPopup;
    hint.OnOpen("");
    EXPECT_TRUE(hint.gameObject().activeSelf());
    EXPECT_TRUE(f.game.ui->panelPopup->gameObject().activeSelf());
    EXPECT_EQ(hint.hintText->text(), "");
    EXPECT_FALSE(hint.replayButton->activeSelf());
    f.app.RunSeconds(HintPopup::kGrowTime);
    EXPECT_NEAR(hint.container->transform().localScale().x, 1, 1e-4);
    hint.OnClose();
    EXPECT_FALSE(hint.gameObject().activeSelf());
    EXPECT_EQ(hint.container->transform().localScale(), (platform::Vector3{0, 0, 0}));
    f.app.RunSeconds(0.3);
    EXPECT_FALSE(f.game.ui->panelPopup->gameObject().activeSelf());
}

TEST(EffectGroup, PlayEffectStartsEveryParticleSystemOfItsList) {
    platform::HeadlessApp app;
    EffectComplete& group = app.scene().CreateObject("fx").AddComponent<EffectComplete>();
    for (int i = 0; i < 3; ++i)
        group.listParticles.push_back(
            &app.scene().CreateObject("p").AddComponent<platform::ParticleSystem>());
    group.listParticles.push_back(nullptr);  // a slot the scene left empty
    group.PlayEffect();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(group.listParticles[i]->isPlaying()) << i;
}

}  // namespace
