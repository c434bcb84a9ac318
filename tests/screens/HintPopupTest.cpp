#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/PictureBook.h"
#include "platform/render/SceneDrawer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/EffectComplete.h"
#include "ui/GamePlay.h"
#include "ui/HintPopup.h"
#include "ui/LevelHint.h"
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

// Where `color` was painted: the box round its vertices and the place of its first and last
// vertex in painting order.
struct Painted {
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    long first = -1, last = -1;
    bool Contains(platform::Vector2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};

Painted PaintedIn(const platform::DrawList& list, const platform::Color& color) {
    Painted p;
    long index = 0;
    for (const platform::DrawBatch& batch : list.batches())
        for (const platform::DrawVertex& v : batch.vertices) {
            if (v.color.r == color.r && v.color.g == color.g && v.color.b == color.b) {
                if (p.first < 0) p.first = index;
                p.last = index;
                p.left = std::min(p.left, v.position.x);
                p.right = std::max(p.right, v.position.x);
                p.bottom = std::min(p.bottom, v.position.y);
                p.top = std::max(p.top, v.position.y);
            }
            ++index;
        }
    return p;
}

// The hint's hand is painted after the popup's body (so above the dim under the body) and next
// to the hole it points at, and the body stands clear of that hole: on a short board and on a
// tall one whose next tap is low on the screen.
TEST(HintHand, IsPaintedOverTheDimAtItsHoleAndThePopupBodyKeepsClearOfIt) {
    const platform::Color hand{1, 0, 1, 1}, body{0, 1, 1, 1};
    for (int id : {5, 23}) {
        screenstest::GameFixture f(false, id);
        f.game.ui->HideMainMenu();
        f.controller().LoadLevel(id);
        f.game.gamePlay->OnOpen();
        f.app.RunFrame();
        f.TapWidget(*f.game.hintButton);
        ASSERT_TRUE(f.RunUntil([&] { return f.game.hintPopup->gameObject().activeSelf(); }, 5));
        f.app.RunSeconds(HintPopup::kGrowTime + 0.1);
        ASSERT_EQ(f.game.hintPopup->hintText->text(), LevelHint::kTapText) << id;
        const Hole* target = nullptr;
        for (const Hole* h : f.controller().currentLevel->listHoles)
            if (h->gameObject().name() == f.game.levelHint->pointedHole()) target = h;
        ASSERT_NE(target, nullptr) << id;
        const platform::Camera& camera = *platform::Camera::main();
        const platform::Vector3 at = camera.WorldToScreenPoint(target->transform().position());

        auto& book = f.app.engine().Get<platform::PictureBook>();
        platform::PictureLook plain;
        plain.shape = platform::PictureLook::Shape::Plain;
        plain.fill = hand;
        // The levels' own tutorial hands share the hand's picture: the hint's gets its own.
        auto* handPicture = f.game.levelHint->hand->GetComponent<platform::Image>();
        handPicture->SetSprite({"hint_hand_probe", handPicture->sprite().size});
        book.Set("hint_hand_probe", plain);
        plain.fill = body;
        book.Set("hint_body", plain);
        const platform::Vector2 screen = f.app.engine().Get<platform::Screen>().size();
        const platform::DrawList list =
            platform::SceneDrawer(nullptr).Draw(f.app.scene(), camera, screen);
        const Painted handPaint = PaintedIn(list, hand), bodyPaint = PaintedIn(list, body);
        ASSERT_GE(handPaint.first, 0) << id;
        ASSERT_GE(bodyPaint.first, 0) << id;
        EXPECT_GT(handPaint.first, bodyPaint.last) << "level " << id << ": the hand under the dim";
        EXPECT_FALSE(bodyPaint.Contains({at.x, at.y}))
            << "level " << id << ": the popup covers the hole at " << at.x << ", " << at.y;
        // The hand stands just below and right of its hole, as big as the board's pictures.
        const float unit = camera.pixelsPerUnit();
        const float handX = (handPaint.left + handPaint.right) / 2;
        const float handY = (handPaint.bottom + handPaint.top) / 2;
        EXPECT_NEAR(handX, at.x + 0.3f * unit, 0.2f * unit) << id;
        EXPECT_NEAR(handY, at.y - 0.8f * unit, 0.2f * unit) << id;
        EXPECT_NEAR(handPaint.right - handPaint.left, 0.9f * unit, 0.15f * unit) << id;
    }
}

}  // namespace
