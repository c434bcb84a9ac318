/*
 * Performs one blocking HTTP request with libcurl and fills an HttpResponse from its callbacks.
 * Perform sets up a handle and a Transfer on its stack, then curl_easy_perform calls back on the
 * same thread: body bytes go to the caller's sink, header lines into the response, and the cancel
 * flag is polled. Afterwards the status and any error are added to the response; the body itself
 * is never kept there.
 */
#include "platform/backends/native/CurlHttpBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// What the callbacks share, borrowed from Perform. They dereference the pointers without a check,
// so Perform sets all three before the transfer starts.
struct Transfer {
    const HttpBackend::Sink* sink = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    HttpResponse* response = nullptr;
};

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Anything but the full count makes curl stop with a write error.
    return (*transfer.sink)(std::string_view(data, bytes)) ? bytes : 0;
}

std::string Trimmed(std::string text) {
    // The character arrives as unsigned because std::isspace is undefined for negative values.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator points just past the last character kept. A text of blanks is
    // already empty here, and nothing more is erased.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    // A redirect's answer starts again with a status line: keep only the last answer's.
    if (line.rfind("HTTP/", 0) == 0) transfer.response->headers.clear();
    // Only the first colon splits, so a value may hold others. "Content-Type: text/html\r\n" is
    // stored as "content-type" with "text/html"; a name that comes twice keeps its last value.
    // Status and blank lines have no name to store.
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        transfer.response->headers[Trimmed(name)] = Trimmed(line.substr(colon + 1));
    }
    return size * count;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
    // canceled.
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0);
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
    static std::once_flag once;
    // Global setup has to come before the first easy handle, and once serves all backends, even
    // those built on several threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpBackend::Perform(const HttpRequest& request, const Sink& sink,
                                      const std::atomic<bool>& cancel) {
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer{&sink, &cancel, &response};
    char errors[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would be unsafe with requests on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    // Progress is off by default, and CheckCancel would then never be called.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    // Read before the error check, so a transfer that broke off midway keeps its status; without
    // any answer it stays 0.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        // A sink that refuses data ends as a write error, not as canceled. An answer such as 404
        // is no error here: code is CURLE_OK and the status tells.
        response.canceled = code == CURLE_ABORTED_BY_CALLBACK;
        response.error = errors[0] ? errors : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace platform
