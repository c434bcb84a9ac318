/*
 * Turns a level description into a live object tree. LoadTemplate finds and loads a level file,
 * Prefab wraps its data in a callable, and each call of that runs a fresh TreeBuilder over the
 * same data. The builder first makes the holes and enters them in a map by id; connections, hero,
 * level lists, teleports, darkness and fading parts then look their holes up there, so the holes
 * must come first. Lookups use at(), so an id that names no hole throws instead of leaving a null
 * link.
 */
#include "levels/format/LevelBuilder.h"

#include <algorithm>
#include <map>
#include <memory>

#include "actors/Boss.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "board/Graph.h"
#include "board/Hole.h"
#include "board/HoleSlot.h"
#include "board/Level.h"
#include "core/InputManager.h"
#include "levels/Level1_1.h"
#include "levels/Level1_2.h"
#include "levels/format/LevelLoader.h"
#include "levels/format/LevelNames.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "specials/Dark.h"
#include "specials/EnemyDarkIcon.h"
#include "specials/FadeHole.h"
#include "specials/FadeHoleItem.h"
#include "specials/TapGesture.h"
#include "specials/Teleport.h"
#include "specials/TeleportItem.h"
#include "specials/Trap.h"
#include "specials/TutorialLevel1.h"
#include "specials/TutorialLevel2.h"
#include "specials/TutorialPunijTrap.h"
#include "specials/TutorialWaterHole.h"

namespace levels::format {

namespace {
// How much higher the boss's power number stands than an ordinary figure's.
constexpr float kBossLabelLift = 0.55f;
}  // namespace

using platform::GameObject;
using platform::Scene;
using platform::SkeletonView;
using platform::Transform;
using platform::Vector3;

namespace {

// Where the figures of a group of n stand when it takes a hole over (slot indices).
const std::vector<int>& GroupSlots(int figures) {
    // The row number is the group's size and the row lists the slot of each figure in turn: with
    // three figures the first takes slot 3, the second 7, the third 5. The table is static because
    // callers keep a reference to a row.
    static const std::vector<std::vector<int>> kSlots = {{}, {4}, {3, 5}, {3, 7, 5}, {0, 6, 2, 8}};
    // Sizes out of range get the nearest row: 6 figures get the row of four, a negative count gets
    // the empty row.
    return kSlots.at(static_cast<size_t>(std::clamp(figures, 0, 4)));
}

// Gives the weapon's part of a rig name; callers put "enemy_" or "hero_" in front, so Spear
// becomes "enemy_spear" or "hero_spear". A new weapon needs a case here, or its bearer gets the
// sword rig.
std::string WeaponRigSuffix(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::Sword:
            return "sword";
        case WeaponType::Archery:
            return "archery";
        case WeaponType::Spear:
            return "spear";
        case WeaponType::Mace:
            return "mace";
        case WeaponType::Shield:
            return "shield";
        case WeaponType::SwordShield:
            return "swordshield";
        // Leaves the switch for the last return, so an unarmed figure wears the sword rig.
        case WeaponType::NoneWeapon:
            break;
    }
    return "sword";
}

std::string TrapRig(const TrapData& trap) {
    // A skeleton named in the level data wins over the default for the trap's type.
    if (!trap.skeleton.empty()) return trap.skeleton;
    switch (trap.type) {
        case TrapType::PunjiStick:
            return "trap_punji_stick";
        case TrapType::WaterHole:
            return "trap_water_hole";
        case TrapType::Wolf:
            return "wolf";
        case TrapType::PricklySphere:
            return "trap_prickly_sphere";
        case TrapType::Stone:
            return "trap_stone";
        case TrapType::Wall:
            return "trap_wall";
        case TrapType::Teleport:
            return "teleport";
    }
    return "trap_punji_stick";
}

// Builds one level's tree; holds the maps from ids to the holes made.
class TreeBuilder {
  public:
    // Keeps references to the level and the scene, so both must outlive the builder. The rig and
    // sprite libraries come from the current engine, which must exist by now.
    TreeBuilder(const LevelData& level, Scene& scene)
        : level_(level),
          scene_(scene),
          rigs_(platform::Engine::Current().Get<platform::SkeletonLibrary>()),
          sprites_(platform::Engine::Current().Get<platform::SpriteRegistry>()) {}

