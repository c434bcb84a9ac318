/*
 * Holds the rig files on disk to what the game asks of them. Needs() builds a table of rigs, the
 * animation names they must hold and the ones that must last a full round; two tests walk that
 * table, a third scans the folder itself, and the last compares hero and enemy root bones. The
 * tests share only constants and load their files afresh, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

using platform::SkeletonData;

namespace {

// Ends in a slash because the tests append the rig name and ".json" directly to it.
const std::string kRigDir = std::string(VELMORA_ASSETS_DIR) + "/skeletons/";
// Seconds in a fight round. It is compared as a float with almost no tolerance, so a duration of
// 0.87 fails.
constexpr float kSwing = 0.867f;

// One row of the table. The rig is a file name without folder or extension, and names in swings
// are looked up again on their own, so a swing missing from the rig fails there too.
struct RigNeeds {
    std::string rig;
    std::vector<std::string> animations;
    std::vector<std::string> swings;  // animations that must last exactly one fight round
};

// Names are matched exactly as spelled, so blue_victory and blue_victorry are two animations and a
// hero rig must hold both.
const std::vector<std::string> kHero = {"blue_attack", "blue_idle",    "blue_move",
                                        "blue_hit",    "blue_victory", "blue_victorry"};
// Enemies also cheer with the hero's victory poses when the boss falls.
const std::vector<std::string> kEnemy = {"red_attack",   "red_gethit",   "red_idle",
                                         "red_move",     "red_victory",  "red_victorry",
                                         "blue_victory", "blue_victorry"};

// Gives 30 rows: 12 for the six weapons on both sides, 4 named figures, 7 plain effects, 2 effects
// with their own animation names and 5 traps.
std::vector<RigNeeds> Needs() {
    std::vector<RigNeeds> needs;
    for (std::string w : {"sword", "archery", "spear", "mace", "shield", "swordshield"}) {
        needs.push_back({"hero_" + w, kHero, {"blue_attack"}});
        needs.push_back({"enemy_" + w, kEnemy, {"red_attack", "red_gethit"}});
    }
    // Plays the enemy animation names, but has no duration to keep.
    needs.push_back({"ally", kEnemy, {}});
    needs.push_back({"boss", {"attack", "idle", "move", "victory"}, {"attack"}});
    needs.push_back({"wolf", {"attack", "idle", "move", "victory"}, {"attack"}});
    needs.push_back({"princess", {"idle", "win", "red_idle", "blue_victory", "blue_victorry"}, {}});
    for (std::string fx : {"fx_hit_blue", "fx_hit_red", "fx_level_up", "fx_merge", "fx_focus",
                           "teleport", "dark_icon"})
        needs.push_back({fx, {"animation"}, {}});
    needs.push_back({"fx_die", {"die_enemy"}, {}});
    needs.push_back({"fx_water_hit", {"hit"}, {}});
    for (std::string trap :
         {"trap_punji_stick", "trap_stone", "trap_prickly_sphere", "trap_wall", "trap_water_hole"})
        needs.push_back({trap, {"idle", "attack", "die", "animation"}, {"attack"}});
    return needs;
}

}  // namespace

TEST(RigAssets, EveryRigFileLoadsWithoutError) {
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(kRigDir)) {
        if (file.path().extension() != ".json") continue;
        std::string error;
        auto data = SkeletonData::LoadFile(file.path().string(), &error);
        EXPECT_TRUE(data) << error;
        if (data) {
            EXPECT_EQ(data->name(), file.path().stem().string());
            EXPECT_FALSE(data->shapes().empty()) << data->name() << " draws nothing";
        }
        ++count;
    }
    // Without a lower bound, an empty folder would pass the loop above. Files that fail to load
    // are counted too, and extra rigs are welcome.
    EXPECT_GE(count, static_cast<int>(Needs().size()));
}

TEST(RigAssets, EachRigHoldsTheAnimationsTheGamePlaysOnIt) {
    for (const RigNeeds& need : Needs()) {
        std::string error;
        auto data = SkeletonData::LoadFile(kRigDir + need.rig + ".json", &error);
        // A rig that can't be loaded ends the test here, while missing animations are all reported
        // before it moves on.
        ASSERT_TRUE(data) << error;
        for (const std::string& name : need.animations)
            EXPECT_TRUE(data->FindAnimation(name)) << need.rig << " lacks \"" << name << "\"";
    }
}

TEST(RigAssets, EverySwingLastsOneFightRound) {
    for (const RigNeeds& need : Needs()) {
        auto data = SkeletonData::LoadFile(kRigDir + need.rig + ".json");
        ASSERT_TRUE(data) << need.rig;
        for (const std::string& name : need.swings) {
            const auto* anim = data->FindAnimation(name);
            ASSERT_TRUE(anim) << need.rig << " " << name;
            EXPECT_FLOAT_EQ(anim->duration, kSwing) << need.rig << " " << name;
        }
    }
}

TEST(RigAssets, HeroesFaceRightAndEnemiesFaceLeft) {
    // Actors mirror figures by negating the x scale; that only reads right if the rigs agree
    // on which way they were drawn.
    for (std::string w : {"sword", "archery", "spear", "mace", "shield", "swordshield"}) {
        auto hero = SkeletonData::LoadFile(kRigDir + "hero_" + w + ".json");
        auto enemy = SkeletonData::LoadFile(kRigDir + "enemy_" + w + ".json");
        ASSERT_TRUE(hero && enemy) << w;
        // Only the sign of the first bone's x scale matters. A parent must come earlier in the
        // list, so the first bone is always a root.
        EXPECT_GT(hero->bones()[0].scale.x, 0) << w;
        EXPECT_LT(enemy->bones()[0].scale.x, 0) << w;
    }
}
