#pragma once

// The game's online services on a headless app, talking to the development server.
#include <string>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/files/AppFolders.h"
#include "platform/messaging/PushMessaging.h"
#include "platform/prefs/SqliteStore.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "services/Bridge.h"
#include "services/DevServer.h"
#include "services/ServiceControl.h"
#include "services/ShowAds.h"
#include "services/ZMcrossinstall.h"

namespace servicestest {

// One run of the app: its store and data folder live in `folder`, so a second run over the
// same folder is a restart. `server` empty means the server cannot be reached.
struct OnlineRun {
    OnlineRun(const std::string& folder, const std::string& server,
              bool withServiceControl = true) {
        UseDesktopServices(app.engine());
        app.engine().SetPrefs(std::make_unique<platform::SqliteStore>(folder + "/prefs.db"));
        auto& folders = app.engine().Get<platform::AppFolders>();
        folders.SetPersistentDataPath(folder + "/data");
        folders.SetTemporaryCachePath(folder + "/cache");
        // A closed loopback port: refused at once.
        const std::string address = server.empty() ? "http://127.0.0.1:9" : server;
        app.engine().Get<platform::RemoteConfig>().SetServer(address);
        auto& messaging = app.engine().Get<platform::PushMessaging>();
        messaging.SetServer(address);
        messaging.SetPollInterval(0.05);
        auto& scene = app.scene();
        ads = &scene.CreateObject("ShowAds").AddComponent<ShowAds>();
        bridge = &scene.CreateObject("Bridge").AddComponent<Bridge>();
        cross = &scene.CreateObject("ZMcrossinstall").AddComponent<ZMcrossinstall>();
        if (withServiceControl)
            control = &scene.CreateObject("ServiceControl").AddComponent<ServiceControl>();
        container = &scene.CreateObject("Screen").AddComponent<platform::RectTransform>(
            platform::Vector2{300, 250});
        app.RunFrame();
    }
    bool Logged(const std::string& line) { return app.log().Contains(line); }
    bool WaitForLine(const std::string& line, double seconds = 10) {
        return RunUntilAnswered(
            app, [&] { return Logged(line); }, seconds);
    }

    platform::HeadlessApp app;
    ShowAds* ads = nullptr;
    Bridge* bridge = nullptr;
    ZMcrossinstall* cross = nullptr;
    ServiceControl* control = nullptr;
    platform::RectTransform* container = nullptr;
};

}  // namespace servicestest