    // The order of the steps matters: each one uses what earlier ones stored in the builder's maps
    // and lists. One builder serves one call, since those maps are not cleared.
    GameObject& Build(const std::string& rootName, Transform* parent) {
        // Files give world positions in the level's own space: build at the origin, then
        // hang the finished tree under its parent keeping those values as local ones, so a
        // copy built under a parent that rests elsewhere moves whole, colliders included.
        GameObject& root = scene_.CreateObject(rootName);
        // The level component is added first but stays without its links until FillLevel, because
        // the hero, holes and enemies do not exist yet.
        Level& levelComponent = AddLevel(root);
        GameObject& holes = scene_.CreateObject("Holes", &root.transform());
        for (const HoleData& hole : level_.holes) BuildHole(hole, holes.transform());
        // Linking is a second pass so that a hole may name a neighbour that comes later in the
        // file.
        for (const HoleData& hole : level_.holes) LinkHole(hole);
        if (!level_.traps.empty()) {
            GameObject& traps = scene_.CreateObject("Traps", &root.transform());
            for (const PassageTrapData& trap : level_.traps)
                BuildPassageTrap(trap, traps.transform());
        }
        Charactor& hero = BuildHero(root.transform());
        // Must follow holes, passage traps and hero: by now the enemy list is complete and the
        // first water trap, if there is one, is known.
        FillLevel(levelComponent, root, hero);
        if (!level_.teleports.empty()) BuildTeleports(root.transform());
        if (level_.dark) BuildDark(*level_.dark, root.transform());
        // Fading parts hide pictures and occupants that already stand, so they come after the
        // holes.
        if (!level_.fadeParts.empty()) BuildFadeParts(root.transform());
        if (level_.tutorial) BuildTutorial(*level_.tutorial, root.transform());
        if (parent) root.transform().SetParent(parent, false);
        return root;
    }

  private:
    // Only Level1_1 receives the two extra switches; any other variant value becomes a Level1_2.
    // FillLevel later casts back to these two types, so a new variant has to be added in both
    // places.
    Level& AddLevel(GameObject& root) {
        if (level_.variant == LevelVariant::Level1_1) {
            auto& level = root.AddComponent<Level1_1>();
            level.changeDirectionRuntime = level_.changeDirectionRuntime;
            level.swapCharactorWeapon = level_.swapCharactorWeapon;
            return level;
        }
        return root.AddComponent<Level1_2>();
    }

    std::shared_ptr<const platform::SkeletonData> Rig(const std::string& name) {
        return rigs_.Get(name);
    }

    // Makes a child object with a skeleton view that starts on a looping animation. The new figure
    // is not placed here; callers move it afterwards.
    SkeletonView& Figure(const std::string& name, Transform& parent, const std::string& rig,
                         const char* idle) {
        GameObject& object = scene_.CreateObject(name, &parent);
        SkeletonView& view = object.AddComponent<SkeletonView>(Rig(rig));
        view.startingAnimation = idle;
        view.startingLoop = true;
        return view;
    }

    // Puts the figures of a group on the hole's slots for a group of their size.
    void StandOnSlots(const std::vector<SkeletonView*>& figures, const HoleData& hole) {
        // The group's size picks the row, so the list must already hold every figure of the group.
        const std::vector<int>& slots = GroupSlots(static_cast<int>(figures.size()));
        // Stops at the shorter of the two lists: with five figures the row has four slots, and the
        // fifth stays where it was made.
        for (size_t i = 0; i < figures.size() && i < slots.size(); ++i) {
            // Slot indices run up to 8, so offsets are used only when the hole has all nine slots;
            // otherwise every figure stands on the hole's own position. With a hole at x = 2 and
            // slot 3 at x = -0.5, the first of three figures stands at x = 1.5.
            Vector3 offset = hole.slots.size() == 9 ? hole.slots[slots[i]] : Vector3{};
            figures[i]->transform().SetPosition(hole.position + offset);
        }
    }

    // A picture of the board. Board pictures never take presses: taps go to the holes.
    platform::Image& Picture(const std::string& name, const std::string& sprite,
                             Transform& parent) {
        GameObject& object = scene_.CreateObject(name, &parent);
        object.transform().SetLocalPosition({});
        platform::Image& image = object.AddComponent<platform::Image>(sprites_.Get(sprite));
        image.raycastTarget = false;
        return image;
    }

    // Reads the colour back first so that only the alpha changes and the tint is still there when
    // the thing fades in.
    static void MakeTransparent(platform::Colored& thing) {
        platform::Color color = thing.color();
        color.a = 0.f;
        thing.SetColor(color);
    }

