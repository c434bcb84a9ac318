/*
 * Start sets off two independent chains: a fetch of remote values and a dependency check that
 * leads to push messaging. Their callbacks hold a weak pointer to the queue, and the queued work
 * looks mInstance up again, so a result that arrives after the component is gone is dropped.
 * Update runs the queued work. The message handlers instead hold the component directly, which is
 * why OnDestroy clears them.
 */
#include "services/ServiceControl.h"

#include <charconv>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/config/Settings.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigAnswer.h"
#include "platform/scene/GameObject.h"
#include "services/GlobalVariable.h"
#include "services/ShowAds.h"
#include "services/SingleInstance.h"
#include "services/ZMcrossinstall.h"

using platform::Log;
using platform::RemoteConfig;

ServiceControl* ServiceControl::mInstance = nullptr;

namespace {
platform::PushMessaging& Messaging() {
    return platform::Engine::Current().Get<platform::PushMessaging>();
}

// Accepts text only if all of it is one decimal integer that fits an int: "12" gives 12, while "",
// " 12", "+12" and "12s" fail. For "12s" `value` has already been set to 12 when false is
// returned, so use it only after true.
bool ParseWhole(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}
}  // namespace

ServiceControl* ServiceControl::Instance() {
    return single_instance::Find(mInstance);
}

void ServiceControl::Start() {
    // A copy stops here before it fetches or subscribes; the flag also keeps its Update from
    // draining the queue.
    if (!single_instance::Claim(mInstance, *this)) {
        duplicate_ = true;
        return;
    }
    // A topic assigned before Start wins over the setting.
    if (topic.empty())
        topic = platform::Engine::Current().Get<platform::Settings>().Get("pushTopic");
    Fetch();
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    Messaging().CheckAndFixDependenciesAsync([queue](DependencyStatus status) {
        auto q = queue.lock();
        if (!q) return;
        // The status travels by value and is stored on the main thread, where messaging is then
        // set up; any status but Available leaves messaging off.
        q->Enqueue([status] {
            if (!mInstance) return;
            mInstance->dependencyStatus = status;
            if (status == DependencyStatus::Available)
                mInstance->InitializeMessaging();
            else
                Log::Error("Could not resolve all services dependencies: UnavailableOther");
        });
    });
}

void ServiceControl::Fetch() {
    RemoteConfig& config = platform::Engine::Current().Get<RemoteConfig>();
    // An empty default stands for "nothing sent": ApplyRemoteValues then leaves the promotion
    // list, the backup switch and the advert duration as they are.
    config.SetDefaults({{"adduration", ""}, {"ad_inhouse", ""}, {"backupnetwork", ""}});
    Log::Info("Fetching data...");
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    config.FetchAsync([queue](const RemoteConfig::FetchOutcome& outcome) {
        if (outcome.canceled)
            Log::Info("Fetch canceled.");
        else if (outcome.faulted)
            Log::Info("Fetch encountered an error.");
        else
            Log::Info("Fetch completed successfully!");
        if (!outcome.error.empty()) Log::Info("Fetch: " + outcome.error);
        using Status = RemoteConfig::LastFetchStatus;
        using Reason = RemoteConfig::FetchFailureReason;
        // Only a successful fetch queues ApplyRemoteValues. The other outcomes log at most and
        // leave the current values in force.
        switch (outcome.status) {
            case Status::Success:
                if (auto q = queue.lock())
                    q->Enqueue([] {
                        if (mInstance) mInstance->ApplyRemoteValues();
                    });
                break;
            case Status::Failure:
                if (outcome.reason == Reason::Throttled)
                    Log::Info("Fetch throttled until " +
                              platform::FormatUtc(outcome.throttledEndTime));
                else if (outcome.reason == Reason::Error)
                    Log::Info("Fetch failed for unknown reason");
                break;
            case Status::Pending:
                Log::Info("Latest Fetch call still pending.");
                break;
        }
    });
}

