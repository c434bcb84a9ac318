/*
 * Looks rigs up by name in a cache and reads the JSON file only on a miss.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/Log.h"

namespace platform {

SkeletonLibrary::SkeletonLibrary() : directory_(std::string(VELMORA_ASSETS_DIR) + "/skeletons") {}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    auto data = SkeletonData::LoadFile(directory_ + "/" + name + ".json", &error);
    // A failed load is not cached, so the next request for that name tries again.
    if (!data) {
        Log::Error(error);
        return nullptr;
    }
    cache_.emplace(name, data);
    return data;
}

}  // namespace platform
