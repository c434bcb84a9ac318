#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Service.h"

namespace platform {

class Http;
class Log;

// Remote configuration from the game's own server: GET <server>/config answers a JSON object
// of keys and values (see RemoteConfigAnswer). A fetch runs on a worker thread and reports
// there; the fetched values wait until ActivateFetched, which the caller runs on the main
// thread. A 429 answer (or any answer with Retry-After) throttles: until its end no request is
// sent and each fetch fails at once as throttled.
class RemoteConfig : public Service {
  public:
    using Clock = std::chrono::system_clock;
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { None, Throttled, Error };

    struct FetchOutcome {
        bool canceled = false;
        bool faulted = false;
        LastFetchStatus status = LastFetchStatus::Pending;
        FetchFailureReason reason = FetchFailureReason::None;
        Clock::time_point throttledEndTime{};
        std::string error;  // what went wrong, for the log
    };
    using Done = std::function<void(const FetchOutcome&)>;

    RemoteConfig();

    // The server's address; the "serverUrl" setting until set.
    void SetServer(std::string url);
    const std::string& server() const { return server_; }
    // The clock that throttling is measured on (tests set it).
    void SetClock(std::function<Clock::time_point()> clock);

    void SetDefaults(const std::map<std::string, std::string>& defaults);
    // Fetches fresh values, ignoring any cached ones; `done` runs on a worker thread.
    void FetchAsync(Done done);
    // Makes the last fetched values the active ones (main thread); false when there were none.
    bool ActivateFetched();

    // The keys the service knows, in its order: the server's, then the defaults it did not send.
    std::vector<std::string> Keys() const;
    // The active value of a key, else its default, else the empty text.
    std::string GetValue(const std::string& key) const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    Http& http_;
    std::string server_;
};

}  // namespace platform
