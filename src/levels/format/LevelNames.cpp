/*
 * Translates between a level's enumerations and the words that stand for them. Each enumeration
 * has one constant table of value and word pairs, and three templates work on any such table: one
 * finds the word for a value, one the value for a word, and one lists the words as a phrase. The
 * public functions only choose the table, so a change to a table reaches naming, parsing and
 * listing together.
 */
#include "levels/format/LevelNames.h"

#include <array>
#include <utility>

namespace levels::format {

namespace {

// The length is part of the type, so adding a pair means raising the number as well: too many
// pairs for it do not compile, while a number too high leaves blank pairs at the end.
template <typename E, size_t N>
using Table = std::array<std::pair<E, std::string_view>, N>;

// The order of the pairs is the order in which the choices are listed; lookups do not depend on it
// as long as values and words are unique.
constexpr Table<WeaponType, 7> kWeapons{{{WeaponType::Sword, "Sword"},
                                         {WeaponType::Archery, "Archery"},
                                         {WeaponType::Spear, "Spear"},
                                         {WeaponType::Mace, "Mace"},
                                         {WeaponType::Shield, "Shield"},
                                         {WeaponType::SwordShield, "SwordShield"},
                                         {WeaponType::NoneWeapon, "NoneWeapon"}}};
constexpr Table<TypeLevel, 2> kTypeLevels{
    {{TypeLevel::Normal, "Normal"}, {TypeLevel::Boss, "Boss"}}};
constexpr Table<FightingDirection, 2> kDirections{
    {{FightingDirection::Left, "Left"}, {FightingDirection::Right, "Right"}}};
constexpr Table<TrapType, 7> kTraps{{{TrapType::PunjiStick, "PunjiStick"},
                                     {TrapType::WaterHole, "WaterHole"},
                                     {TrapType::Wolf, "Wolf"},
                                     {TrapType::PricklySphere, "PricklySphere"},
                                     {TrapType::Stone, "Stone"},
                                     {TrapType::Wall, "Wall"},
                                     {TrapType::Teleport, "Teleport"}}};
constexpr Table<LevelVariant, 2> kVariants{
    {{LevelVariant::Level1_1, "Level1_1"}, {LevelVariant::Level1_2, "Level1_2"}}};
// These words are lower case, unlike the enumerators. Parsing compares exactly, so "enemy" is
// found and "Enemy" is not.
constexpr Table<OccupantKind, 6> kKinds{{{OccupantKind::Enemy, "enemy"},
                                         {OccupantKind::Ally, "ally"},
                                         {OccupantKind::Boss, "boss"},
                                         {OccupantKind::Wolf, "wolf"},
                                         {OccupantKind::Princess, "princess"},
                                         {OccupantKind::Trap, "trap"}}};
constexpr Table<TutorialKind, 4> kTutorials{
    {{TutorialKind::TutorialLevel1, "TutorialLevel1"},
     {TutorialKind::TutorialLevel2, "TutorialLevel2"},
     {TutorialKind::TutorialPunijTrap, "TutorialPunijTrap"},
     {TutorialKind::TutorialWaterHole, "TutorialWaterHole"}}};
constexpr Table<ColliderShape::Kind, 3> kShapes{{{ColliderShape::Kind::Circle, "circle"},
                                                 {ColliderShape::Kind::Box, "box"},
                                                 {ColliderShape::Kind::Polygon, "polygon"}}};

// Walks the table from the front, which is cheap at seven entries or fewer. The view points at a
// string literal and outlives the call.
template <typename E, size_t N>
std::string_view NameIn(const Table<E, N>& table, E value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) return name;
    }
    // Reached by a value with no pair, such as an enumerator added without its table entry. Since
    // "?" is in no table, it does not parse back.
    return "?";
}

// The reverse lookup: the whole word must match, with the same case and no surrounding spaces. An
// unknown word gives nullopt, leaving the caller to decide what to report.
template <typename E, size_t N>
std::optional<E> ParseIn(const Table<E, N>& table, std::string_view word) {
    for (const auto& [entry, name] : table) {
        if (name == word) return entry;
    }
    return std::nullopt;
}

template <typename E, size_t N>
std::string ChoicesIn(const Table<E, N>& table) {
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        // The last word is joined by " or ", those between by a comma. With two directions, i = 1
        // is already the last, giving "Left or Right"; a table of one word would get no joiner.
        if (i > 0) text += i + 1 == N ? " or " : ", ";
        text += table[i].second;
    }
    return text;
}

}  // namespace

// The overloads differ only in the enumeration they take, so the argument's type picks the table.
std::string_view LevelNames::Name(WeaponType value) {
    return NameIn(kWeapons, value);
}
std::string_view LevelNames::Name(TypeLevel value) {
    return NameIn(kTypeLevels, value);
}
std::string_view LevelNames::Name(FightingDirection value) {
    return NameIn(kDirections, value);
}
std::string_view LevelNames::Name(TrapType value) {
    return NameIn(kTraps, value);
}
std::string_view LevelNames::Name(LevelVariant value) {
    return NameIn(kVariants, value);
}
std::string_view LevelNames::Name(OccupantKind value) {
    return NameIn(kKinds, value);
}
std::string_view LevelNames::Name(TutorialKind value) {
    return NameIn(kTutorials, value);
}
// Collider shapes are only named here; they have no parse or choices function beside the others.
std::string_view LevelNames::Name(ColliderShape::Kind value) {
    return NameIn(kShapes, value);
}

// The parse functions need separate names, because overloads cannot differ by return type alone.
std::optional<WeaponType> LevelNames::ParseWeapon(std::string_view word) {
    return ParseIn(kWeapons, word);
}
std::optional<TypeLevel> LevelNames::ParseTypeLevel(std::string_view word) {
    return ParseIn(kTypeLevels, word);
}
std::optional<FightingDirection> LevelNames::ParseDirection(std::string_view word) {
    return ParseIn(kDirections, word);
}
std::optional<TrapType> LevelNames::ParseTrap(std::string_view word) {
    return ParseIn(kTraps, word);
}
std::optional<LevelVariant> LevelNames::ParseVariant(std::string_view word) {
    return ParseIn(kVariants, word);
}
std::optional<OccupantKind> LevelNames::ParseKind(std::string_view word) {
    return ParseIn(kKinds, word);
}
std::optional<TutorialKind> LevelNames::ParseTutorial(std::string_view word) {
    return ParseIn(kTutorials, word);
}

// The choices functions take no argument that could pick a table, so the name does it. Each call
// builds a new string that the caller owns.
std::string LevelNames::WeaponChoices() {
    return ChoicesIn(kWeapons);
}
std::string LevelNames::TypeLevelChoices() {
    return ChoicesIn(kTypeLevels);
}
std::string LevelNames::DirectionChoices() {
    return ChoicesIn(kDirections);
}
std::string LevelNames::TrapChoices() {
    return ChoicesIn(kTraps);
}
std::string LevelNames::VariantChoices() {
    return ChoicesIn(kVariants);
}
// Gives "enemy, ally, boss, wolf, princess or trap".
std::string LevelNames::KindChoices() {
    return ChoicesIn(kKinds);
}
std::string LevelNames::TutorialChoices() {
    return ChoicesIn(kTutorials);
}

}  // namespace levels::format
