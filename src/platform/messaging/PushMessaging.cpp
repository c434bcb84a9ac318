/*
 * Subscribes to a topic and keeps asking the server for messages newer than the last one seen.
 * SubscribeAsync sends the subscription and starts the polling, on a thread of its own or, with
 * pollOnFrames, from OnFrame. Both ways pass answers through Shared::Deliver, which skips old ids
 * and calls the message handler. Shared is owned jointly with the requests, so a late answer still
 * finds it. Where both of its locks are needed, calling is taken before mutex.
 */
#include "platform/messaging/PushMessaging.h"

#include <cctype>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/config/Settings.h"
#include "platform/http/Http.h"

namespace platform {

// Shared with the threads: handlers are set on the main thread and called on others.
struct PushMessaging::Shared {
    // Guards the fields below, handlers included. It is not held while a handler runs.
    std::mutex mutex;
    std::condition_variable wake;
    // Held while a handler runs: clearing the handlers waits for a running one to end.
    std::mutex calling;
    bool stopping = false;
    // The poller of frames: what it asks, the last message it has, and when it asks next.
    std::string pollBase;
    long long after = 0;
    bool polling = false;
    // Stays true from the request until PollOnce has seen answered. The request's callback sets
    // only answered, because the next time is counted in frame time, which it does not have.
    bool asking = false;
    bool answered = false;
    double nextPoll = 0;
    MessageHandler onMessage;
    TokenHandler onToken;

    MessageHandler MessageListener() {
        // A copy is returned, so the lock is free again before the handler is called.
        std::lock_guard lock(mutex);
        return onMessage;
    }
    TokenHandler TokenListener() {
        std::lock_guard lock(mutex);
        return onToken;
    }
    // Hands the handler the messages after `last` in a poll's answer; returns the newest id.
    long long Deliver(const HttpResponse& response, long long last) {
        // A failed or unreadable answer keeps the old id, so the next poll asks from the same
        // place.
        if (!response.ok()) return last;
        auto messages = PushMessage::ParseList(response.body);
        if (!messages) return last;
        for (const PushMessage& message : *messages) {
            // With last at 5, the ids 4, 6, 6, 7 hand over 6 and 7. The ids must rise within an
            // answer: a 6 after a 7 would be skipped.
            if (message.id <= last) continue;
            // Moves on even when no handler is set, so such a message is not handed over later.
            last = message.id;
            // Taken before the handler is fetched, so that once SetHandlers returns the old
            // handler is neither running nor about to run. A handler must not call SetHandlers
            // itself, as this lock is not recursive.
            std::lock_guard call(calling);
            if (auto listener = MessageListener()) listener(message);
        }
        return last;
    }
};

namespace {
constexpr size_t kMostPollBytes = 256u << 10;

// Percent-encodes the bytes that could break the query: "a&b" becomes "a%26b", where 0x26 gives
// the digits 2 and 6.
std::string Escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum must not get a negative value and c >> 4 has to stay within 0 to
    // 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '~' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

ServiceTask Faulted(std::string description) {
    ServiceTask task;
    task.status = ServiceTask::Status::Faulted;
    task.errors.push_back({std::move(description), true, "Unknown"});
    return task;
}
}  // namespace

// The server address is read once here; a later change in Settings does not reach this object.
PushMessaging::PushMessaging()
    : shared_(std::make_shared<Shared>()),
      http_(Engine::Current().Get<Http>()),
      server_(Engine::Current().Get<Settings>().Get("serverUrl")) {}

// The poller thread uses this object's http_, so it has to be joined before the members go.
PushMessaging::~PushMessaging() {
    StopPolling();
}

void PushMessaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Only the scheme of the address is checked; no request is sent.
    const DependencyStatus status = Http::IsFetchable(server_) ? DependencyStatus::Available
                                                               : DependencyStatus::UnavailableOther;
    http_.Defer([done, status] {
        if (done) done(status);
    });
}

void PushMessaging::SetHandlers(MessageHandler onMessage, TokenHandler onToken) {
    std::lock_guard call(shared_->calling);
    std::lock_guard lock(shared_->mutex);
    shared_->onMessage = std::move(onMessage);
    shared_->onToken = std::move(onToken);
}

