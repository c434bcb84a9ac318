/*
 * Keeps a backend in place from construction on; passing null to SetBackend brings back a fresh
 * recording one.
 */
#include "platform/share/ShareSheet.h"

#include "platform/share/RecordingShareSheet.h"

namespace platform {

ShareSheet::ShareSheet() : backend_(std::make_unique<RecordingShareSheet>()) {}

void ShareSheet::SetBackend(std::unique_ptr<ShareSheetBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingShareSheet>();
}

}  // namespace platform
