/*
 * Judges a level that has already been read, looking at how its parts fit together. The checks
 * that refuse a level throw before the first warning is appended, so a refused level leaves the
 * caller's list as it was. Errors and warnings both name the place in the level data they concern.
 * Nothing is kept between calls. Hole ids are looked up and the result is used as an index without
 * a test, so every reference must already name a hole of the level, which LevelReader sees to.
 */
#include "levels/format/LevelValidator.h"

#include <algorithm>
#include <set>

#include "levels/format/JsonFields.h"
#include "levels/format/LevelFormatError.h"

namespace levels::format {

namespace {

// Names a hole by its position in level.holes rather than by its id, so the fourth hole is
// reported with index 3. The id must exist, because the lookup result is cast to an unsigned index
// unchecked.
std::string HolePlace(const LevelData& level, const std::string& id) {
    return JsonFields::ElementPlace("holes", static_cast<size_t>(level.FindHole(id)));
}

// Defined by exclusion: every kind except Trap and Princess counts, Ally and Boss included, and so
// will a kind added later unless it is listed here.
bool IsFighter(const OccupantData& occupant) {
    return occupant.kind != OccupantKind::Trap && occupant.kind != OccupantKind::Princess;
}

bool IsTeleportEnd(const LevelData& level, const std::string& id) {
    return std::any_of(
        level.teleports.begin(), level.teleports.end(),
        [&](const TeleportPairData& pair) { return pair.hole1 == id || pair.hole2 == id; });
}

}  // namespace

void LevelValidator::Check(const LevelData& level, std::vector<std::string>& warnings) {
    CheckHero(level);
    CheckSlots(level);
    CheckNodes(level);
    // Stands between the refusals and the warnings because it does both, and it too throws before
    // it appends. A warning step moved above this line could leave entries behind for a level that
    // is then refused.
    CheckVariant(level, warnings);
    WarnAboutWinHoles(level, warnings);
    WarnAboutPairsAndParts(level, warnings);
}

void LevelValidator::CheckHero(const LevelData& level) {
    // The hero's hole must exist, since the lookup goes straight into the index.
    const HoleData& hole = level.holes[level.FindHole(level.hero.hole)];
    if (hole.occupant) {
        throw LevelFormatError("hero.hole", "hole " + JsonFields::Quote(hole.id) +
                                                " holds an occupant; the hero starts in an "
                                                "empty hole");
    }
}

// Every group placed into a hole takes slots by index, up to 8, so a hole that receives
// figures must have all nine; a hole that never does may have none.
void LevelValidator::CheckSlots(const LevelData& level) {
    for (size_t i = 0; i < level.holes.size(); ++i) {
        const HoleData& hole = level.holes[i];
        if (!hole.slots.empty()) continue;
        // A later match replaces an earlier one, so an occupied hole that is also a teleport end
        // is reported as a teleport end. The reason stays null for a hole that receives nothing,
        // and that hole may go without slots.
        const char* reason = nullptr;
        if (hole.occupant) reason = "it holds an occupant";
        if (hole.id == level.hero.hole) reason = "the hero starts there";
        if (IsTeleportEnd(level, hole.id)) reason = "it is a teleport end";
        if (reason) {
            throw LevelFormatError(JsonFields::ElementPlace("holes", i) + ".slots",
                                   std::string("this hole receives figures (") + reason +
                                       "), so it needs its nine slots; leave 'slots' out for "
                                       "the default ones");
        }
    }
}

// The route search only knows the holes of its node list: every hole a route can start at,
// pass or end at must be there.
void LevelValidator::CheckNodes(const LevelData& level) {
    if (!level.hasGraph) return;
    // A set makes each lookup cheap and lets a repeated node count once. Node order plays no part
    // in these checks.
    std::set<std::string> nodes(level.nodes.begin(), level.nodes.end());
    auto require = [&](const std::string& id, const std::string& reason) {
        if (!nodes.contains(id)) {
            throw LevelFormatError(
                "nodes", "hole " + JsonFields::Quote(id) + " is missing (" + reason + ")");
        }
    };
    require(level.hero.hole, "the hero starts there");
    for (const HoleData& hole : level.holes) {
        // The hole itself is required inside the loop, so one without outgoing connections is not
        // demanded on that account. If "a" connects only to "b", both must be nodes, even when "b"
        // connects to nothing.
        for (const std::string& target : hole.connections) {
            require(hole.id, "it has connections");
            require(target, "it is connected from " + JsonFields::Quote(hole.id));
        }
        // A danger zone or the ability to move is enough on its own; an occupant with neither does
        // not force its hole into the list.
        if (hole.occupant && (hole.occupant->dangerZone || hole.occupant->canMoving)) {
            require(hole.id, "its occupant can attack the hero from there");
        }
    }
    for (const TeleportPairData& pair : level.teleports) {
        require(pair.hole1, "it is a teleport end");
        require(pair.hole2, "it is a teleport end");
    }
    // These connections are checked up front although they belong to a fading part, so the node
    // list has to cover them from the start. A record with an empty connection list asks for
    // nothing, not even its own hole.
    for (const FadePartData& part : level.fadeParts) {
        for (const HoleConnectionData& record : part.holeConnections) {
            for (const std::string& target : record.connections) {
                require(record.hole, "a fading part connects it");
                require(target, "a fading part connects it");
            }
        }
    }
}

void LevelValidator::CheckVariant(const LevelData& level, std::vector<std::string>& warnings) {
    if (level.variant != LevelVariant::Level1_2) return;
    // In this variant every tap on a hole starts a fight with what stands there, so a hole
    // that can be tapped must hold something.
    for (size_t i = 0; i < level.holes.size(); ++i) {
        const HoleData& hole = level.holes[i];
        // Three kinds of hole are let through: an occupied one, a passing one, and the one the
        // hero starts in, which CheckHero has already shown to be empty.
        if (hole.occupant || hole.passing || hole.id == level.hero.hole) continue;
        throw LevelFormatError(JsonFields::ElementPlace("holes", i),
                               "in a Level1_2 level a hole the hero can tap needs an occupant "
                               "(or \"passing\": true)");
    }
    // This variant raises no hole events, so these never act.
    if (!level.teleports.empty()) {
        warnings.push_back("teleports: a Level1_2 level never uses its teleports");
    }
    // Dark data without icons gives no warning, as there is nothing that would need hiding.
    if (level.dark && !level.dark->icons.empty()) {
        warnings.push_back("dark.icons: a Level1_2 level never hides its dark icons");
    }
    if (!level.fadeParts.empty()) {
        warnings.push_back("fadeParts: a Level1_2 level never shows its fading parts");
    }
}

void LevelValidator::WarnAboutWinHoles(const LevelData& level, std::vector<std::string>& warnings) {
    bool hasFighter = std::any_of(level.holes.begin(), level.holes.end(), [](const HoleData& h) {
        return h.occupant && IsFighter(*h.occupant);
    });
    // Without a fighter there is no fight to win, so an empty win list is reported only when at
    // least one hole holds one.
    if (level.listWinHole.empty() && hasFighter) {
        warnings.push_back("listWinHole: empty, so the first won fight wins the level");
    }
    bool hasBoss = std::any_of(level.holes.begin(), level.holes.end(), [](const HoleData& h) {
        return h.occupant && h.occupant->kind == OccupantKind::Boss;
    });
    // This test and the next are opposites, so at most one of them warns: a boss in a level of
    // another type, or a Boss level that has none.
    if (hasBoss && level.typeLevel != TypeLevel::Boss) {
        warnings.push_back(
            "typeLevel: the level has a boss but is not a Boss level (no boss "
            "music)");
    }
    if (!hasBoss && level.typeLevel == TypeLevel::Boss) {
        warnings.push_back("typeLevel: a Boss level without a boss");
    }
}

void LevelValidator::WarnAboutPairsAndParts(const LevelData& level,
                                            std::vector<std::string>& warnings) {
    for (size_t i = 0; i < level.teleports.size(); ++i) {
        const TeleportPairData& pair = level.teleports[i];
        std::string place = JsonFields::ElementPlace("teleports", i);
        // Each pair is compared only with those before it, so a clash is reported once, at the
        // later pair. With pairs a-b and b-c, the second is warned about "b" and the first is not.
        // There is no early exit, so a hole used by three pairs gives the third pair two warnings.
        for (size_t j = 0; j < i; ++j) {
            const TeleportPairData& earlier = level.teleports[j];
            for (const std::string* end : {&pair.hole1, &pair.hole2}) {
                if (*end == earlier.hole1 || *end == earlier.hole2) {
                    warnings.push_back(
                        place + ": hole " + JsonFields::Quote(*end) + " already belongs to " +
                        JsonFields::ElementPlace("teleports", j) + ", which alone acts there");
                }
            }
        }
        const HoleData& entrance = level.holes[level.FindHole(pair.hole1)];
        // Only hole1 is examined, as the pair's entrance.
        if (!pair.shown && !entrance.passing) {
            warnings.push_back(place + ": the pair starts hidden but " +
                               HolePlace(level, pair.hole1) +
                               " is not passing, so it teleports while hidden");
        }
    }
    for (size_t i = 0; i < level.fadeParts.size(); ++i) {
        const FadePartData& part = level.fadeParts[i];
        std::string place = JsonFields::ElementPlace("fadeParts", i);
        if (part.holeConnections.empty()) {
            warnings.push_back(place + ": no holeConnections, so it never shows its pictures");
        }
        // The search runs from the front and stops at the first match, so with three parts on one
        // target hole, the second and the third both name the first as the one shown.
        for (size_t j = 0; j < i; ++j) {
            if (level.fadeParts[j].targetHole == part.targetHole) {
                warnings.push_back(place + ": " + JsonFields::ElementPlace("fadeParts", j) +
                                   " has the same targetHole and is the one shown");
                break;
            }
        }
    }
}

}  // namespace levels::format
