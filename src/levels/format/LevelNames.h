#pragma once

// The words a level file uses for the game's enumerations, in both directions. The loader
// reads them, the writer writes them, and error lines list the accepted words.

#include <optional>
#include <string>
#include <string_view>

#include "levels/format/LevelData.h"

namespace levels::format {

class LevelNames {
  public:
    static std::string_view Name(WeaponType value);
    static std::string_view Name(TypeLevel value);
    static std::string_view Name(FightingDirection value);
    static std::string_view Name(TrapType value);
    static std::string_view Name(LevelVariant value);
    static std::string_view Name(OccupantKind value);
    static std::string_view Name(TutorialKind value);
    static std::string_view Name(ColliderShape::Kind value);

    static std::optional<WeaponType> ParseWeapon(std::string_view word);
    static std::optional<TypeLevel> ParseTypeLevel(std::string_view word);
    static std::optional<FightingDirection> ParseDirection(std::string_view word);
    static std::optional<TrapType> ParseTrap(std::string_view word);
    static std::optional<LevelVariant> ParseVariant(std::string_view word);
    static std::optional<OccupantKind> ParseKind(std::string_view word);
    static std::optional<TutorialKind> ParseTutorial(std::string_view word);

    // "Sword, Archery, ... or NoneWeapon": for error lines.
    static std::string WeaponChoices();
    static std::string TypeLevelChoices();
    static std::string DirectionChoices();
    static std::string TrapChoices();
    static std::string VariantChoices();
    static std::string KindChoices();
    static std::string TutorialChoices();
};

}  // namespace levels::format
