#pragma once

// Turns a parsed level file into LevelData: every field's type and range, the defaults, and
// every hole reference (a reference is checked where it is written, so the refusal names that
// place). Rules that need the whole level are LevelValidator's.

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "levels/format/JsonFields.h"
#include "levels/format/LevelData.h"

namespace levels::format {

class LevelReader {
  public:
    // Throws LevelFormatError on the first problem.
    LevelData Read(const nlohmann::json& document);

  private:
    void ReadLevelFields(const JsonFields& root, LevelData& level);
    void CollectHoleIds(const nlohmann::json& holes);
    HoleData ReadHole(const nlohmann::json& value, const std::string& place);
    OccupantData ReadOccupant(const nlohmann::json& value, const std::string& place,
                              const platform::Vector3& holePosition);
    void ReadFighter(const JsonFields& fields, OccupantData& occupant,
                     const platform::Vector3& holePosition);
    TrapData ReadTrap(const JsonFields& fields);
    ColliderShape ReadCollider(const nlohmann::json& value, const std::string& place);
    DangerZone ReadDangerZone(const nlohmann::json& value, const std::string& place,
                              const platform::Vector3& holePosition);
    Patrol ReadPatrol(const nlohmann::json& value, const std::string& place,
                      const platform::Vector3& holePosition);
    HeroData ReadHero(const nlohmann::json& value, const std::string& place);
    PassageTrapData ReadPassageTrap(const nlohmann::json& value, const std::string& place,
                                    size_t index);
    TeleportPairData ReadTeleport(const nlohmann::json& value, const std::string& place);
    DarkData ReadDark(const nlohmann::json& value, const std::string& place,
                      const LevelData& level);
    FadePartData ReadFadePart(const nlohmann::json& value, const std::string& place);
    HoleConnectionData ReadHoleConnection(const nlohmann::json& value, const std::string& place);
    TutorialData ReadTutorial(const nlohmann::json& value, const std::string& place,
                              const LevelData& level);
    platform::Vector3 ReadHand(const nlohmann::json& value, const std::string& place,
                               const LevelData& level);
    InputData ReadInput(const nlohmann::json& value, const std::string& place);

    // A hole id that must name a hole of the file.
    std::string ReadHoleRef(const nlohmann::json& value, const std::string& place) const;
    std::string HoleRef(const JsonFields& fields, std::string_view key) const;
    // A list of hole ids, each naming a hole, none twice.
    std::vector<std::string> ReadHoleRefs(const nlohmann::json& value,
                                          const std::string& place) const;
    std::vector<std::string> HoleRefs(const JsonFields& fields, std::string_view key) const;
    // Points relative to `origin` unless the object's "space" says "world".
    bool ReadsWorldSpace(const JsonFields& fields) const;

    std::unordered_map<std::string, size_t> holeIndex_;
    std::unordered_map<std::string, platform::Vector3> holePosition_;
};

}  // namespace levels::format