    // The power label on a world-space canvas that lives on the actor's own object.
    platform::Text& Label(GameObject& actor, const std::vector<SkeletonView*>& figures, int power) {
        // Callers fetch this canvas from the actor with GetComponent right after this call to fill
        // listCanvas, so it has to stay on the actor and not on the text's object.
        actor.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace);
        GameObject& object = scene_.CreateObject("HealthText", &actor.transform());
        platform::Text& text = object.AddComponent<platform::Text>(std::to_string(power));
        text.SetAlignment(platform::Text::Alignment::MiddleCenter);
        // An actor without figures gets its number above its own position.
        Vector3 above = actor.transform().position();
        // Centres the number between the outermost figures, over the highest one. Figures at x =
        // -0.5, 0 and 0.7 with heights 1, 1.4 and 1 give x = 0.1 and y = 1.4, to which the label
        // height is added. The figures must therefore stand on their slots before this is called.
        if (!figures.empty()) {
            float top = figures.front()->transform().position().y;
            float left = figures.front()->transform().position().x;
            float right = left;
            for (const SkeletonView* figure : figures) {
                Vector3 at = figure->transform().position();
                top = std::max(top, at.y);
                left = std::min(left, at.x);
                right = std::max(right, at.x);
            }
            above = {(left + right) / 2, top, above.z};
        }
        object.transform().SetPosition({above.x, above.y + LevelBuilder::kLabelHeight, above.z});
        return text;
    }

    // Makes the hole with its tap circle, picture, slots and occupant. Connections wait for
    // LinkHole, as the neighbours may not exist yet.
    void BuildHole(const HoleData& data, Transform& parent) {
        GameObject& object = scene_.CreateObject(data.id, &parent);
        object.transform().SetPosition(data.position);
        object.SetLayer(LevelBuilder::kHoleLayer);
        Hole& hole = object.AddComponent<Hole>();
        hole.passing = data.passing;
        hole.placeWhenAttack = data.placeWhenAttack;
        hole.blockWeapon = data.blockWeapon;
        object.AddComponent<platform::CircleCollider2D>(data.tapRadius);
        // Remembered by id so that HideHole can make it transparent if a fading part covers this
        // hole.
        holePictures_[data.id] = &Picture("Picture", "hole", object.transform());
        for (size_t i = 0; i < data.slots.size(); ++i) {
            GameObject& slot = scene_.CreateObject("Slot" + std::to_string(i), &object.transform());
            slot.transform().SetLocalPosition(data.slots[i]);
            // Slots are listed in file order, so an index means the same place here as in
            // GroupSlots.
            hole.listSlot.push_back(&slot.AddComponent<HoleSlot>());
        }
        // Ids must be unique: a repeated one would replace this entry, and every later lookup
        // would reach the second hole only.
        holes_[data.id] = &hole;
        if (data.occupant)
            hole.enemyAttackable = BuildOccupant(*data.occupant, data, object.transform());
    }

    void LinkHole(const HoleData& data) {
        Hole* hole = holes_.at(data.id);
        // Links run one way. A passage that can be walked both ways needs each hole to name the
        // other.
        for (const std::string& id : data.connections) hole->connections.push_back(holes_.at(id));
    }

    // Builds whoever holds the hole and returns it as the hole's target. Traps take a short path
    // of their own; all other kinds share the steps below and differ in class, rig and a few
    // extras.
    Attackable* BuildOccupant(const OccupantData& data, const HoleData& hole, Transform& parent) {
        // A trap in a hole never enters enemies_, so the level's enemy list does not count it. The
        // trap data must be present for this kind.
        if (data.kind == OccupantKind::Trap) {
            Trap& trap = BuildTrap(*data.trap, "Trap", hole.position, parent);
            trap.ignoreAttack = data.ignoreAttack;
            return &trap;
        }
        GameObject& object = scene_.CreateObject(std::string(LevelNames::Name(data.kind)), &parent);
        object.transform().SetPosition(hole.position);
        Enemy& enemy = AddEnemy(object, data.kind);
        enemy.ignoreAttack = data.ignoreAttack;
        enemy.weaponType = data.weapon;
        enemy.health = data.power;
        std::string rig;
        // The starting animation for allies, the princess and ordinary enemies; the boss and the
        // wolf replace it together with their rig.
        const char* idle = "red_idle";
        switch (data.kind) {
            case OccupantKind::Ally:
                rig = "ally";
                break;
            case OccupantKind::Boss:
                rig = "boss", idle = "idle";
                break;
            case OccupantKind::Wolf:
                rig = "wolf", idle = "idle";
                break;
            case OccupantKind::Princess:
                rig = "princess";
                break;
            // Only ordinary enemies show their weapon through the rig; for the named kinds above,
            // the weapon is stored but does not change the look.
            default:
                rig = "enemy_" + WeaponRigSuffix(data.weapon);
                break;
        }
        // The princess stands alone whatever number of figures the data gives.
        int figures = data.kind == OccupantKind::Princess ? 1 : data.figures;
        for (int i = 0; i < figures; ++i) {
            enemy.listenemiesObj.push_back(
                &Figure("Figure" + std::to_string(i + 1), object.transform(), rig, idle));
        }
        // Must come before Label, which measures where the figures stand.
        StandOnSlots(enemy.listenemiesObj, hole);
        enemy.healthText = &Label(object, enemy.listenemiesObj, data.power);
        // The boss stands taller than anyone: his number rises over his horns.
        if (data.kind == OccupantKind::Boss)
            enemy.healthText->transform().SetPosition(enemy.healthText->transform().position() +
                                                      platform::Vector3{0, kBossLabelLift, 0});
        // The princess is rescued, never fought: her power number is never shown.
        if (data.kind == OccupantKind::Princess) enemy.healthText->gameObject().SetActive(false);
        // The canvas was put on this object by Label, so this line cannot move above that call.
        enemy.listCanvas.push_back(object.GetComponent<platform::Canvas>());
        if (data.dangerZone) AddDangerZone(enemy, *data.dangerZone);
        // The cast holds because AddEnemy makes a Wolf for exactly this kind; the two must change
        // together.
        if (data.kind == OccupantKind::Wolf) AddPatrol(static_cast<Wolf&>(enemy), data, parent);
        // Enemies are gathered in the order of their holes in the file, and FillLevel hands this
        // list to the level.
        enemies_.push_back(&enemy);
        return &enemy;
    }

