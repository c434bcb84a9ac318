#pragma once

#include <memory>
#include <string>

#include "platform/MainThreadQueue.h"
#include "platform/messaging/PushMessaging.h"
#include "platform/messaging/ServiceTask.h"
#include "platform/scene/Component.h"

// Remote configuration and push messages. At start it registers the remote keys' defaults,
// fetches fresh values and applies them on the main thread: the backup network switch of the
// advert manager and the cross-promotion list. It subscribes to the game's push topic and
// writes every message to the log. Nothing on screen depends on it: without the server the
// game plays on with the defaults.
//
// Service callbacks come on service threads; they only log and queue work on
// ExecuteOnMainThread, which Update empties.
class ServiceControl : public platform::Component {
  public:
    using DependencyStatus = platform::PushMessaging::DependencyStatus;

    static ServiceControl* mInstance;
    static ServiceControl* Instance();

    // Until the check reports: unavailable for another reason.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::string topic;  // the push topic: the app's package identifier

    platform::MainThreadQueue& ExecuteOnMainThread() { return *queue_; }

    virtual void OnMessageReceived(const platform::PushMessage& message);
    virtual void OnTokenReceived(const std::string& token);
    static bool LogTaskCompletion(const platform::ServiceTask& task, const std::string& operation);

    // The fetched values, applied (on the main thread).
    void ApplyRemoteValues();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Fetch();
    void InitializeMessaging();

    std::shared_ptr<platform::MainThreadQueue> queue_ =
        std::make_shared<platform::MainThreadQueue>();
    bool duplicate_ = false;
    bool messaging_ = false;
};
