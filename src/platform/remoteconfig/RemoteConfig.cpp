/*
 * Fetches configuration values over HTTP and answers lookups from them, with defaults behind. A
 * parsed answer first waits in a fetched slot, and lookups see it only once ActivateFetched moves
 * it into the active list. The HTTP callback and the service share one mutex-guarded state, which
 * also holds the end of the current throttle. A failed fetch leaves both the fetched and the
 * active values as they were.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/Engine.h"
#include "platform/config/Settings.h"
#include "platform/http/Http.h"
#include "platform/remoteconfig/RemoteConfigAnswer.h"

namespace platform {

using Values = std::vector<std::pair<std::string, std::string>>;

// Shared with the fetch's worker: it may answer after the service is gone.
struct RemoteConfig::State {
    std::mutex mutex;
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };
    // An empty list still counts as fetched: the answer {} can be activated and clears the active
    // values.
    std::optional<Values> fetched;
    Values active;
    std::map<std::string, std::string> defaults;
    Clock::time_point throttledUntil{};

    // Locks the mutex itself, so a caller that already holds it would deadlock; the clock function
    // runs under the lock too.
    Clock::time_point Now() {
        std::lock_guard lock(mutex);
        return clock();
    }
};

namespace {
constexpr double kConnectTimeout = 5;
constexpr double kTotalTimeout = 15;
constexpr size_t kMostConfigBytes = 256u << 10;

// The pointer leads into the list, so it is good only while the caller holds the lock.
const std::string* Find(const Values& values, const std::string& key) {
    for (const auto& [k, v] : values)
        if (k == key) return &v;
    return nullptr;
}
}  // namespace

RemoteConfig::RemoteConfig()
    : state_(std::make_shared<State>()),
      http_(Engine::Current().Get<Http>()),
      server_(Engine::Current().Get<Settings>().Get("serverUrl")) {}

void RemoteConfig::SetServer(std::string url) {
    server_ = std::move(url);
}

void RemoteConfig::SetClock(std::function<Clock::time_point()> clock) {
    std::lock_guard lock(state_->mutex);
    state_->clock = std::move(clock);
}

// Replaces the whole set; earlier defaults are not merged in.
void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(state_->mutex);
    state_->defaults = defaults;
}

void RemoteConfig::FetchAsync(Done done) {
    // The callback captures this copy instead of the service, which keeps the state alive until
    // the answer comes.
    std::shared_ptr<State> state = state_;
    const Clock::time_point now = state->Now();
    {
        std::lock_guard lock(state->mutex);
        if (now < state->throttledUntil) {
            FetchOutcome outcome;
            outcome.faulted = true;
            outcome.status = LastFetchStatus::Failure;
            outcome.reason = FetchFailureReason::Throttled;
            outcome.throttledEndTime = state->throttledUntil;
            outcome.error = "throttled";
            http_.Defer([done, outcome] {
                if (done) done(outcome);
            });
            return;
        }
    }
    HttpRequest request;
    request.url = server_ + "/config";
    request.connectTimeoutSeconds = kConnectTimeout;
    request.totalTimeoutSeconds = kTotalTimeout;
    request.maxBytes = kMostConfigBytes;
    http_.Get(request, [state, done](HttpResponse response) {
        FetchOutcome outcome;
        outcome.status = LastFetchStatus::Failure;
        outcome.reason = FetchFailureReason::Error;
        // Seconds in Retry-After count from the answer, not from the request.
        const Clock::time_point answeredAt = state->Now();
        std::optional<Clock::time_point> retry;
        if (response.error.empty())
            retry = ParseRetryAfter(response.Header("retry-after"), answeredAt);
        // A 503 with Retry-After 120 throttles for two minutes, while a 200 with the same header
        // is parsed as usual.
        if (response.canceled) {
            outcome.canceled = true;
            outcome.error = response.error;
        } else if (response.status == 429 || (retry && !response.ok())) {
            // Throttled: an hour when the server gives no end.
            outcome.faulted = true;
            outcome.reason = FetchFailureReason::Throttled;
            // ParseRetryAfter rejects more than 86400 seconds, so a 429 asking for 90000 also gets
            // the hour.
            outcome.throttledEndTime = retry.value_or(answeredAt + std::chrono::hours(1));
            outcome.error = response.Describe();
            std::lock_guard lock(state->mutex);
            state->throttledUntil = outcome.throttledEndTime;
        } else if (!response.ok()) {
            outcome.faulted = true;
            outcome.error = response.Describe();
        } else if (auto answer = RemoteConfigAnswer::Parse(response.body)) {
            outcome.status = LastFetchStatus::Success;
            outcome.reason = FetchFailureReason::None;
            std::lock_guard lock(state->mutex);
            state->fetched = std::move(answer->values);
        } else {
            outcome.faulted = true;
            outcome.error = "the answer is not a JSON object of values";
        }
        // The branch locks are released by now, so the callback may call back into the service.
        if (done) done(outcome);
    });
}

bool RemoteConfig::ActivateFetched() {
    std::lock_guard lock(state_->mutex);
    if (!state_->fetched) return false;
    state_->active = std::move(*state_->fetched);
    // A moved-from optional still holds a value; without the reset the next call would replace the
    // active values with the moved-from list.
    state_->fetched.reset();
    return true;
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : state_->active) keys.push_back(key);
    // Active b, a with defaults a, c gives b, a, c.
    for (const auto& [key, value] : state_->defaults)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

std::string RemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    // An active value that is empty, as from a JSON null, still wins over the default.
    if (const std::string* value = Find(state_->active, key)) return *value;
    auto it = state_->defaults.find(key);
    return it == state_->defaults.end() ? std::string() : it->second;
}

}  // namespace platform
