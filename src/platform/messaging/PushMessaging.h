#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Service.h"
#include "platform/Threads.h"
#include "platform/messaging/PushMessage.h"
#include "platform/messaging/ServiceTask.h"

namespace platform {

class Http;

// Push messages from the game's own server: subscribing to a topic (GET
// <server>/subscribe?topic=T, answered with a registration token) starts a poller that asks
// <server>/messages?topic=T&after=N every few seconds. Handlers and completions run on the
// service's own threads, so they only log and queue work for the main thread. A page without
// threads polls from the engine's frames instead (on the game's unscaled clock, so an advert
// that stops game time does not stop the messages), one request at a time.
class PushMessaging : public Service {
  public:
    enum class DependencyStatus { Available, UnavailableOther };
    using MessageHandler = std::function<void(const PushMessage&)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using Done = std::function<void(const ServiceTask&)>;

    PushMessaging();
    ~PushMessaging() override;

    void SetServer(std::string url) { server_ = std::move(url); }
    void SetPollInterval(double seconds) { pollSeconds_ = seconds; }
    bool tokenRegistrationOnInitEnabled = true;
    // Whether the poller runs from the engine's frames rather than a thread of its own.
    bool pollOnFrames = !kThreadsAvailable;

    void OnFrame(FramePhase phase, Engine& engine) override;

    // Whether the services can run here: the server's address must be one we fetch.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetHandlers(MessageHandler onMessage, TokenHandler onToken);
    void ClearHandlers() { SetHandlers({}, {}); }
    void SubscribeAsync(const std::string& topic, Done done);
    // The desktop shows no notifications of its own, so there is nothing to ask.
    void RequestPermissionAsync(Done done);

  private:
    struct Shared;
    void StartPolling(const std::string& topic);
    void StopPolling();
    void PollOnce(double now);

    std::shared_ptr<Shared> shared_;
    Http& http_;
    std::string server_;
    double pollSeconds_ = 30;
    std::thread poller_;
};

}  // namespace platform
