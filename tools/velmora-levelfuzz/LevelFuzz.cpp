// Feeds arbitrary bytes to the level loader. Built with clang, this is a libFuzzer target
// (`velmora-levelfuzz tests/data/levels`); with any other compiler it is a checker that loads
// each file named on the command line and prints its result line, so a crashing input found
// by the fuzzer can be replayed in the ordinary build.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "levels/format/LevelLoader.h"
#include "levels/format/LevelWriter.h"

using levels::format::LevelLoader;

namespace {

// A level that loads must read back the same after being written out.
bool RoundTrips(const levels::format::LevelLoadResult& result, std::string_view name) {
    if (!result.ok()) return true;
    auto again = LevelLoader::LoadString(levels::format::LevelWriter::Write(*result.level), name);
    return again.ok() && *again.level == *result.level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = LevelLoader::LoadString(text, "fuzz.json");
    if (!result.ok() && result.error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
    if (!RoundTrips(result, "fuzz.json")) __builtin_trap();
    return 0;
}

#ifndef VELMORA_LIBFUZZER
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LEVEL.json...\n", argv[0]);
        return 2;
    }
    int refused = 0;
    for (int i = 1; i < argc; ++i) {
        auto result = LevelLoader::LoadFile(argv[i]);
        for (const auto& warning : result.warnings) std::printf("warning: %s\n", warning.c_str());
        std::string name = std::filesystem::path(argv[i]).filename().string();
        if (result.ok() && !RoundTrips(result, name)) {
            std::printf("%s: loads, but does not read back the same once written\n", name.c_str());
            ++refused;
        } else if (result.ok()) {
            std::printf("%s: ok\n", name.c_str());
        } else {
            std::printf("%s\n", result.error.c_str());
            ++refused;
        }
    }
    return refused == 0 ? 0 : 1;
}
#endif
