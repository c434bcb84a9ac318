#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class Button;
class Scene;
class Text;
class VideoPlayer;

// The house network's full-screen video: the video over a black screen, the seconds left
// until the reward, and a close button. Watching to the end reports `watched` (the reward)
// and closes; the close button before the end reports `closedEarly` and pays nothing; a video
// that cannot play reports `failed`. Every report comes once, on the main thread.
class HouseAdPlayer : public Component {
  public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> watched;
        std::function<void()> closedEarly;
        std::function<void(const std::string& error)> failed;
    };

    static constexpr const char* kTexture = "HouseAdVideo";
    static constexpr int kSortingOrder = 1000;  // above every screen of the game

    // Lays the advert over the screen and starts its video. With `pauseGame`, game time
    // stands still until it closes.
    static HouseAdPlayer& Open(Scene& scene, const std::string& videoPath, Events events,
                               bool pauseGame);

    void OnClickClose();

    Text* countdown = nullptr;
    Button* closeButton = nullptr;
    VideoPlayer* player = nullptr;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Build(const std::string& videoPath);
    void Finish(const std::function<void()>& report);

    Events events_;
    bool ended_ = false;
    bool paused_ = false;
    float savedTimeScale_ = 1;
};

}  // namespace platform
