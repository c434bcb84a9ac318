#include "platform/backends/posix/XdgOpen.h"

#include "platform/Log.h"
#include "platform/backends/posix/DetachedProcess.h"

namespace platform {

bool XdgOpen::Open(const std::string& target, const std::string& program) {
    // A target that looks like an option would be read as one.
    if (target.empty() || target.front() == '-') {
        Log::Warning("Cannot open '" + target + "': not a web address or an absolute path");
        return false;
    }
    std::string problem = DetachedProcess::Start({program, target});
    if (problem.empty()) return true;
    Log::Warning("Cannot open " + target + " (" + problem + ")");
    return false;
}

}  // namespace platform
