/*
 * Steps the scripted player once per whole frame, prints the moves it has made since the last
 * step, and turns its ending into an exit status and, if a path was given, a records file. Once
 * finish() sets mOver, update() returns at once, so the ending is handled a single time.
 */
#include "autoplay/CAutoplaySession.h"

#include <cstdio>

#include "autoplay/CRecordsSnapshot.h"
#include "engine/app/Application.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"

CAutoplaySession::CAutoplaySession(CGameApplication& application, std::string recordsPath)
    : mPlayer(application), mRecordsPath(std::move(recordsPath)) {}

void CAutoplaySession::update() {
    // The frames of play are whole frames, however many steps each took.
    if (mOver || engine::Director::getInstance()->isFrameUnfinished()) return;
    ++mFrames;
    mPlayer.update();
    // Several moves may come out of one step; all are printed before finish() reports the ending.
    for (; mMovesPrinted < mPlayer.movesMade().size(); ++mMovesPrinted) {
        std::printf("autoplay: %s\n", mPlayer.movesMade()[mMovesPrinted].c_str());
    }
    if (mPlayer.isFinished()) finish();
}

void CAutoplaySession::finish() {
    mOver = true;
    engine::Application::requestQuit();
    // mExitStatus starts at 1, so a failed player leaves it as it is.
    if (mPlayer.hasFailed()) {
        std::fprintf(stderr, "autoplay: stopped: %s\n", mPlayer.failure().c_str());
        return;
    }
    std::printf("autoplay: played to the end in %llu frames\n", static_cast<unsigned long long>(mFrames));
    mExitStatus = 0;
    if (mRecordsPath.empty()) return;
    const std::string text = CRecordsSnapshot::toText(CRecordsSnapshot::takeFromDataFolder());
    if (!engine::FileUtils::getInstance()->writeFileAtomically(mRecordsPath, text)) {
        std::fprintf(stderr, "autoplay: cannot write the records to %s\n", mRecordsPath.c_str());
        mExitStatus = 1;
    }
}
