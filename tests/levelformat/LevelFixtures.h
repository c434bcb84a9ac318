/*
 * Builds paths to the level fixtures under VELMORA_TEST_DATA and reads them whole for the tests.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace levelformat_test {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(VELMORA_TEST_DATA) / "levels" / name;
}

inline std::string ReadFixture(const std::string& name) {
    // Binary mode keeps the stored line endings; a file that cannot be opened yields an empty
    // string.
    std::ifstream file(FixturePath(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace levelformat_test
