/*
 * Builds a small playable level for tests and reports what was heard in it. The constructor wires
 * sound, controller, level and hero together; enemies, holes and a hero body are then added to
 * that level before or between runs of frames. The sound counters read the plays recorded by the
 * headless audio, and CompletionCounter listens to a figure's finished animations for as long as
 * the counter lives.
 */
#include "ActorStage.h"

#include <stdexcept>

#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/Camera.h"

using platform::GameObject;
using platform::Vector3;

ActorStage::ActorStage() {
    platform::Scene& scene = app.scene();
    platform::Camera::CreateMain(scene);

    sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    // A fixed seed makes the sound manager's random choices repeat from run to run.
    sound->SetRandomSeed(7);

    controller = &scene.CreateObject("GameController").AddComponent<GameController>();
    controller->currentState = GameController::State::Play;

    GameObject& levelObject = scene.CreateObject("Level");
    level = &levelObject.AddComponent<Level>();
    controller->currentLevel = level;
    // Level and controller point at each other: the controller holds the current level, and the
    // level sends its effects to the controller.
    level->effects = controller;

    GameObject& heroObject = scene.CreateObject("Charactor", &levelObject.transform());
    hero = &heroObject.AddComponent<Charactor>();
    hero->charactor1 = &AddFigure("hero_sword", heroObject.transform(), {-0.4f, 0, 0});
    hero->charactor2 = &AddFigure("hero_sword", heroObject.transform(), {0, 0, 0});
    hero->charactor3 = &AddFigure("hero_sword", heroObject.transform(), {0.4f, 0, 0});
    hero->charactor2->gameObject().SetActive(false);
    hero->charactor3->gameObject().SetActive(false);
    // Lists just the first figure, matching the other two being switched off above.
    hero->listCharactorObj = {hero->charactor1};
    heroLabel = &AddLabel(heroObject.transform(), {0, 1, 0});
    hero->healthText = heroLabel;
    GameObject& canvasObject = scene.CreateObject("Canvas", &heroObject.transform());
    heroCanvas =
        &canvasObject.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace);
    hero->listCanvas = {heroCanvas};
    level->charactor = hero;
}

// A file that fails to load throws with the loader's message, so a test stops here and not later
// on a null rig.
std::shared_ptr<const platform::SkeletonData> ActorStage::Rig(const std::string& name) {
    std::string error;
    auto data = platform::SkeletonData::LoadFile(
        std::string(VELMORA_ASSETS_DIR) + "/skeletons/" + name + ".json", &error);
    if (!data) throw std::runtime_error(error);
    return data;
}

// The hole joins the level's list as well as the scene; a null occupant leaves it empty.
Hole& ActorStage::AddHole(Vector3 position, Attackable* occupant) {
    GameObject& object = app.scene().CreateObject("hole", &level->transform());
    object.transform().SetPosition(position);
    Hole& hole = object.AddComponent<Hole>();
    hole.enemyAttackable = occupant;
    level->listHoles.push_back(&hole);
    return hole;
}

platform::SkeletonView& ActorStage::AddFigure(const std::string& rig, platform::Transform& parent,
                                              Vector3 position) {
    GameObject& object = app.scene().CreateObject(rig, &parent);
    // This is a world position, unlike the label's. AddEnemy passes the same position for root and
    // figure, so an enemy at x = 2 has its figure at 2; a local position would put it at 4.
    object.transform().SetPosition(position);
    return object.AddComponent<platform::SkeletonView>(Rig(rig));
}

platform::Text& ActorStage::AddLabel(platform::Transform& parent, Vector3 localPosition) {
    GameObject& object = app.scene().CreateObject("label", &parent);
    object.transform().SetLocalPosition(localPosition);
    return object.AddComponent<platform::Text>();
}

void ActorStage::GiveHeroBody(Vector3 position, float radius) {
    GameObject& body = app.scene().CreateObject("body", &hero->transform());
    body.SetTag("Player");
    body.transform().SetPosition(position);
    body.AddComponent<platform::CircleCollider2D>(radius);
}

CompletionCounter::CompletionCounter(platform::SkeletonView& figure, std::string animation)
    : figure_(&figure), animation_(std::move(animation)) {
    // The counter's own address is the subscription key, so the destructor removes just this
    // subscription. The figure must outlive the counter.
    figure_->SubscribeComplete(this, [this](const platform::TrackEntry& entry) {
        if (entry.animationName == animation_) ++count_;
    });
}

CompletionCounter::~CompletionCounter() {
    figure_->UnsubscribeAllComplete(this);
}

namespace {

// Needs a running engine whose audio service is headless, because the pointer is followed
// unchecked.
platform::HeadlessAudio& Heard() {
    return *platform::Engine::Current().Get<platform::AudioService>().headless();
}

}  // namespace

void ActorStage::ClearSounds() {
    Heard().Clear();
}

int ActorStage::CountSound(const std::string& clip) const {
    return Heard().CountOf(clip);
}

int ActorStage::CountSoundPrefix(const std::string& list) const {
    int count = 0;
    // rfind from position 0 tests for a prefix, and each match adds 1. The bracket keeps a list
    // with a longer name, such as "bossAttackBig[0]", out of the count for "bossAttack".
    for (const auto& play : Heard().plays()) count += play.clip.rfind(list + "[", 0) == 0;
    return count;
}

int ActorStage::SoundCount() const {
    return static_cast<int>(Heard().plays().size());
}

bool ActorStage::LoopPlaying(const std::string& clip) const {
    const platform::AudioSource* loop = sound->audioSourceLoop;
    // The order matters: the source and its clip are checked for null before the name is read.
    return loop && loop->clip() && loop->clip()->name() == clip && loop->isPlaying();
}
