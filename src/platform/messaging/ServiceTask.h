#pragma once

#include <string>
#include <vector>

namespace platform {

// How an asynchronous service call ended, with its errors when it faulted.
struct ServiceTask {
    enum class Status { Completed, Canceled, Faulted };
    struct Error {
        std::string description;
        bool fromMessaging = false;  // a messaging error, named by `code`
        std::string code;
    };

    Status status = Status::Completed;
    std::vector<Error> errors;

    bool IsCanceled() const { return status == Status::Canceled; }
    bool IsFaulted() const { return status == Status::Faulted; }
    bool IsCompleted() const { return status == Status::Completed; }
};

}  // namespace platform