    // Picks the class for a kind. Allies have no class of their own and come out as a plain Enemy,
    // like ordinary foes.
    static Enemy& AddEnemy(GameObject& object, OccupantKind kind) {
        switch (kind) {
            case OccupantKind::Boss:
                return object.AddComponent<Boss>();
            case OccupantKind::Wolf:
                return object.AddComponent<Wolf>();
            case OccupantKind::Princess:
                return object.AddComponent<Princess>();
            default:
                return object.AddComponent<Enemy>();
        }
    }

    void AddDangerZone(Enemy& enemy, const DangerZone& zone) {
        enemy.hasDangerZone = true;
        // The enemy looks for the hero by a layer mask, so this bit must match the layer BuildHero
        // sets on the hero's object.
        enemy.playerLayer = platform::Physics2D::LayerBit(LevelBuilder::kHeroLayer);
        GameObject& marker = scene_.CreateObject("DangerZone", &enemy.transform());
        marker.transform().SetLocalPosition({});
        enemy.dangerZone = &marker;
        // The corners stay with the enemy, not with the marker, which turns while it watches.
        for (size_t i = 0; i < zone.points.size(); ++i) {
            GameObject& corner =
                scene_.CreateObject("Corner" + std::to_string(i), &enemy.transform());
            // Corners come as positions in the level's space, not as offsets from the enemy, and
            // keep the file's order.
            corner.transform().SetPosition(zone.points[i]);
            enemy.listDangerRaycastPoints.push_back(&corner.transform());
        }
    }

    // The patrol ends sit beside the wolf, in its hole, so that they stay put while it walks.
    void AddPatrol(Wolf& wolf, const OccupantData& data, Transform& hole) {
        // Set before the early return, so a wolf without a patrol still gets its flag.
        wolf.canMoving = data.canMoving;
        if (!data.patrol) return;
        // A patrol end is a bare Hole with no collider, picture or slots. It is not entered in
        // holes_, so it never shows up in the level's hole list and no id can reach it.
        auto marker = [&](const char* name, const Vector3& at) {
            GameObject& object = scene_.CreateObject(name, &hole);
            object.transform().SetPosition(at);
            return &object.AddComponent<Hole>();
        };
        wolf.movingHole1 = marker("PatrolFrom", data.patrol->from);
        wolf.movingHole2 = marker("PatrolTo", data.patrol->to);
    }

    // Shared by traps in holes and traps on passages. ignoreAttack is not part of TrapData, so
    // each caller sets it on the returned trap.
    Trap& BuildTrap(const TrapData& data, const std::string& name, const Vector3& at,
                    Transform& parent) {
        GameObject& object = scene_.CreateObject(name, &parent);
        object.transform().SetPosition(at);
        object.SetLayer(LevelBuilder::kTrapLayer);
        Trap& trap = object.AddComponent<Trap>();
        trap.type = data.type;
        trap.idleAnim = data.idleAnim;
        trap.attackAnim = data.attackAnim;
        trap.dieAnim = data.dieAnim;
        trap.avatarSkeleton =
            &Figure("Avatar", object.transform(), TrapRig(data), data.idleAnim.c_str());
        AddCollider(object, data.collider);
        // Only the first water trap built is kept, as the resting place of the water effect. Holes
        // are built before passage traps, so one in a hole wins over one on a passage.
        if (data.type == TrapType::WaterHole && !firstWater_) firstWater_ = at;
        return trap;
    }

