/*
 * Plays the tour in two steps: chooseDataFolder settles where the game saves, then the static run
 * launches the game and draws the pictures. The object must outlive run, because its destructor
 * removes the temporary folder the game is using.
 */
#include "host/CTourRun.h"

#include <cstdio>
#include <filesystem>

#include "drivers/CDeterministicRun.h"
#include "host/CLaunchOptions.h"
#include "host/CTemporaryDataFolder.h"
#include "root/CGameApplication.h"
#include "save/CSavedata.h"
#include "tour/CGameTour.h"

// mTemporaryFolder stays empty when the options already named a folder, so a folder the user chose
// is not removed.
CTourRun::~CTourRun() { CTemporaryDataFolder::remove(mTemporaryFolder); }

bool CTourRun::chooseDataFolder(CLaunchOptions& options) {
    if (!options.dataDirectory.empty()) return true;
    mTemporaryFolder = CTemporaryDataFolder::make("tour");
    if (mTemporaryFolder.empty()) {
        std::fprintf(stderr, "tromelia: no temporary data folder for the tour; give one with --data-dir DIR\n");
        return false;
    }
    options.dataDirectory = mTemporaryFolder;
    return true;
}

int CTourRun::run(const std::string& pictureFolder, int scale) {
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(pictureFolder, error);
    if (error) {
        std::fprintf(stderr, "tromelia: cannot make the tour's folder %s: %s\n", pictureFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    // Clock and seed are fixed before the application launches, so that its start-up already runs
    // under them.
    CDeterministicRun::fixTheClock();
    CDeterministicRun::seed();
    CDeterministicRun::leaveTheWorldOut();

    CGameApplication application;
    if (!application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tromelia: the game did not launch\n");
        return 1;
    }
    // A scale of 0 or less becomes kDefaultScale, which is 2.
    const CGameTour::Result result = CGameTour::run(pictureFolder, scale > 0 ? scale : kDefaultScale);
    // The last scene entry's save may still be on the writer thread: written before the folder is
    // removed, not into a folder the writer makes again after it.
    CSavedata::sharedSavedata()->finishWrites();
    for (const std::string& failure : result.failures) std::fprintf(stderr, "tromelia: tour: %s\n", failure.c_str());
    if (!result.contactSheetWritten) std::fprintf(stderr, "tromelia: tour: the contact sheet was not written\n");
    std::printf("tour: %zu pictures and %s in %s\n", result.pictures.size(), CGameTour::kContactSheetName,
                pictureFolder.c_str());
    return result.succeeded() ? 0 : 1;
}
