#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace platform {

// One GET request and the limits it runs under. Certificates are always verified.
struct HttpRequest {
    std::string url;
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 30;
    // The most bytes taken in the answer's body; a longer answer fails as a whole.
    size_t maxBytes = 16u << 20;
    int maxRedirects = 3;
};

// What came back. `error` is empty only when an answer arrived whole, whatever its status.
struct HttpResponse {
    int status = 0;     // the HTTP status; 0 when no answer came
    std::string error;  // why the transfer failed
    bool canceled = false;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;                            // requests to memory only

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // The header's value, or the empty text.
    std::string Header(const std::string& lowerCaseName) const {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? std::string() : it->second;
    }
    // The failure as one line for the log: the transfer's error, else the status.
    std::string Describe() const;
};

}  // namespace platform