    static void AddCollider(GameObject& object, const ColliderShape& shape) {
        switch (shape.kind) {
            case ColliderShape::Kind::Circle:
                object.AddComponent<platform::CircleCollider2D>(shape.radius, shape.offset);
                break;
            case ColliderShape::Kind::Box:
                object.AddComponent<platform::BoxCollider2D>(shape.size, shape.offset);
                break;
            case ColliderShape::Kind::Polygon:
                // The polygon takes its offset after it is made, while the circle and the box take
                // theirs along with their size.
                object.AddComponent<platform::PolygonCollider2D>(shape.points).offset =
                    shape.offset;
                break;
        }
    }

    // A passage trap hangs under "Traps" and is no hole's occupant, so a hole's enemyAttackable
    // never points to it.
    void BuildPassageTrap(const PassageTrapData& data, Transform& parent) {
        Trap& trap = BuildTrap(data.trap, data.id, data.position, parent);
        trap.ignoreAttack = data.ignoreAttack;
    }

    Charactor& BuildHero(Transform& parent) {
        const HeroData& data = level_.hero;
        // The hero's hole must be in the level: a negative index would turn into a huge one here,
        // and at() would throw.
        const HoleData& start = level_.holes.at(static_cast<size_t>(level_.FindHole(data.hole)));
        GameObject& object = scene_.CreateObject("Charactor", &parent);
        object.transform().SetPosition(start.position);
        object.SetTag("Player");
        object.SetLayer(LevelBuilder::kHeroLayer);
        object.AddComponent<platform::CircleCollider2D>(
            LevelBuilder::kHeroBodyRadius, platform::Vector2{0, LevelBuilder::kHeroBodyHeight});
        Charactor& hero = object.AddComponent<Charactor>();
        hero.weaponType = data.weapon;
        hero.health = data.power;
        hero.totalCharactor = data.figures;
        hero.hitColor = data.hitColor;
        std::string rig = "hero_" + WeaponRigSuffix(data.weapon);
        // All three figures are made at once, even for a lone hero, so that growth only has to
        // show them.
        SkeletonView* figures[3];
        for (int i = 0; i < 3; ++i) {
            figures[i] = &Figure("Charactor" + std::to_string(i + 1), object.transform(), rig,
                                 Charactor::kIdle);
            // Figures that have not joined yet wait hidden until growth brings them in.
            figures[i]->gameObject().SetActive(i < data.figures);
        }
        hero.charactor1 = figures[0];
        hero.charactor2 = figures[1];
        hero.charactor3 = figures[2];
        // Lists only the figures that take part now. The count must be between 0 and 3, since it
        // marks the end of a range in a three-element array.
        hero.listCharactorObj.assign(figures, figures + data.figures);
        // The hero's neutral facing (right) is taken from his first figure at start-up,
        // mirrored when isLeftDirection is set. The figures start as the file's facing shows
        // them, and the flag is chosen so that the neutral facing still comes out right.
        bool mirrored = data.facing == FightingDirection::Left;
        // For a file that faces left with isLeftDirection false, neutralX is 1, startX is -1 and
        // the flag becomes true, so mirroring at start-up turns -1 back into 1. Facing right with
        // isLeftDirection true gives startX -1 and a false flag, and the neutral facing stays -1.
        float neutralX = data.isLeftDirection ? -1.f : 1.f;
        float startX = mirrored ? -neutralX : neutralX;
        hero.isLeftDirection = mirrored;
        // Hidden figures are turned too, so that one joining later faces the same way as the
        // first.
        for (SkeletonView* figure : figures) figure->transform().SetLocalScale({startX, 1, 1});
        StandOnSlots(hero.listCharactorObj, start);
        // Figures that join later stand where their group will put them.
        std::vector<SkeletonView*> all(figures, figures + 3);
        for (SkeletonView* figure : all) {
            // StandOnSlots moved only the listed figures; the hidden ones wait at the hole's own
            // position.
            if (!figure->gameObject().activeSelf()) figure->transform().SetPosition(start.position);
        }
        hero.healthText = &Label(object, hero.listCharactorObj, data.power);
        hero.listCanvas.push_back(object.GetComponent<platform::Canvas>());
        hero.hole = holes_.at(data.hole);
        return hero;
    }

