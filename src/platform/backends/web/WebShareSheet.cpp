/*
 * Logs a share request, hands its picture and texts to the page, and logs the outcome when the
 * picture could not be read or was downloaded instead.
 */
#include "platform/backends/web/WebShareSheet.h"

#include "platform/Log.h"
#include "platform/share/RecordingShareSheet.h"

extern "C" int velmora_share_file(const char* path, const char* name, const char* title,
                                  const char* text);

namespace platform {

namespace {
// What the page did with the picture (velmora_services.js).
enum Shared { kUnreadable = 0, kShareSheet = 1, kDownload = 2 };
}  // namespace

void WebShareSheet::Share(const ShareRequest& request) {
    Log::Info(RecordingShareSheet::Describe(request));
    // Subject "Level 3" and text "Done" give "Level 3 Done"; an empty subject leaves no leading
    // space.
    const std::string text =
        request.subject.empty() ? request.text : request.subject + " " + request.text;
    const int how = velmora_share_file(request.file.c_str(), request.file.filename().c_str(),
                                       request.title.c_str(), text.c_str());
    if (how == kUnreadable) Log::Error("Share: cannot read " + request.file.string());
    if (how == kDownload)
        Log::Info("Share: this browser shares no files; the picture is downloaded");
}

}  // namespace platform
