/*
 * Forwards each call straight to a C-linkage function that the page implements.
 */
#include "platform/backends/web/BrowserPage.h"

extern "C" {
void velmora_page_watch_audio();
void velmora_page_notice(const char* text);
void velmora_page_first_frame();
void velmora_page_request_persistence();
void velmora_page_console(int level, const char* text);
}

namespace platform {

void BrowserPage::WatchAudio() {
    velmora_page_watch_audio();
}

void BrowserPage::ShowNotice(const std::string& line) {
    // c_str() points into the caller's string, so the pointer is good for the length of this call;
    // a null character inside the line would end the text early.
    velmora_page_notice(line.c_str());
}

void BrowserPage::ReportFirstFrame() {
    velmora_page_first_frame();
}

void BrowserPage::RequestPersistentStorage() {
    velmora_page_request_persistence();
}

void BrowserPage::WriteConsole(int level, const std::string& line) {
    velmora_page_console(level, line.c_str());
}

}  // namespace platform