    // Hands the level everything built so far and adds what sits beside it on the root: input, the
    // optional graph and three shared effects.
    void FillLevel(Level& level, GameObject& root, Charactor& hero) {
        level.typeLevel = level_.typeLevel;
        level.readyPlay = level_.readyPlay;
        level.charactor = &hero;
        // Both hole lists follow the order of the file, not the sorted order of the map.
        for (const HoleData& hole : level_.holes) level.listHoles.push_back(holes_.at(hole.id));
        for (const std::string& id : level_.listWinHole) level.listWinHole.push_back(holes_.at(id));
        level.listEnemies = enemies_;
        auto& input = root.AddComponent<InputManager>();
        input.swipeThreshold = level_.input.swipeThreshold;
        input.timeThreshold = level_.input.timeThreshold;
        level.inputManager = &input;
        // MouseDown is reached through the concrete class, hence a cast for each type AddLevel can
        // make. The listener keeps a plain pointer, which suits it because the level and the input
        // component sit on the same root.
        if (auto* variant = dynamic_cast<Level1_1*>(&level)) {
            input.OnMouseDown.AddListener([variant] { variant->MouseDown(); });
        }
        if (auto* variant = dynamic_cast<Level1_2*>(&level)) {
            input.OnMouseDown.AddListener([variant] { variant->MouseDown(); });
        }
        // Without a graph in the data, level.graph is not touched here.
        if (level_.hasGraph) {
            auto& graph = root.AddComponent<Dijkstras::Graph>();
            for (const std::string& id : level_.nodes) graph.m_Nodes.push_back(holes_.at(id));
            level.graph = &graph;
        }
        // The death effect rests out of sight until the level moves it to a fallen hero.
        SkeletonView& die = Figure("DieSkeleton", root.transform(), "fx_die", "");
        // This effect is parked far below the board but stays active, while the focus and water
        // effects are switched off.
        die.transform().SetPosition(kParkedEffect);
        level.dieSkeleton = &die;
        SkeletonView& focus = Figure("FocusSkeleton", root.transform(), "fx_focus", "animation");
        focus.gameObject().SetActive(false);
        level.focusSkeleton = &focus;
        SkeletonView& water = Figure("WaterHitSkeleton", root.transform(), "fx_water_hit", "");
        // Rests on the first water trap, or at the parked place when the level has none.
        water.transform().SetPosition(firstWater_.value_or(kParkedEffect));
        water.gameObject().SetActive(false);
        if (auto* variant = dynamic_cast<Level1_1*>(&level)) variant->waterHitSkeleton = &water;
        if (auto* variant = dynamic_cast<Level1_2*>(&level)) variant->waterHitSkeleton = &water;
    }

    void BuildTeleports(Transform& parent) {
        GameObject& object = scene_.CreateObject("Teleport", &parent);
        Teleport& teleport = object.AddComponent<Teleport>();
        for (size_t i = 0; i < level_.teleports.size(); ++i) {
            const TeleportPairData& data = level_.teleports[i];
            GameObject& pairObject =
                scene_.CreateObject("Pair" + std::to_string(i + 1), &object.transform());
            TeleportItem& pair = pairObject.AddComponent<TeleportItem>();
            pair.hole1 = holes_.at(data.hole1);
            pair.hole2 = holes_.at(data.hole2);
            // Set only when the data names such a hole; the pair's other two holes are required.
            if (data.holeToShow) pair.holeToShow = holes_.at(*data.holeToShow);
            // The portals hang under the pair's object but stand on the holes, so both hole
            // pointers must be set before this line.
            pair.hole1Skeleton = &Portal("Portal1", *pair.hole1, data.shown, pairObject);
            pair.hole2Skeleton = &Portal("Portal2", *pair.hole2, data.shown, pairObject);
            teleport.teleportItems.push_back(&pair);
        }
    }

