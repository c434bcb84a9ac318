// The pure readers of what the server sends and what the store keeps.
#include <gtest/gtest.h>

#include "platform/ads/HouseAdLibrary.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/config/Settings.h"
#include "platform/messaging/PushMessage.h"
#include "platform/remoteconfig/RemoteConfigAnswer.h"
#include "services/AdsInfor.h"
#include "services/CrossAdsList.h"

namespace {

// Each row pairs a text with the entries it should give and the number of parts it should leave
// out. A part that can't be read costs just itself, as "bad" between two good entries shows, and
// the good ones keep their order.
TEST(CrossAdsListParse, TakesGoodEntriesAndSkipsBadOnesWithALine) {
    struct Case {
        const char* text;
        std::vector<AdsInfor> entries;
        size_t skipped;
    };
    // The row of bare semicolons expects neither entries nor skips, so an empty part is not
    // counted as a bad one. The row with spaces and a line break expects clean fields, so blanks
    // around a field are dropped. 99999999999 is all digits but too large for 32 bits, and is
    // skipped like a word.
    const Case cases[] = {
        {"", {}, 0},
        {"3-V-G-N", {{3, "V", "G", "N"}}, 0},
        {"3-V-G-N-more-fields", {{3, "V", "G", "N"}}, 0},
        {"1-a-b", {}, 1},
        {"x-a-b-c", {}, 1},
        {"-1-a-b-c", {}, 1},
        {"99999999999-a-b-c", {}, 1},
        // One bad entry no longer stops the ones after it.
        {"1-a-b-c;bad;2-d-e-f", {{1, "a", "b", "c"}, {2, "d", "e", "f"}}, 1},
        {" 4 - a - b - c ;\n5-d-e-f;", {{4, "a", "b", "c"}, {5, "d", "e", "f"}}, 0},
        {";;;", {}, 0},
    };
    for (const Case& c : cases) {
        CrossAdsList list = CrossAdsList::Parse(c.text);
        EXPECT_EQ(list.entries, c.entries) << c.text;
        EXPECT_EQ(list.skipped.size(), c.skipped) << c.text;
    }
    // Entries are numbered from 0 by their place in the text, bad ones included: "1-a" is entry 0
    // and "x-a-b-c" is entry 1. The messages are compared word for word, so rewording one means
    // changing it here too.
    EXPECT_EQ(CrossAdsList::Parse("1-a;x-a-b-c").skipped,
              (std::vector<std::string>{
                  "cross promotion entry 0 skipped: fewer than four fields",
                  "cross promotion entry 1 skipped: its ID is not a whole number"}));
}

TEST(AdsInforJson, IsStoredWithItsMembersInOrderAndReadBack) {
    const AdsInfor entry(3, "http://v/3.mp4", "https://store/3", "Velmora \"Three\"");
    // The constructor takes the video address before the game address, while the stored text puts
    // GameUrl before videoUrl. The comparison is on the exact text, so a change in the order or
    // spelling of the members fails.
    EXPECT_EQ(
        entry.ToJson(),
        R"({"ID":3,"GameUrl":"https://store/3","videoUrl":"http://v/3.mp4","NameGame":"Velmora \"Three\""})");
    // The quotes in the name must survive being escaped and read back for the two entries to be
    // equal.
    EXPECT_EQ(AdsInfor::ParseJson(entry.ToJson()), entry);
    // Bytes that are not UTF-8 are replaced, never thrown over.
    EXPECT_NO_THROW(AdsInfor(1, "v", "g", "bad \xff name").ToJson());
}

// One wrong member spoils the whole entry: a text or fraction as the ID, or a number as GameUrl.
// 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit number can hold.
TEST(AdsInforJson, AnythingElseIsNoEntry) {
    for (const char* text :
         {"", "[]", "null", "{", R"({"ID":"3"})", R"({"ID":-1})", R"({"ID":1.5})",
          R"({"ID":1,"GameUrl":5})", R"({"GameUrl":"g"})", R"({"ID":4294967296})"})
        EXPECT_FALSE(AdsInfor::ParseJson(text)) << text;
    // The ID is the one member that must be there; missing texts are read as empty.
    EXPECT_EQ(AdsInfor::ParseJson(R"({"ID":7})"), AdsInfor(7, "", "", ""));
}

TEST(RemoteConfigAnswerParse, KeepsTheServersOrderAndTakesValuesAsText) {
    auto answer = platform::RemoteConfigAnswer::Parse(
        R"({"backupnetwork": 1, "adduration": "", "ad_inhouse": "1-a-b-c", "flag": true, "gone": null})");
    ASSERT_TRUE(answer);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Pairs is a list, so order counts: "backupnetwork" comes before "adduration", which a sorted
    // map would turn round. The number and the flag become their JSON spelling, and null becomes
    // an empty text while its key is kept.
    EXPECT_EQ(answer->values, (Pairs{{"backupnetwork", "1"},
                                     {"adduration", ""},
                                     {"ad_inhouse", "1-a-b-c"},
                                     {"flag", "true"},
                                     {"gone", ""}}));
    // A nested object or list refuses the whole answer, so no part of it is taken.
    for (const char* text :
         {"", "[1]", "\"x\"", R"({"a": {"b": 1}})", R"({"a": [1]})", R"({"a": )"})
        EXPECT_FALSE(platform::RemoteConfigAnswer::Parse(text)) << text;
}

TEST(RetryAfterParse, SecondsOrAnHttpDate) {
    using namespace std::chrono;
    // This moment is 15 January 2027, 08:00:00 UTC; the dates below are placed around it.
    const system_clock::time_point now = system_clock::from_time_t(1'800'000'000);
    EXPECT_EQ(platform::ParseRetryAfter("120", now), now + seconds(120));
    EXPECT_EQ(platform::ParseRetryAfter(" 0 ", now), now);
    // A date already past is returned as it stands, not moved up to now.
    EXPECT_EQ(platform::ParseRetryAfter("Sun, 06 Nov 1994 08:49:37 GMT", now),
              system_clock::from_time_t(784111777));
    // 09:00:00 is one hour after now, hence the 3600 seconds.
    EXPECT_EQ(platform::ParseRetryAfter("Fri, 15 Jan 2027 09:00:00 GMT", now),
              system_clock::from_time_t(1'800'000'000 + 3600));
    // Dates more than a day ahead (one far enough overflowed the clock) or before 1970.
    for (const char* text :
         {"", "soon", "-5", "90000", "12abc", "Sun, 06 Nov 1994", "Sun, 06 Nov 3988 08:49:37 GMT",
          "Sat, 16 Jan 2027 08:00:01 GMT", "Thu, 01 Jan 1969 00:00:00 GMT"})
        EXPECT_FALSE(platform::ParseRetryAfter(text, now)) << text;
    EXPECT_EQ(platform::FormatUtc(system_clock::from_time_t(784111777)), "1994-11-06 08:49:37 UTC");
}

// The list holds five items. The one without an id, the one whose id is a text and the bare 7 are
// dropped, which leaves ids 1 and 3.
TEST(PushMessageParse, ReadsEveryPartAndLeavesOutMessagesWithoutAnId) {
    auto messages = platform::PushMessage::ParseList(R"({"messages": [
        {"id": 1, "from": "/topics/t", "notification": {"title": "T", "body": "B"},
         "link": "https://l", "data": {"k": "v", "n": 2}},
        {"from": "no id"}, {"id": "2"}, 7,
        {"id": 3}]})");
    ASSERT_TRUE(messages);
    // The size is asserted, not just expected, because the lines below index both messages.
    ASSERT_EQ(messages->size(), 2u);
    const platform::PushMessage& first = (*messages)[0];
    EXPECT_EQ(first.from, "/topics/t");
    EXPECT_TRUE(first.hasNotification);
    EXPECT_EQ(first.title, "T");
    EXPECT_EQ(first.body, "B");
    EXPECT_EQ(first.link, "https://l");
    // The number 2 in the data arrives as the text "2".
    EXPECT_EQ(first.data,
              (std::vector<std::pair<std::string, std::string>>{{"k", "v"}, {"n", "2"}}));
    EXPECT_FALSE((*messages)[1].hasNotification);
    // Without a list under "messages" there is no result at all, unlike a bad item inside the
    // list, which is merely left out.
    for (const char* text : {"", "{}", R"({"messages": 1})", "[]"})
        EXPECT_FALSE(platform::PushMessage::ParseList(text)) << text;
}

TEST(SettingsFile, TakesAnObjectOfTextsWholeOrNotAtAll) {
    platform::HeadlessApp app;
    auto& settings = app.engine().Get<platform::Settings>();
    EXPECT_EQ(settings.Get("pushTopic"), "games.velmora.puzzle");  // shipped
    EXPECT_TRUE(settings.LoadText(R"({"serverUrl": "http://127.0.0.1:1", "extra": "x"})"));
    EXPECT_EQ(settings.Get("serverUrl"), "http://127.0.0.1:1");
    EXPECT_EQ(settings.Get("extra"), "x");
    // The port is a number, not a text, so the whole object is refused and the new serverUrl
    // beside it must not be applied either.
    EXPECT_FALSE(settings.LoadText(R"({"serverUrl": "http://other", "port": 8765})"));
    EXPECT_EQ(settings.Get("serverUrl"), "http://127.0.0.1:1");
    EXPECT_FALSE(settings.LoadText("not json"));
    // A name that was never set reads as an empty text, not as an error.
    EXPECT_EQ(settings.Get("nobody"), "");
}

}  // namespace

namespace {

TEST(HouseAdvertIds, OnlyLettersDigitsAndUnderscoresNameAFile) {
    for (const char* id : {"house1", "H_2", "a"})
        EXPECT_TRUE(platform::HouseAdLibrary::IsSafeId(id)) << id;
    for (const char* id : {"", "../evil", "a/b", "a.b", "x y", "\xff"})
        EXPECT_FALSE(platform::HouseAdLibrary::IsSafeId(id)) << id;
    // Every character here is allowed, so the length of 65 alone is what refuses it.
    EXPECT_FALSE(platform::HouseAdLibrary::IsSafeId(std::string(65, 'a')));
}

}  // namespace