void PushMessaging::SubscribeAsync(const std::string& topic, Done done) {
    HttpRequest request;
    request.url = server_ + "/subscribe?topic=" + Escaped(topic);
    request.maxBytes = kMostPollBytes;
    // The callback holds Shared and not this, since the answer may come after this object is gone.
    std::shared_ptr<Shared> shared = shared_;
    http_.Get(request, [shared, done](HttpResponse response) {
        // Tested first, because a canceled response also fails ok().
        if (response.canceled) {
            if (done) done({ServiceTask::Status::Canceled, {}});
            return;
        }
        if (!response.ok()) {
            if (done) done(Faulted("subscribe: " + response.Describe()));
            return;
        }
        auto json = nlohmann::json::parse(response.body, nullptr, false);
        auto token = json.is_object() ? json.find("token") : json.end();
        if (token == json.end() || !token->is_string()) {
            if (done) done(Faulted("subscribe: the answer holds no token"));
            return;
        }
        {
            // The block releases the lock before done runs, so done may set handlers.
            std::lock_guard call(shared->calling);
            if (auto listener = shared->TokenListener()) listener(token->get<std::string>());
        }
        if (done) done({});
    });
    // Does not wait for the subscription's answer, and polling goes on even if that fails.
    StartPolling(topic);
}

void PushMessaging::RequestPermissionAsync(Done done) {
    http_.Defer([done] {
        if (done) done({});
    });
}

void PushMessaging::StartPolling(const std::string& topic) {
    // The old thread must be joined before poller_ takes a new one, since assigning over a
    // joinable thread ends the program. Clearing stopping any earlier could let the old thread
    // miss it.
    StopPolling();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = false;
    }
    const std::string base = server_ + "/messages?topic=" + Escaped(topic) + "&after=";
    if (pollOnFrames) {
        std::lock_guard lock(shared_->mutex);
        shared_->pollBase = base;
        shared_->after = 0;
        shared_->polling = true;
        shared_->asking = shared_->answered = false;
        shared_->nextPoll = 0;  // the first frame asks
        return;
    }
    const auto interval = std::chrono::duration<double>(pollSeconds_);
    poller_ = std::thread([this, base, interval, shared = shared_] {
        long long after = 0;
        for (;;) {
            HttpRequest request;
            request.url = base + std::to_string(after);
            request.maxBytes = kMostPollBytes;
            // Shared with the request: a poller told to stop leaves without waiting for it.
            auto answered = std::make_shared<std::promise<HttpResponse>>();
            auto answer = answered->get_future();
            http_.Get(request, [answered](HttpResponse r) { answered->set_value(std::move(r)); });
            // Looks at stopping every 50 ms, so a slow request does not hold up StopPolling.
            while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
                std::lock_guard lock(shared->mutex);
                if (shared->stopping) return;
            }
            HttpResponse response;
            try {
                response = answer.get();
            } catch (const std::future_error&) {
                return;  // the web client is shutting down: no answer will come
            }
            after = shared->Deliver(response, after);
            std::unique_lock lock(shared->mutex);
            // The condition also covers a stop that was set before the wait began.
            if (shared->wake.wait_for(lock, interval, [&] { return shared->stopping; })) return;
        }
    });
}

// Does no harm when nothing is polling. It must not be called on the poller thread, and so not
// from a message handler running there: a thread cannot join itself.
void PushMessaging::StopPolling() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->polling = false;
    }
    shared_->wake.notify_all();
    if (poller_.joinable()) poller_.join();
}

void PushMessaging::OnFrame(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Input) PollOnce(engine.time().unscaledTime());
}

// Asks for new messages when the interval since the last answer has passed and no request is
// on its way. An answer to an earlier subscription is dropped.
void PushMessaging::PollOnce(double now) {
    HttpRequest request;
    std::string base;
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->polling) return;
        if (shared_->answered) {
            shared_->answered = false;
            shared_->asking = false;
            // The interval counts from the frame that sees the answer: asked at 10, seen at 12,
            // with an interval of 5, the next request goes out at 17.
            shared_->nextPoll = now + pollSeconds_;
        }
        if (shared_->asking || now < shared_->nextPoll) return;
        shared_->asking = true;
        base = shared_->pollBase;
        request.url = base + std::to_string(shared_->after);
    }
    request.maxBytes = kMostPollBytes;
    // Sent with the mutex released, because the callback takes it too and may run before Get
    // returns when there are no worker threads.
    http_.Get(request, [shared = shared_, base](HttpResponse response) {
        long long after = 0;
        {
            std::lock_guard lock(shared->mutex);
            if (!shared->polling || shared->pollBase != base) return;
            after = shared->after;
        }
        after = shared->Deliver(response, after);
        std::lock_guard lock(shared->mutex);
        // Checked again because a new subscription may have begun during Deliver; its after, reset
        // to 0, must not be overwritten with an id from the old topic.
        if (shared->pollBase != base) return;
        shared->after = after;
        shared->answered = true;
    });
}

}  // namespace platform
