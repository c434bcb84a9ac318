/*
 * Judges an address before it can reach the plugged-in opener. Open turns an empty string away
 * silently, lets IsWebAddress check the scheme and the bytes, and logs a refusal through
 * Printable. An accepted address is logged first and then handed on.
 */
#include "platform/url/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char c) {
               // Only the text is lowered, so the prefix has to be given in lower case. Without
               // the cast, a byte above 0x7f could reach tolower as a negative value, which is
               // undefined.
               return std::tolower(static_cast<unsigned char>(c)) == expected;
           });
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A refused address goes to the log with its control characters shown as '?', so that it
// cannot forge log lines of its own.
std::string Printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return shown;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size())
            return !HasControlCharacter(url);
    }
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) return false;
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open URL " + Printable(url) + ": only http and https pages open");
        return false;
    }
    Log::Info("Open URL " + url);
    if (opener_) opener_(url);
    return true;
}

}  // namespace platform