    // The cover and its window sit above every actor; the window's size is in the 720 x 1280
    // layout's pixels, so the cover's canvas maps 100 of them to a world unit.
    void BuildDark(const DarkData& data, Transform& parent) {
        GameObject& object = scene_.CreateObject("Dark", &parent);
        // The whole object stands at the window's centre, and the circle inherits that place.
        object.transform().SetPosition(data.windowPosition);
        object.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace,
                                              kDarkSortingOrder);
        Dark& dark = object.AddComponent<Dark>();
        GameObject& cover = scene_.CreateObject("Cover", &object.transform());
        // The scale turns layout pixels into world units: a window 300 wide comes out 3 units
        // wide.
        cover.transform().SetLocalScale({kPixelsToUnits, kPixelsToUnits, 1});
        GameObject& circle = scene_.CreateObject("Circle", &cover.transform());
        dark.circle = &circle.AddComponent<platform::RectTransform>(data.windowSize);
        circle.AddComponent<platform::Image>(sprites_.Get("dark_window")).raycastTarget = false;
        // Icons hang under the outer object and not under the cover, whose scale would shrink them
        // to a hundredth. Their canvas is one order higher, so they draw over the darkness.
        GameObject& icons = scene_.CreateObject("Icons", &object.transform());
        icons.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace,
                                             kDarkSortingOrder + 1);
        for (const std::string& id : data.icons) {
            GameObject& iconObject = scene_.CreateObject("Icon_" + id, &icons.transform());
            // Sets a position in the level's space, so an icon lies on its hole wherever the
            // window stands.
            iconObject.transform().SetPosition(holes_.at(id)->transform().position());
            EnemyDarkIcon& icon = iconObject.AddComponent<EnemyDarkIcon>();
            icon.hole = holes_.at(id);
            icon.skeletonGraphic =
                &Figure("Graphic", iconObject.transform(), "dark_icon", "animation");
            MakeTransparent(*icon.skeletonGraphic);  // shown once the window has closed
            dark.enemyIcons.push_back(&icon);
        }
    }

    // A part starts transparent: its holes' pictures, their occupants and its own pictures.
    void BuildFadeParts(Transform& parent) {
        GameObject& object = scene_.CreateObject("FadeHole", &parent);
        FadeHole& fadeHole = object.AddComponent<FadeHole>();
        for (size_t i = 0; i < level_.fadeParts.size(); ++i) {
            const FadePartData& data = level_.fadeParts[i];
            // The item is a local value that goes into the list at the end of the loop body, so
            // everything must be filled in before push_back.
            FadeHoleItem item;
            item.targetHole = holes_.at(data.targetHole);
            // These links are kept in the item only. The holes keep the connections LinkHole gave
            // them, so the passages of a hidden part are not joined here.
            for (const HoleConnectionData& record : data.holeConnections) {
                HoleConnection connection;
                connection.hole = holes_.at(record.hole);
                for (const std::string& id : record.connections) {
                    connection.connections.push_back(holes_.at(id));
                }
                item.holeConnections.push_back(connection);
            }
            for (const std::string& id : data.holes) HideHole(id, item);
            GameObject& part =
                scene_.CreateObject("Part" + std::to_string(i + 1), &object.transform());
            for (const PictureData& picture : data.pictures) {
                platform::Image& image = Picture(picture.image, picture.image, part.transform());
                image.transform().SetPosition(picture.position);
                image.transform().SetLocalEulerAngles({0, 0, picture.rotation});
                MakeTransparent(image);
                item.targetImage.push_back(&image);
            }
            fadeHole.fadeHoleItems.push_back(item);
        }
    }

    // An enemy in a hidden hole fades in by itself when its passages open; a trap's picture
    // is faded in with the part.
    void HideHole(const std::string& id, FadeHoleItem& item) {
        platform::Image* picture = holePictures_.at(id);
        MakeTransparent(*picture);
        item.targetImage.push_back(picture);
        // An empty hole gives null here, both casts then fail, and only the hole's picture is
        // hidden.
        Attackable* occupant = holes_.at(id)->enemyAttackable;
        if (auto* enemy = dynamic_cast<Enemy*>(occupant)) {
            for (SkeletonView* figure : enemy->listenemiesObj) MakeTransparent(*figure);
            if (enemy->healthText) MakeTransparent(*enemy->healthText);
        } else if (auto* trap = dynamic_cast<Trap*>(occupant); trap && trap->avatarSkeleton) {
            MakeTransparent(*trap->avatarSkeleton);
            // The trap's figure joins the part's fade list; an enemy's figures and number are made
            // transparent above but not listed.
            item.targetSkeleton.push_back(trap->avatarSkeleton);
        }
    }

    void BuildTutorial(const TutorialData& data, Transform& parent) {
        GameObject& object = scene_.CreateObject("Tutorial", &parent);
        // Draws at 6002, over both the darkness at 6000 and its icons at 6001, so the hands stay
        // visible in a dark level.
        object.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace,
                                              kDarkSortingOrder + 2);
        // Every kind needs a case below, because the pointer is used without a check once the
        // hands are made.
        TutorialBase* tutorial = nullptr;
        switch (data.kind) {
            case TutorialKind::TutorialLevel1:
                tutorial = &object.AddComponent<TutorialLevel1>();
                break;
            case TutorialKind::TutorialLevel2:
                tutorial = &object.AddComponent<TutorialLevel2>();
                break;
            case TutorialKind::TutorialPunijTrap:
                tutorial = &object.AddComponent<TutorialPunijTrap>();
                break;
            case TutorialKind::TutorialWaterHole:
                tutorial = &object.AddComponent<TutorialWaterHole>();
                break;
        }
        std::vector<GameObject*> hands;
        for (size_t i = 0; i < data.hands.size(); ++i) {
            platform::Image& hand =
                Picture("Hand" + std::to_string(i + 1), "tutorial_hand", object.transform());
            // A hand must be seen even where no picture size was registered for it.
            if (hand.sprite().size.x <= 0) hand.SetSprite({"tutorial_hand", kHandSize});
            hand.transform().SetPosition(data.hands[i]);
            hand.gameObject().AddComponent<TapGesture>();
            hand.gameObject().SetActive(false);  // shown by the tutorial while it teaches
            hands.push_back(&hand.gameObject());
        }
        // Each tutorial needs at least one hand, and TutorialLevel2 needs two; with fewer, at()
        // throws.
        tutorial->tap1Obj = hands.at(0);
        if (auto* second = dynamic_cast<TutorialLevel2*>(tutorial)) second->tap2Obj = hands.at(1);
    }

    // Makes one end of a pair on its hole. An end that is not shown yet is only transparent: its
    // object stays active, and the tint is kept for when it appears.
    SkeletonView& Portal(const char* name, Hole& hole, bool shown, GameObject& parent) {
        SkeletonView& portal = Figure(name, parent.transform(), "teleport", "animation");
        portal.transform().SetPosition(hole.transform().position());
        platform::Color color = portal.color();
        color.a = shown ? 1.f : 0.f;
        portal.SetColor(color);
        return portal;
    }

    // A hundred units below the level's origin, out of the camera's way until an effect is needed.
    static constexpr Vector3 kParkedEffect{0, -100, 0};
    // Above every actor, whose drawing order follows its height on screen (at most 3800 or so).
    static constexpr int kDarkSortingOrder = 6000;
    static constexpr platform::Vector2 kHandSize{0.9f, 0.9f};  // world units
    static constexpr float kPixelsToUnits = 0.01f;

    const LevelData& level_;
    Scene& scene_;
    platform::SkeletonLibrary& rigs_;
    platform::SpriteRegistry& sprites_;
    // Both maps are filled by BuildHole and hold plain pointers to components in the scene; the
    // builder owns none of them.
    std::map<std::string, platform::Image*> holePictures_;
    std::map<std::string, Hole*> holes_;
    std::vector<Enemy*> enemies_;
    // Empty until BuildTrap meets a water trap.
    std::optional<Vector3> firstWater_;
};

}  // namespace

