/*
 * Checks how colour tags split a string into runs and how the text widget shows them. A run
 * without a colour of its own is drawn in the label's colour. The table pairs markup with the
 * exact runs expected, and whatever is not a complete, valid tag has to survive as literal text.
 * The widget tests then go through SetText or the constructor and look at the plain text, the runs
 * and the drawn colours.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

namespace {

using platform::Color;
using platform::TextMarkup;
using platform::TextRun;

const Color kGold = Color::FromBytes(0xf1, 0xe8, 0x70);
const Color kRed = Color::FromBytes(0xff, 0, 0);

struct MarkupCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string markup;
    std::vector<TextRun> runs;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsIntoColouredRuns) {
    EXPECT_EQ(TextMarkup::Parse(GetParam().markup), GetParam().runs);
}

// A closing tag returns to the enclosing colour, so "d" in Nested is gold again after the red "c".
// Neighbouring stretches of the same colour join: the empty red stretch leaves one run "ab", not
// "a" and "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"FurthestLevel",
                   "Level <color=#f1e870>04</color>/65",
                   {{"Level ", std::nullopt}, {"04", kGold}, {"/65", std::nullopt}}},
        MarkupCase{"PlainText", "Level 3", {{"Level 3", std::nullopt}}},
        MarkupCase{"Empty", "", {}},
        MarkupCase{"UpperCaseHex", "<color=#F1E870>65</color>", {{"65", kGold}}},
        MarkupCase{
            "WithAlpha", "<color=#ff000080>x</color>", {{"x", Color::FromBytes(255, 0, 0, 0x80)}}},
        MarkupCase{
            "Nested",
            "a<color=#f1e870>b<color=#ff0000>c</color>d</color>e",
            {{"a", std::nullopt}, {"b", kGold}, {"c", kRed}, {"d", kGold}, {"e", std::nullopt}}},
        MarkupCase{
            "LeftOpenColoursTheRest", "a<color=#ff0000>bc", {{"a", std::nullopt}, {"bc", kRed}}},
        MarkupCase{"NamedColourStaysLiteral",
                   "<color=red>x</color>",
                   {{"<color=red>x</color>", std::nullopt}}},
        MarkupCase{"BadHexStaysLiteral", "<color=#ggeeff>x", {{"<color=#ggeeff>x", std::nullopt}}},
        MarkupCase{"StrayCloseStaysLiteral", "a</color>b", {{"a</color>b", std::nullopt}}},
        MarkupCase{"UnfinishedTagStaysLiteral",
                   "I <3 <color=#ff0000",
                   {{"I <3 <color=#ff0000", std::nullopt}}},
        MarkupCase{"EmptyColouredStretchLeavesNoRun",
                   "a<color=#ff0000></color>b",
                   {{"ab", std::nullopt}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Markup, HexColourNeedsHashAndSixOrEightDigits) {
    EXPECT_EQ(TextMarkup::ParseHexColor("#f1e870"), kGold);
    EXPECT_FALSE(TextMarkup::ParseHexColor("f1e870"));
    // Five digits here and seven below: lengths between the accepted six and eight are refused
    // too.
    EXPECT_FALSE(TextMarkup::ParseHexColor("#f1e87"));
    EXPECT_FALSE(TextMarkup::ParseHexColor("#f1e8700"));
}

TEST(TextWidget, ShowsTheTextWithoutItsTags) {
    platform::HeadlessApp app;
    auto& text = app.scene().CreateObject("label").AddComponent<platform::Text>();
    text.SetText("Level <color=#f1e870>09</color>/65");
    EXPECT_EQ(text.plainText(), "Level 09/65");
    // A second SetText replaces the three earlier runs instead of adding to them.
    text.SetText("12");
    EXPECT_EQ(text.plainText(), "12");
    EXPECT_EQ(text.runs().size(), 1u);
}

TEST(TextWidget, FadingTheLabelFadesTheMarkedUpPartToo) {
    platform::HeadlessApp app;
    auto& text = app.scene().CreateObject("label").AddComponent<platform::Text>(
        "Level <color=#f1e870>04</color>/65");
    text.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    auto drawn = text.DrawnRuns();
    // Stops the test here if runs are missing, since the lines below index into them.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The tagged run keeps its own red, green and blue, but its alpha follows the label's 0.5.
    EXPECT_FLOAT_EQ(drawn[1].color->r, kGold.r);
    EXPECT_FLOAT_EQ(drawn[1].color->a, 0.5f);
    EXPECT_EQ(drawn[2].color, drawn[0].color);
}

}  // namespace
