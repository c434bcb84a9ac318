/*
 * Checks the PNG encoder at both ends: the bytes it returns are read at fixed header offsets, and
 * what it writes to disk is judged by file size and presence. Small generated pictures serve as
 * input. The tests that write files keep a HeadlessApp alive, and the failure test reads its log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/PngEncoder.h"

using namespace platform;

namespace {

PixelImage Checker(int width, int height) {
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Neighbours alternate: an even x + y gives opaque blue (0, 0, 255, 255), an odd one
            // opaque red.
            uint8_t v = (x + y) % 2 ? 255 : 0;
            image.rgba.insert(image.rgba.end(), {v, 0, static_cast<uint8_t>(255 - v), 255});
        }
    return image;
}

// Needs four bytes from `at` on; 00 00 00 07 gives 7. Widening before the shift keeps a high byte
// out of the sign bit.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

TEST(PngEncoder, EncodesASignedPngOfThePicturesSize) {
    std::vector<uint8_t> png = PngEncoder::Encode(Checker(7, 3));
    // 8 signature bytes and a 25-byte IHDR chunk make 33, so the reads below stay in bounds.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    EXPECT_EQ(BigEndian(png, 16), 7u);  // IHDR width
    EXPECT_EQ(BigEndian(png, 20), 3u);  // IHDR height
}

TEST(PngEncoder, EmptyOrShortPicturesAndUnwritablePathsFailLoudly) {
    HeadlessApp app;
    EXPECT_TRUE(PngEncoder::Encode(PixelImage{}).empty());
    // 4 x 4 RGBA pixels need 64 bytes, not 10.
    PixelImage shortImage{4, 4, std::vector<uint8_t>(10)};
    EXPECT_TRUE(PngEncoder::Encode(shortImage).empty());
    EXPECT_FALSE(PngEncoder::Write(Checker(2, 2), "/no/such/folder/shot.png"));
    EXPECT_TRUE(app.log().Contains("cannot write"));
}

TEST(PngEncoder, WritesTheWholeFileAndLeavesNoPartBehind) {
    HeadlessApp app;
    auto path = std::filesystem::temp_directory_path() / "velmora-png-test.png";
    // A file left by an earlier run must not satisfy the size check.
    std::filesystem::remove(path);
    ASSERT_TRUE(PngEncoder::Write(Checker(16, 16), path));
    EXPECT_EQ(std::filesystem::file_size(path), PngEncoder::Encode(Checker(16, 16)).size());
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    std::filesystem::remove(path);
}

TEST(PngEncoder, RgbKeepsThreeChannelsOfEightBits) {
    std::vector<uint8_t> rgba = PngEncoder::Encode(Checker(5, 5));
    std::vector<uint8_t> rgb = PngEncoder::Encode(Checker(5, 5), PngEncoder::Channels::Rgb);
    ASSERT_GT(rgb.size(), 26u);
    EXPECT_EQ(rgb[24], 8);   // IHDR bit depth
    EXPECT_EQ(rgb[25], 2);   // IHDR colour type: truecolour, no alpha
    EXPECT_EQ(rgba[25], 6);  // truecolour with alpha
    EXPECT_EQ(BigEndian(rgb, 16), 5u);
}
