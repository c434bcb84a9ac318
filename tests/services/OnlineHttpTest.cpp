// The web client against the development server over libcurl.
#ifdef VELMORA_NATIVE
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "services/DevServer.h"

namespace {

using servicestest::DevServer;
using servicestest::TempFolder;

// Gives each test its own app and folder, with the real web client in place. The server outlives
// the single test, so its answers are put back to normal on both sides of it.
class OnlineHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DevServer::Shared().running()) GTEST_SKIP() << "python3 or ffmpeg missing";
        DevServer::Shared().Reset();
        servicestest::UseDesktopServices(app.engine());
    }
    void TearDown() override { DevServer::Shared().Reset(); }

    // Turns the callback into a plain return value by waiting on a promise. No frame runs during
    // the wait, so this relies on the client answering without frames; an answer delivered by a
    // frame would never arrive. The cap defaults to 1 << 20, or 1048576 bytes.
    platform::HttpResponse Download(const std::string& path, const std::string& file,
                                    size_t maxBytes = 1u << 20) {
        platform::HttpRequest request;
        request.url = DevServer::Shared().base() + path;
        request.maxBytes = maxBytes;
        std::promise<platform::HttpResponse> answer;
        http().Download(request, file, [&](platform::HttpResponse r) { answer.set_value(r); });
        return answer.get_future().get();
    }
    platform::Http& http() { return app.engine().Get<platform::Http>(); }

    platform::HeadlessApp app;
    TempFolder folder;
};

TEST_F(OnlineHttp, AWholeDownloadLandsAtItsPathAndNothingElseStays) {
    const std::string file = folder.path() + "/cache1.mp4";
    platform::HttpResponse response = Download("/videos/promo1.mp4", file);
    EXPECT_TRUE(response.ok()) << response.Describe();
    // More than 1000 bytes rules out an empty file or a short error text saved in place of the
    // video.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(OnlineHttp, ACutOrRefusedDownloadLeavesNoFileAndKeepsTheOldOne) {
    for (const char* mode : {"cut", "404"}) {
        DevServer::Shared().Control(std::string("path=/videos/promo1.mp4&mode=") + mode);
        // Each mode gets a new name, newcut.mp4 or new404.mp4, so a file found there can only come
        // from that attempt.
        const std::string file = folder.path() + "/new" + mode + ".mp4";
        EXPECT_FALSE(Download("/videos/promo1.mp4", file).ok()) << mode;
        EXPECT_FALSE(std::filesystem::exists(file)) << mode;
        EXPECT_FALSE(std::filesystem::exists(file + ".part")) << mode;
    }
    // A file already there survives a failed renewal.
    const std::string kept = folder.path() + "/kept.mp4";
    // The loop left this path answering 404, so it must be set back before the good copy can be
    // fetched.
    DevServer::Shared().Control("path=/videos/promo1.mp4&mode=ok");
    ASSERT_TRUE(Download("/videos/promo1.mp4", kept).ok());
    const auto size = std::filesystem::file_size(kept);
    DevServer::Shared().Control("path=/videos/promo1.mp4&mode=cut");
    EXPECT_FALSE(Download("/videos/promo1.mp4", kept).ok());
    // An unchanged size shows that the cut transfer did not write over the old copy, which would
    // have become shorter.
    EXPECT_EQ(std::filesystem::file_size(kept), size);
}

TEST_F(OnlineHttp, AnAnswerOverTheCapFailsAndIsNotKept) {
    const std::string file = folder.path() + "/big.mp4";
    // The first test shows that this same video is larger than 1000 bytes, so the cap is certain
    // to be passed.
    platform::HttpResponse response = Download("/videos/promo1.mp4", file, 1000);
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OnlineHttp, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
        std::promise<platform::HttpResponse> answer;
        http().Get({url}, [&](platform::HttpResponse r) { answer.set_value(r); });
        platform::HttpResponse response = answer.get_future().get();
        EXPECT_FALSE(response.ok()) << url;
        // The error text is checked as well, because a plain failure could also mean that the
        // address was tried and nothing answered.
        EXPECT_NE(response.error.find("only http and https"), std::string::npos) << url;
    }
}

TEST_F(OnlineHttp, ASlowServerRunsIntoTheTotalTimeout) {
    DevServer::Shared().Control("path=/config&mode=slow&seconds=3");
    platform::HttpRequest request;
    request.url = DevServer::Shared().base() + "/config";
    request.totalTimeoutSeconds = 0.5;
    std::promise<platform::HttpResponse> answer;
    const auto start = std::chrono::steady_clock::now();
    http().Get(request, [&](platform::HttpResponse r) { answer.set_value(r); });
    platform::HttpResponse response = answer.get_future().get();
    EXPECT_FALSE(response.ok());
    // The server holds its answer for 3 s and the client may wait 0.5 s. Ending within 2 s proves
    // that the timeout stopped the request, while leaving room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
#endif
