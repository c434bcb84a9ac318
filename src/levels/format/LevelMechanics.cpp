/*
 * Collects the set of mechanics a level uses from its settings, hero, passage traps and holes, and
 * gives each mechanic a readable phrase. The level is only read; the findings go into one
 * std::set, so a mechanic met several times appears once, and iteration follows the order of the
 * enumeration. Traps in holes and traps across passages go through the same mapping, so both count
 * alike.
 */
#include "levels/format/LevelMechanics.h"

#include <optional>

namespace levels::format {

namespace {

// Traps of the wolf and teleport types get mechanics of their own, apart from Mechanic::Wolf and
// Mechanic::Teleport, which come from wolf occupants and teleport pairs. A type outside the cases
// gives nothing, and the callers then add nothing.
std::optional<Mechanic> TrapMechanic(TrapType type) {
    switch (type) {
        case TrapType::WaterHole:
            return Mechanic::WaterHole;
        case TrapType::PunjiStick:
            return Mechanic::PunjiStick;
        case TrapType::Stone:
            return Mechanic::Stone;
        case TrapType::Wall:
            return Mechanic::Wall;
        case TrapType::PricklySphere:
            return Mechanic::PricklySphere;
        case TrapType::Wolf:
            return Mechanic::WolfStatue;
        case TrapType::Teleport:
            return Mechanic::DeadPortal;
    }
    return std::nullopt;
}

void AddOccupant(const OccupantData& occupant, std::set<Mechanic>& found) {
    // Tested outside the switch because it holds for every kind: a boss with three figures adds
    // both Groups and Boss.
    if (occupant.figures > 1) found.insert(Mechanic::Groups);
    switch (occupant.kind) {
        case OccupantKind::Ally:
            found.insert(Mechanic::Ally);
            break;
        case OccupantKind::Boss:
            found.insert(Mechanic::Boss);
            break;
        case OccupantKind::Wolf:
            found.insert(Mechanic::Wolf);
            break;
        case OccupantKind::Trap:
            // An occupant of kind Trap without trap data adds no trap mechanic.
            if (occupant.trap)
                if (auto m = TrapMechanic(occupant.trap->type)) found.insert(*m);
            break;
        // Enemies and princesses belong to the plain game and add nothing by their kind alone.
        default:
            break;
    }
    // A wolf always watches while it patrols: that is part of the wolf. A watching enemy or
    // boss is a lesson of its own.
    if (occupant.dangerZone && occupant.kind != OccupantKind::Wolf)
        found.insert(Mechanic::DangerZone);
}

}  // namespace

std::set<Mechanic> LevelMechanics::Of(const LevelData& level) {
    std::set<Mechanic> found;
    if (level.variant == LevelVariant::Level1_2) found.insert(Mechanic::OneTapOneFight);
    if (level.swapCharactorWeapon) found.insert(Mechanic::WeaponSwap);
    if (level.dark) found.insert(Mechanic::Dark);
    if (!level.fadeParts.empty()) found.insert(Mechanic::FadingPart);
    if (!level.teleports.empty()) found.insert(Mechanic::Teleport);
    // Groups can come from either side; a hero of one figure does not add it.
    if (level.hero.figures > 1) found.insert(Mechanic::Groups);
    for (const PassageTrapData& trap : level.traps)
        if (auto m = TrapMechanic(trap.trap.type)) found.insert(*m);
    for (const HoleData& hole : level.holes) {
        // Counted for the hole itself, so a walled hole without an occupant still adds it.
        if (hole.blockWeapon) found.insert(Mechanic::BlockWeapon);
        if (hole.occupant) AddOccupant(*hole.occupant, found);
    }
    return found;
}

// The phrases are string literals, so the returned view stays valid for the whole run. A new
// mechanic needs a case here, or it is shown as "?".
std::string_view LevelMechanics::Name(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Ally:
            return "allies";
        case Mechanic::Groups:
            return "groups";
        case Mechanic::WaterHole:
            return "water holes";
        case Mechanic::PunjiStick:
            return "punji sticks";
        case Mechanic::DangerZone:
            return "watchers (danger zones)";
        case Mechanic::OneTapOneFight:
            return "one tap, one fight";
        case Mechanic::Wolf:
            return "patrolling wolves";
        case Mechanic::Teleport:
            return "teleports";
        case Mechanic::Dark:
            return "dark levels";
        case Mechanic::FadingPart:
            return "fading parts";
        case Mechanic::Boss:
            return "bosses";
        case Mechanic::Stone:
            return "stones";
        case Mechanic::BlockWeapon:
            return "walled holes (bow only)";
        case Mechanic::WeaponSwap:
            return "taking weapons";
        case Mechanic::Wall:
            return "walls";
        case Mechanic::PricklySphere:
            return "prickly spheres";
        case Mechanic::WolfStatue:
            return "wolf statues";
        case Mechanic::DeadPortal:
            return "dead portals";
    }
    return "?";
}

}  // namespace levels::format
