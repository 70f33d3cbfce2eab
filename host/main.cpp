// The desktop executable: reads the command line, installs the desktop host and runs the game in a
// window or headless.
#include <cstdio>
#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#include "engine/base/FileUtils.h"
#include "flow/CGameApplication.h"
#include "host/CDesktopHost.h"
#include "host/CGameIdentity.h"
#include "host/CHouseBanner.h"
#include "host/CLaunchOptions.h"
#include "platform/CPlatformUtility.h"
#include "server/CServerSettings.h"

int main(int argc, char** argv) {
    CGameIdentity::install();
    std::string error;
    auto options = CLaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tromelia: %s\n%s", error.c_str(), CLaunchOptions::usage());
        return 2;
    }
    if (!options->dataDirectory.empty()) engine::FileUtils::getInstance()->setWritablePath(options->dataDirectory);
    CServerSettings::setServerUrlOverride(options->serverUrl);

    auto desktop = std::make_unique<CDesktopHost>();
    CDesktopHost* host = desktop.get();
    host->setBackKeyAction([] { engine::Application::requestQuit(); });
    CPlatformUtility::setHost(std::move(desktop));

    CHouseBanner banner;
    engine::RunOptions run;
    run.seconds = options->seconds;
    run.screenshotPath = options->screenshotPath;
    run.scale = options->scale;
    run.windowTitle = CGameIdentity::kWindowTitle;
    run.windowIcon = CGameIdentity::kWindowIcon;
    run.onFrame = [host] { host->update(); };
    run.drawOverlay = [host, &banner](engine::Renderer& renderer) {
        if (host->isAdShown()) banner.draw(renderer);
    };

    CGameApplication application;
    int status = options->headless ? engine::HeadlessRunner::run(application, run)
                                   : engine::WindowRunner::run(application, run);
    if (status != 0 && !options->headless) {
        std::fprintf(stderr, "tromelia: no window could be opened; try --headless\n");
    }
    return status;
}
