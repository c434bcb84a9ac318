// An AdsInfor record in its stored JSON form: any bytes are refused or read without
// throwing; a record that reads has an ID of 0 or more and reads back the same once
// written out.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/AdsInfor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entry = AdsInfor::ParseJson(text);
    if (!entry) return 0;
    if (entry->ID < 0) __builtin_trap();
    if (AdsInfor::ParseJson(entry->ToJson()) != entry) __builtin_trap();
    return 0;
}
