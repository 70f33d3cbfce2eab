// The desktop executable: reads the command line, installs the desktop host and runs the game in a
// window or headless.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/FileUtils.h"
#include "flow/CGameApplication.h"
#include "host/CDesktopHost.h"
#include "host/CGameIdentity.h"
#include "host/CHouseBanner.h"
#include "host/CLaunchOptions.h"
#include "host/CTourRun.h"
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
    auto* files = engine::FileUtils::getInstance();
    if (!options->dataDirectory.empty()) files->setWritablePath(options->dataDirectory);
    // The tour plays a new game: without a folder of its own it would play on the player's saves.
    std::string tourDataFolder;
    if (!options->tourDirectory.empty() && options->dataDirectory.empty()) {
        tourDataFolder = CTourRun::makeTemporaryDataFolder();
        if (tourDataFolder.empty()) {
            std::fprintf(stderr, "tromelia: no temporary data folder for the tour; give one with --data-dir DIR\n");
            return 2;
        }
        files->setWritablePath(tourDataFolder);
    }
    const std::string dataFolder = files->getWritablePath();
    // Saving into whatever the current directory happens to be would scatter a player's game.
    if (dataFolder.empty()) {
        std::fprintf(stderr, "tromelia: no data folder: HOME is not set; give one with --data-dir DIR\n");
        return 2;
    }
    // Held until the process ends.
    const engine::DataFolderLock lock(dataFolder);
    if (!lock.isHeld()) {
        std::fprintf(stderr, "tromelia: another game is running on the data folder %s (or it cannot be locked)\n",
                     dataFolder.c_str());
        return 3;
    }
    if (!options->tourDirectory.empty()) {
        const int status = CTourRun::run(options->tourDirectory, options->scale);
        CTourRun::removeTemporaryDataFolder(tourDataFolder);
        return status;
    }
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
