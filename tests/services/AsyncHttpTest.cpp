// The web client and the push poller with a backend that answers after the request has been
// made and returned, on the main thread, as a browser's fetch does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/http/Http.h"
#include "platform/messaging/PushMessaging.h"

namespace {

using platform::HttpBackend;
using platform::HttpRequest;
using platform::HttpResponse;

// Keeps every request until the test answers it.
class LaterHttp : public HttpBackend {
  public:
    struct Asked {
        std::string url;
        Sink sink;
        Finished finished;
    };

    void Start(const HttpRequest& request, Sink sink, const std::atomic<bool>&,
               Finished finished) override {
        asked->push_back({request.url, std::move(sink), std::move(finished)});
    }

    // Answers the oldest request: the body in two pieces, then the status.
    static void Answer(std::deque<Asked>& asked, int status, const std::string& body,
                       std::map<std::string, std::string> headers = {}) {
        Asked next = std::move(asked.front());
        asked.pop_front();
        HttpResponse response;
        response.status = status;
        response.headers = std::move(headers);
        const size_t half = body.size() / 2;
        if (!next.sink(std::string_view(body).substr(0, half)) ||
            !next.sink(std::string_view(body).substr(half)))
            response.error = "stopped by the game";
        next.finished(std::move(response));
    }

    std::shared_ptr<std::deque<Asked>> asked = std::make_shared<std::deque<Asked>>();
};

// A folder of its own, removed with everything in it.
struct Folder {
    Folder() {
        char name[] = "/tmp/velmora-async-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

class AsyncHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<LaterHttp>();
        asked = backend->asked;
        http().SetBackend(std::move(backend));
    }
    platform::Http& http() { return app.engine().Get<platform::Http>(); }
    // Requests start on the web client's workers where there are threads: wait until they
    // have reached the backend.
    void Settle() { http().WaitIdle(); }
    void RunFrame() {
        app.RunFrame();
        Settle();
    }

    platform::HeadlessApp app;
    std::shared_ptr<std::deque<LaterHttp::Asked>> asked;
};

TEST_F(AsyncHttp, AnAnswerReachesItsCallerWhenItComesWithItsStatusHeadersAndBody) {
    std::optional<HttpResponse> got;
    http().Get({"http://server/config"}, [&](HttpResponse r) { got = std::move(r); });
    Settle();
    ASSERT_EQ(asked->size(), 1u);
    EXPECT_FALSE(got) << "answered before the answer came";
    LaterHttp::Answer(*asked, 429, "{\"slow\": 1}", {{"retry-after", "120"}});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 429);
    EXPECT_EQ(got->Header("retry-after"), "120");
    EXPECT_EQ(got->body, "{\"slow\": 1}");
    EXPECT_FALSE(got->ok());
}

TEST_F(AsyncHttp, ALateDownloadTakesItsPathOnlyWhenWholeAndSuccessful) {
    Folder folder;
    struct Case {
        const char* name;
        int status;
        size_t bodyBytes;
        bool kept;
    };
    const Case cases[] = {
        {"whole", 200, 100, true},
        {"refused", 404, 100, false},
        {"too big", 200, 5000, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path + "/" + c.name + ".mp4";
        HttpRequest request{"http://server/video.mp4"};
        request.maxBytes = 1000;
        std::optional<HttpResponse> got;
        http().Download(request, path, [&](HttpResponse r) { got = std::move(r); });
        Settle();
        EXPECT_TRUE(std::filesystem::exists(path + ".part")) << c.name;
        LaterHttp::Answer(*asked, c.status, std::string(c.bodyBytes, 'v'));
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->ok(), c.kept) << c.name << ": " << got->Describe();
        EXPECT_EQ(std::filesystem::exists(path), c.kept) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        if (c.kept) {
            EXPECT_EQ(std::filesystem::file_size(path), c.bodyBytes);
        }
    }
}

TEST_F(AsyncHttp, APollerOfFramesAsksOnceAtATimeAndAgainAnIntervalAfterEachAnswer) {
    auto& messaging = app.engine().Get<platform::PushMessaging>();
    messaging.pollOnFrames = true;
    messaging.SetServer("http://server");
    messaging.SetPollInterval(1.0);
    std::vector<std::string> titles;
    messaging.SetHandlers([&](const platform::PushMessage& m) { titles.push_back(m.title); }, {});
    messaging.SubscribeAsync("news", {});
    Settle();
    LaterHttp::Answer(*asked, 200, "{\"token\": \"t\"}");
    ASSERT_TRUE(asked->empty());

    RunFrame();
    ASSERT_EQ(asked->size(), 1u);
    EXPECT_EQ(asked->front().url, "http://server/messages?topic=news&after=0");
    for (int i = 0; i < 120; ++i) RunFrame();  // no second request while one is unanswered
    EXPECT_EQ(asked->size(), 1u);
    LaterHttp::Answer(*asked, 200,
                      "{\"messages\": [{\"id\": 1, \"notification\": {\"title\": \"a\"}},"
                      " {\"id\": 2, \"notification\": {\"title\": \"b\"}}]}");
    EXPECT_EQ(titles, (std::vector<std::string>{"a", "b"}));

    // One second of 60 frames after the frame that saw the answer, the next poll goes out.
    RunFrame();
    int frames = 0;
    while (asked->empty() && frames < 200) {
        RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    ASSERT_EQ(asked->size(), 1u);
    EXPECT_EQ(asked->front().url, "http://server/messages?topic=news&after=2");
    // A message already handed over is not handed over again.
    LaterHttp::Answer(*asked, 200,
                      "{\"messages\": [{\"id\": 2, \"notification\": {\"title\": \"b\"}},"
                      " {\"id\": 3, \"notification\": {\"title\": \"c\"}}]}");
    EXPECT_EQ(titles, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