// Moves the data into one shared, unchanging copy, so copies of the prefab stay cheap. Every call
// makes its own builder, so a prefab can be used many times and each tree has its own objects.
platform::Prefab LevelBuilder::Prefab(LevelData level, std::string rootName) {
    auto shared = std::make_shared<const LevelData>(std::move(level));
    // The lambda holds the shared pointer by value: the builder only refers to the level, so this
    // is what keeps the data alive after Prefab returns.
    return [shared, rootName](Scene& scene, Transform* parent) -> GameObject& {
        return TreeBuilder(*shared, scene).Build(rootName, parent);
    };
}

// Returns nothing, after logging why, when the name leads to no file or the file is refused;
// callers must check before they build.
std::optional<platform::Prefab> LevelBuilder::LoadTemplate(std::string_view templateName) {
    std::filesystem::path path = LevelLoader::PathForTemplate(templateName);
    if (path.empty()) {
        platform::Log::Error("no level template " + std::string(templateName));
        return std::nullopt;
    }
    LevelLoadResult result = LevelLoader::LoadFile(path);
    // Warnings are logged before the result is checked, so they also appear when the load fails.
    for (const std::string& warning : result.warnings) platform::Log::Warning(warning);
    if (!result.ok()) {
        platform::Log::Error(result.error);
        return std::nullopt;
    }
    // Names the root after the part behind the first slash: "forest/3" gives "3". Without a slash,
    // find returns npos, adding 1 wraps it to 0, and the whole name is used.
    std::string rootName(templateName.substr(templateName.find('/') + 1));
    return Prefab(std::move(*result.level), rootName);
}

}  // namespace levels::format
