// A level file: any bytes are refused with one line that names the file, or load, and a
// level that loads reads back the same once written out.

#include <cstddef>
#include <cstdint>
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
