/*
 * Checks which addresses UrlOpener passes on and what it logs about them. The fixture replaces the
 * function that does the opening with one that records the address, so no browser starts. Each
 * test then compares the return value, the recorded list and the app's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/url/UrlOpener.h"

using platform::UrlOpener;

namespace {

struct UrlOpenerFixture : ::testing::Test {
    platform::HeadlessApp app;
    // Refers to the opener owned by the app's engine, so app has to be declared before it.
    UrlOpener& opener = app.engine().Get<UrlOpener>();
    std::vector<std::string> opened;

    void SetUp() override {
        opener.SetOpener([this](const std::string& url) { opened.push_back(url); });
    }
};

TEST_F(UrlOpenerFixture, WebPagesOpenAndAreLogged) {
    // The upper-case scheme shows that the comparison ignores case, while the log keeps the
    // address as written.
    for (const char* url : {"https://play.google.com/store/apps/details?id=games.velmora.puzzle",
                            "http://127.0.0.1:8765/page", "HTTPS://Example.org/"}) {
        EXPECT_TRUE(opener.Open(url)) << url;
        EXPECT_TRUE(app.log().Contains(std::string("Open URL ") + url)) << url;
    }
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(UrlOpenerFixture, EverySchemeButHttpAndHttpsIsRefusedAndLogged) {
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "intent://scan/#Intent;scheme=zxing;end",
                             "market://details?id=games.velmora.puzzle",
                             "ftp://example.org/",
                             "/usr/bin/xterm",
                             "--help",
                             "https://",
                             "httpx://example.org",
                             " https://example.org",
                             "https://example.org/\nOpen URL https://forged.example"};
    for (const char* url : refused) {
        // Cleared for each address, so the count of one line below belongs to this address alone.
        app.log().Clear();
        EXPECT_FALSE(opener.Open(url)) << url;
        ASSERT_EQ(app.log().Lines().size(), 1u) << url;
        const platform::LogLine& line = app.log().Lines()[0];
        EXPECT_EQ(line.level, platform::LogLevel::Warning) << url;
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(line.text.rfind("Refused to open URL ", 0), 0u) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a refused address forged a line";
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenerFixture, AnEmptyAddressOpensNothingAndSaysNothing) {
    EXPECT_FALSE(opener.Open(""));
    EXPECT_TRUE(opened.empty());
    // Unlike a refused address, an empty one leaves no warning.
    EXPECT_TRUE(app.log().Lines().empty());
}

}  // namespace
