/*
 * Pins the integer behind each enumerator of the five shared enums by casting it and comparing it
 * with a literal.
 */
#include <gtest/gtest.h>

#include "board/AnimStage.h"
#include "board/FightingDirection.h"
#include "board/TrapType.h"
#include "board/TypeLevel.h"
#include "board/WeaponType.h"

// Level files store these as integers: a renumbering would silently change every level.
TEST(SharedEnums, KeepTheNumbersLevelFilesStore) {
    // A stored zero means Sword; having no weapon is 6, so a field left at zero is not an unarmed
    // figure.
    EXPECT_EQ(static_cast<int>(WeaponType::Sword), 0);
    EXPECT_EQ(static_cast<int>(WeaponType::Archery), 1);
    EXPECT_EQ(static_cast<int>(WeaponType::Spear), 2);
    EXPECT_EQ(static_cast<int>(WeaponType::Mace), 3);
    EXPECT_EQ(static_cast<int>(WeaponType::Shield), 4);
    EXPECT_EQ(static_cast<int>(WeaponType::SwordShield), 5);
    EXPECT_EQ(static_cast<int>(WeaponType::NoneWeapon), 6);
    EXPECT_EQ(static_cast<int>(TypeLevel::Normal), 0);
    EXPECT_EQ(static_cast<int>(TypeLevel::Boss), 1);
    EXPECT_EQ(static_cast<int>(FightingDirection::Left), 0);
    EXPECT_EQ(static_cast<int>(FightingDirection::Right), 1);
    EXPECT_EQ(static_cast<int>(AnimStage::Idle), 0);
    EXPECT_EQ(static_cast<int>(AnimStage::Attack), 1);
    EXPECT_EQ(static_cast<int>(AnimStage::Moving), 2);
    // These values run on without gaps, so an unnumbered entry put between Wolf and PricklySphere
    // would push the later ones up and fail here. A new entry after Teleport leaves every check
    // valid.
    EXPECT_EQ(static_cast<int>(TrapType::PunjiStick), 0);
    EXPECT_EQ(static_cast<int>(TrapType::WaterHole), 1);
    EXPECT_EQ(static_cast<int>(TrapType::Wolf), 2);
    EXPECT_EQ(static_cast<int>(TrapType::PricklySphere), 3);
    EXPECT_EQ(static_cast<int>(TrapType::Stone), 4);
    EXPECT_EQ(static_cast<int>(TrapType::Wall), 5);
    EXPECT_EQ(static_cast<int>(TrapType::Teleport), 6);
}
