/*
 * Install replaces the handlers of two engine services: UrlOpener gets a lambda that captures
 * nothing, and ShareSheet takes ownership of its new backend.
 */
#include "app/sdl/DesktopServices.h"

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/backends/posix/DesktopShareSheet.h"
#include "platform/backends/posix/XdgOpen.h"
#include "platform/share/ShareSheet.h"
#include "platform/url/UrlOpener.h"

void DesktopServices::Install(platform::Engine& engine) {
    engine.Get<platform::UrlOpener>().SetOpener(
        [](const std::string& url) { platform::XdgOpen::Open(url); });
    engine.Get<platform::ShareSheet>().SetBackend(std::make_unique<platform::DesktopShareSheet>());
}