// Activates the fetched values first, so that the loop reads the new ones, then walks the keys and
// hands each known one to its owner. Unknown keys are logged by name and otherwise ignored.
void ServiceControl::ApplyRemoteValues() {
    RemoteConfig& config = platform::Engine::Current().Get<RemoteConfig>();
    config.ActivateFetched();
    for (const std::string& key : config.Keys()) {
        Log::Info("key: " + key);
        const std::string value = config.GetValue(key);
        int number = 0;
        // One value that is no number (the empty "adduration" default among them) is logged
        // and skipped; the keys after it are still applied.
        if (key == "adduration") {
            if (ParseWhole(value, number))
                GlobalVariable::timerad = number;
            else
                Log::Warning("remote value adduration is not a whole number: \"" + value + "\"");
        } else if (key == "ad_inhouse") {
            // InitCrossAds merely queues the list; it is parsed when that component drains its own
            // queue, not within this loop.
            if (!value.empty())
                if (ZMcrossinstall* cross = ZMcrossinstall::Instance()) cross->InitCrossAds(value);
        } else if (key == "backupnetwork") {
            if (value.empty()) continue;
            if (!ParseWhole(value, number)) {
                Log::Warning("remote value backupnetwork is not a whole number: \"" + value + "\"");
                continue;
            }
            // Only 1 allows the backup network; any other whole number, such as 0 or 2, turns it
            // off.
            if (ShowAds* ads = ShowAds::Instance()) ads->setbackupnetwork(number == 1);
        }
    }
}

void ServiceControl::InitializeMessaging() {
    platform::PushMessaging& messaging = Messaging();
    messaging.tokenRegistrationOnInitEnabled = false;
    messaging.SetHandlers([this](const platform::PushMessage& m) { OnMessageReceived(m); },
                          [this](const std::string& token) { OnTokenReceived(token); });
    // Records that the service now holds handlers pointing at this object, so OnDestroy knows it
    // must clear them.
    messaging_ = true;
    messaging.SubscribeAsync(topic, [](const platform::ServiceTask& task) {
        LogTaskCompletion(task, "SubscribeAsync");
    });
    Log::Info("Messaging Initialized");
    messaging.RequestPermissionAsync([](const platform::ServiceTask& task) {
        LogTaskCompletion(task, "RequestPermissionAsync");
    });
}

// Reads nothing but the message and touches no member, because the call can come on a service
// thread. An override that changes game state should queue that work on ExecuteOnMainThread.
void ServiceControl::OnMessageReceived(const platform::PushMessage& message) {
    Log::Info("Received a new message");
    if (message.hasNotification) {
        Log::Info("title: " + message.title);
        Log::Info("body: " + message.body);
    }
    if (!message.from.empty()) Log::Info("from: " + message.from);
    if (!message.link.empty()) Log::Info("link: " + message.link);
    if (!message.data.empty()) {
        Log::Info("data:");
        for (const auto& [key, value] : message.data) Log::Info("  " + key + ": " + value);
    }
}

void ServiceControl::OnTokenReceived(const std::string&) {
    // The token identifies the device: it stays out of the log.
    Log::Info("Received Registration Token");
}

// Returns true only for a task that ran to its end without cancellation or error. Those two are
// tested first, so a task that also counts as completed is still reported as canceled or failed. A
// task in none of the three states gives false without a log line.
bool ServiceControl::LogTaskCompletion(const platform::ServiceTask& task,
                                       const std::string& operation) {
    if (task.IsCanceled()) {
        Log::Info(operation + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        Log::Info(operation + " encounted an error.");
        // One task can carry several errors; the code prefix is added just for those that come
        // from the messaging service.
        for (const auto& error : task.errors)
            Log::Info((error.fromMessaging ? "Error." + error.code + ": " : std::string()) +
                      error.description);
        return false;
    }
    if (task.IsCompleted()) {
        Log::Info(operation + " completed");
        return true;
    }
    return false;
}

void ServiceControl::Update() {
    if (!duplicate_) queue_->DrainUntilEmpty();
}

void ServiceControl::OnDestroy() {
    // Handlers go before the slot is released, since they would otherwise call into a destroyed
    // object.
    if (messaging_) Messaging().ClearHandlers();
    // A copy that lost the claim is not in the slot, so its end leaves the real instance
    // registered.
    if (mInstance == this) mInstance = nullptr;
}
