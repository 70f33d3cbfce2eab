// The desktop executable: reads the command line, installs the desktop host and runs the game in a
// window or headless.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/CAutoplaySession.h"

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

namespace {

// The scripted player's game is a new one: a folder of its own made for it, or one given empty.
bool prepareAutoplayFolder(CLaunchOptions& options) {
    if (options.dataDirectory.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-autoplay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "tromelia: no folder could be made for the scripted game\n");
            return false;
        }
        options.dataDirectory = pattern;
        std::printf("autoplay: the game is kept in %s\n", pattern.c_str());
        return true;
    }
    std::error_code error;
    if (std::filesystem::exists(options.dataDirectory, error) &&
        !std::filesystem::is_empty(options.dataDirectory, error)) {
        std::fprintf(stderr, "tromelia: --autoplay plays a new game; %s is not empty\n",
                     options.dataDirectory.c_str());
        return false;
    }
    return true;
}

// Game seconds a headless scripted game may take before it is given up: far more than it needs,
// stepped as fast as the machine goes.
constexpr double kAutoplayHeadlessSeconds = 4 * 3600;

} // namespace

int main(int argc, char** argv) {
    CGameIdentity::install();
    std::string error;
    auto options = CLaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tromelia: %s\n%s", error.c_str(), CLaunchOptions::usage());
        return 2;
    }
    // Whether the run's length is the scripted game's own limit rather than one the player chose.
    bool autoplayCapped = false;
    if (options->autoplay) {
        if (!prepareAutoplayFolder(*options)) return 2;
        // The same calendar as the test's run, wherever the machine is.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        CAutoplaySession::fixClockAndSeed();
        // A gift from the server would change the game's course: the scripted game stays offline.
        if (options->serverUrl.empty()) options->serverUrl = CAutoplaySession::kNoServer;
        if (options->headless && !options->seconds) {
            options->seconds = kAutoplayHeadlessSeconds;
            autoplayCapped = true;
        }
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
    CGameApplication application;
    std::optional<CAutoplaySession> autoplay;
    if (options->autoplay) autoplay.emplace(application, options->autoplayRecordsPath);
    run.onFrame = [host, &autoplay] {
        host->update();
        if (autoplay) autoplay->update();
    };
    run.drawOverlay = [host, &banner](engine::Renderer& renderer) {
        if (host->isAdShown()) banner.draw(renderer);
    };

    int status = options->headless ? engine::HeadlessRunner::run(application, run)
                                   : engine::WindowRunner::run(application, run);
    if (status != 0 && !options->headless) {
        std::fprintf(stderr, "tromelia: no window could be opened; try --headless\n");
    }
    if (autoplay && status == 0) {
        // A run cut short by --seconds (to look at a moment of the game) is no failure; one that hit
        // the scripted game's own limit is a player stuck where it should not be.
        if (!autoplay->isOver()) {
            std::printf("autoplay: the run ended before the game did\n");
            if (autoplayCapped) status = 1;
        } else {
            status = autoplay->exitStatus();
        }
    }
    return status;
}
