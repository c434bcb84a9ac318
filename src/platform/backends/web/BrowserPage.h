#pragma once

#include <string>

namespace platform {

// The page around the game's canvas (web/index.html and the backend's velmora_page.js): the
// few things the html5 and OpenAL libraries do not cover.
class BrowserPage {
  public:
    // Resumes the sound on the player's first touchend, mousedown or keydown (browsers start
    // it suspended), suspends it while the page is hidden and resumes it when it comes back.
    // Call once OpenAL has made its context.
    static void WatchAudio();
    // One line over the top of the game, for what the player should know but need not act on.
    static void ShowNotice(const std::string& line);
    // Tells the page that the first frame is drawn: it drops its loading card.
    static void ReportFirstFrame();
    // Writes a line of the game's log to the browser's console, at its level (0 info,
    // 1 warning, 2 error), for whoever looks into the page.
    static void WriteConsole(int level, const std::string& line);
    // Asks the browser not to clear our storage when space runs short.
    static void RequestPersistentStorage();
};

}  // namespace platform
