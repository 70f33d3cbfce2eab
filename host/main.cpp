// The desktop executable: reads the command line, installs the desktop host and runs the game in a
// window or headless.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/CAutoplaySession.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/FileUtils.h"
#include "engine/services/CurlLibrary.h"
#include "host/CAutoplayLaunch.h"
#include "host/CDesktopHost.h"
#include "host/CGameIdentity.h"
#include "host/CHouseBanner.h"
#include "host/CLaunchOptions.h"
#include "host/CTourRun.h"
#include "platform/CPlatformUtility.h"
#include "root/CGameApplication.h"
#include "save/CSavedata.h"
#include "server/CServerSettings.h"
#include "widgets/CQuitQuestion.h"
#include "widgets/CTalkWindow.h"

namespace {

constexpr int kUnusableFolderStatus = 2;
constexpr int kFolderInUseStatus = 3;
constexpr int kLastSaveFailedStatus = 4;

// Says why the data folder could not be locked, by its real cause: only a folder that another game
// holds is "in use"; one the game cannot use at all is the player's to mend.
int refuseTheFolder(const engine::DataFolderLock& lock, const std::string& folder) {
    using Refusal = engine::DataFolderLock::Refusal;
    const char* name = folder.c_str();
    switch (lock.refusal()) {
    case Refusal::kHeldByAnother:
        std::fprintf(stderr, "tromelia: another game is running on the data folder %s\n", name);
        return kFolderInUseStatus;
    case Refusal::kNotAFolder:
        std::fprintf(stderr, "tromelia: the data folder %s is not a folder (a file is in its place)\n", name);
        break;
    case Refusal::kMissing:
        std::fprintf(stderr, "tromelia: the data folder %s does not exist and cannot be made\n", name);
        break;
    case Refusal::kReadOnly:
        std::fprintf(stderr, "tromelia: the data folder %s cannot be written (read-only, or no permission): %s\n",
                     name, std::strerror(lock.error()));
        break;
    case Refusal::kLockIsALink:
        std::fprintf(stderr, "tromelia: the lock file %s%s is a symbolic link, which the game never follows; remove it\n",
                     name, engine::DataFolderLock::kFileName);
        break;
    case Refusal::kNone:
    case Refusal::kOther:
        std::fprintf(stderr, "tromelia: the data folder %s cannot be locked: %s\n", name, std::strerror(lock.error()));
        break;
    }
    return kUnusableFolderStatus;
}

// The folder the game saves in: the one given, or the player's own; "" (after saying so) when
// there is none. Saving into whatever the current directory happens to be would scatter a
// player's game.
std::string useDataFolder(const CLaunchOptions& options) {
    auto* files = engine::FileUtils::getInstance();
    if (!options.dataDirectory.empty()) files->setWritablePath(options.dataDirectory);
    const std::string folder = files->getWritablePath();
    if (folder.empty()) std::fprintf(stderr, "tromelia: no data folder: HOME is not set; give one with --data-dir DIR\n");
    return folder;
}

// The desktop host, given the platform's place. The back key with nothing left to close asks
// whether to leave (which then saves as going to the background does); what the host has to say
// the butler says.
CDesktopHost* installDesktopHost() {
    auto desktop = std::make_unique<CDesktopHost>();
    CDesktopHost* host = desktop.get();
    host->setBackKeyAction([] { CQuitQuestion::ask([] { engine::Application::requestQuit(); }); });
    host->setScreenMessenger([](const std::string& text) { ShowMessage(text.c_str()); });
    CPlatformUtility::setHost(std::move(desktop));
    return host;
}

engine::RunOptions runOptionsFrom(const CLaunchOptions& options) {
    engine::RunOptions run;
    run.seconds = options.seconds;
    run.screenshotPath = options.screenshotPath;
    run.scale = options.scale;
    run.windowTitle = CGameIdentity::kWindowTitle;
    run.windowIcon = CGameIdentity::kWindowIcon;
    return run;
}

// A run whose last save failed has lost what was played since the last save that worked: it says
// so and fails, however the rest went.
int withTheLastSave(int status) {
    CSavedata::sharedSavedata()->finishWrites();
    const std::optional<CSaveFailure>& failure = CSavedata::sharedSavedata()->lastSaveFailure();
    if (!failure) return status;
    std::fprintf(stderr, "tromelia: the game could not be saved when it ended (%s); what was played since the last save that worked is lost\n",
                 failure->describe());
    return status != 0 ? status : kLastSaveFailedStatus;
}

} // namespace

int main(int argc, char** argv) {
    CGameIdentity::install();
    engine::CurlLibrary::useFile(TROMELIA_CURL_LIBRARY);
    std::string error;
    auto options = CLaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tromelia: %s\n%s", error.c_str(), CLaunchOptions::usage());
        return 2;
    }
    std::optional<CAutoplayLaunch> autoplayLaunch;
    if (options->autoplay && !autoplayLaunch.emplace().prepare(*options)) return 2;
    // The tour plays a new game: without a folder of its own it would play on the player's saves.
    std::optional<CTourRun> tour;
    if (!options->tourDirectory.empty() && !tour.emplace().chooseDataFolder(*options)) return 2;

    const std::string dataFolder = useDataFolder(*options);
    if (dataFolder.empty()) return 2;
    // Held until the process ends.
    const engine::DataFolderLock lock(dataFolder);
    if (!lock.isHeld()) return refuseTheFolder(lock, dataFolder);
    if (tour) return CTourRun::run(options->tourDirectory, options->scale);
    if (autoplayLaunch) autoplayLaunch->fixTheStart();
    CServerSettings::setServerUrlOverride(options->serverUrl);

    CDesktopHost* host = installDesktopHost();
    CHouseBanner banner;
    engine::RunOptions run = runOptionsFrom(*options);
    CGameApplication application;
    std::optional<CAutoplaySession> autoplay;
    if (autoplayLaunch) autoplay.emplace(application, options->autoplayRecordsPath);
    run.onFrame = [host, &autoplay] {
        host->update();
        if (autoplay) autoplay->update();
    };
    run.drawOverlay = [host, &banner](engine::Renderer& renderer) {
        if (host->isAdShown()) banner.draw(renderer);
    };

    const int status = options->headless ? engine::HeadlessRunner::run(application, run)
                                         : engine::WindowRunner::run(application, run);
    if (status != 0 && !options->headless) {
        std::fprintf(stderr, "tromelia: no window could be opened; try --headless\n");
    }
    return withTheLastSave(autoplay ? autoplayLaunch->exitStatus(status, *autoplay) : status);
}
