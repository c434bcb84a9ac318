// A skeleton rig file: any bytes are refused with a message that names the file, or load;
// a rig that loads can be posed and its shapes placed at any moment of each of its animations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/SkeletonShapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto rig = platform::SkeletonData::Parse(text, "fuzz.json", &error);
    if (!rig) {
        if (error.rfind("fuzz.json", 0) != 0) __builtin_trap();
        return 0;
    }
    auto draw = [&](const platform::AnimationData* animation, float time) {
        const auto pose = platform::SkeletonPose::Evaluate(*rig, animation, time);
        platform::PlaceShapes(*rig, pose, platform::Affine2{}, platform::Color::White());
    };
    draw(nullptr, 0);
    for (const auto& animation : rig->animations())
        for (float t :
             {0.f, animation.duration * 0.37f, animation.duration, animation.duration + 1})
            draw(&animation, t);
    return 0;
}
