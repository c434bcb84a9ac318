/*
 * Checks how text becomes characters and how a loaded font measures them. Decoding needs no font
 * file, while the measuring test loads the default font and is skipped when that is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TrueTypeFont.h"

using namespace platform;

TEST(TextDecoding, Utf8BecomesCharactersAndBadBytesBecomeReplacementMarks) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    };
    // In the last case 0x28 cannot continue 0xE2, so the lead byte becomes one mark, 0x28 is read
    // afresh as '(' and the stray 0xA1 becomes a second mark.
    const std::vector<Case> cases = {
        {"Level 4/65", U"Level 4/65"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x99\x82", U"\U0001F642"},
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b"},
        {"cut \xC3", U"cut \uFFFD"},         // the string ends inside a character
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a broken continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(TrueTypeFont::Decode(c.utf8), c.expected) << c.utf8;
}

TEST(TextFont, MissingFontFileIsReportedNotFatal) {
    EXPECT_EQ(TrueTypeFont::Load("/no/such/font.ttf"), nullptr);
}

TEST(TextFont, TheGameFontMeasuresWiderTextsWiderAndScalesWithSize) {
    auto font = TrueTypeFont::Load(TrueTypeFont::DefaultPath());
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    float one = font->Measure(U"1", 40), many = font->Measure(U"1111", 40);
    EXPECT_GT(one, 0);
    // Equal digits simply add their advances, so four are four times as wide as one.
    EXPECT_NEAR(many, 4 * one, 0.01);
    EXPECT_NEAR(font->Measure(U"88", 80), 2 * font->Measure(U"88", 40), 0.01);
    EXPECT_GT(font->ascent(), 0);
    // Descent is measured from the baseline, so below it is negative.
    EXPECT_LT(font->descent(), 0);
    // Characters the atlas lacks draw as '?', never as nothing.
    EXPECT_EQ(font->GlyphFor(U'\U0001F642').advance, font->GlyphFor(U'?').advance);
}
