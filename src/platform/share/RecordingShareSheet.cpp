/*
 * Formats a request as one line with its fields in fixed order, logs it, and appends a copy to the
 * list in call order.
 */
#include "platform/share/RecordingShareSheet.h"

#include "platform/Log.h"

namespace platform {

std::string RecordingShareSheet::Describe(const ShareRequest& request) {
    return "Share " + request.file.string() + " | " + request.subject + " | " + request.text +
           " | " + request.title;
}

void RecordingShareSheet::Share(const ShareRequest& request) {
    Log::Info(Describe(request));
    requests_.push_back(request);
}

}  // namespace platform
