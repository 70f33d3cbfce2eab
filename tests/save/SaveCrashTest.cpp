// A game killed while it saves must come back with its records all as they were before that save
// or all as that save wrote them, read from the stored settings or from the files alone: never its
// defaults, never records of two saves, never a report of an unreadable save.
//
// A child process saves the seven records over and over, each save stamping every record with the
// next generation number, and tells the parent through a pipe after every completed save. It dies
// either at a chosen write (as a temporary is about to be written, or just before a finished one
// replaces its file) or when the parent kills it after a chosen number of completed saves. The parent then starts the game again and
// checks every record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "SaveTestFixture.h"
#include "support/RecordWriter.h"

namespace {

using namespace save_generations;

class SaveCrashTest : public SaveTest {
protected:
    // How a child's run ends.
    struct Death {
        std::optional<unsigned> atRename;     // dies just before this rename of a temporary (1 = the first)
        std::optional<unsigned> afterSaves;   // killed by the parent after this many completed saves
        std::optional<unsigned> atTemporary;  // dies as this temporary is about to be written
    };

    // Runs one child from the stored game to its death; returns the last generation it reported as
    // completely saved, if any.
    std::optional<unsigned> runChild(unsigned firstGeneration, const Death& death) {
        int channel[2];
        if (::pipe(channel) != 0) {
            ADD_FAILURE() << "no pipe";
            return std::nullopt;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            saveUntilKilled(firstGeneration, death, channel[1]);
        }
        ::close(channel[1]);
        std::optional<unsigned> completed;
        unsigned reports = 0;
        unsigned generation = 0;
        while (::read(channel[0], &generation, sizeof generation) == sizeof generation) {
            completed = generation;
            if (death.afterSaves && ++reports == *death.afterSaves) ::kill(child, SIGKILL);
        }
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
        return completed;
    }

    // The child: the game as it starts, then save after save until it is killed.
    [[noreturn]] static void saveUntilKilled(unsigned firstGeneration, const Death& death, int channel) {
        unsigned renames = 0;
        unsigned temporaries = 0;
        if (death.atRename) {
            engine::FileUtils::getInstance()->setBeforeRenameHook([&renames, &death](const std::string&) {
                if (++renames == *death.atRename) ::raise(SIGKILL);
                return true;
            });
        }
        if (death.atTemporary) {
            engine::FileUtils::getInstance()->setWriteFault([&temporaries, &death](const std::string&) {
                if (++temporaries == *death.atTemporary) ::raise(SIGKILL);
                return 0;
            });
        }
        engine::UserDefault::resetInstance();
        CSavedata savedata;
        savedata.doLoad();
        // Bounded, so that a child the parent failed to kill cannot run for ever.
        for (unsigned generation = firstGeneration; generation < firstGeneration + 10000; ++generation) {
            stamp(savedata, generation);
            if (!saveAndWait(savedata)) ::_exit(2);
            if (::write(channel, &generation, sizeof generation) != sizeof generation) ::_exit(3);
        }
        ::_exit(1);
    }

    // Starts the game again as a new process would and checks every record against the two
    // generations it may hold; returns what was loaded.
    Generations restartAndCheck(const Generations& before, unsigned inProgress, const std::string& run) {
        restart();
        mReports.clear();
        CSavedata savedata;
        EXPECT_TRUE(savedata.doLoad()) << run;
        EXPECT_TRUE(mReports.empty()) << run;
        const Generations loaded = generationsOf(savedata);
        expectOneOf(loaded, before, inProgress, run);

        // The stored settings are read first and would hide torn files; the files alone, as a start
        // that lost the settings reads them, must hold the same whole save.
        CSavedata filesOnly;
        for (CSavedataBase* record : recordsOf(filesOnly)) {
            EXPECT_TRUE(record->doLoad(record->getSaveFilePath().c_str())) << run << ": " << record->getFilename();
        }
        EXPECT_TRUE(mReports.empty()) << run;
        EXPECT_EQ(generationsOf(filesOnly), loaded) << run << ", files alone";
        return loaded;
    }

    static std::array<CSavedataBase*, kRecordCount> recordsOf(CSavedata& savedata) {
        using scene_test::RecordWriter;
        return {RecordWriter::user(savedata),  RecordWriter::item(savedata), RecordWriter::shop(savedata),
                RecordWriter::time(savedata),  RecordWriter::today(savedata), RecordWriter::log(savedata),
                RecordWriter::config(savedata)};
    }

    // Every record as the save before left it, or every record as the save in progress wrote it.
    static void expectOneOf(const Generations& loaded, const Generations& before, unsigned inProgress,
                            const std::string& run) {
        bool allBefore = true;
        bool allInProgress = true;
        for (size_t r = 0; r < kRecordCount; ++r) {
            allBefore = allBefore && sameGeneration(r, loaded[r], before[r]);
            allInProgress = allInProgress && sameGeneration(r, loaded[r], inProgress);
        }
        EXPECT_TRUE(allBefore || allInProgress) << run << ": the records hold " << testing::PrintToString(loaded)
                                                << ", expected all of " << testing::PrintToString(before)
                                                << " or all " << inProgress;
    }

    // One death after another on the same stored game.
    void killRepeatedly(const std::vector<Death>& deaths) {
        unsigned generation = 1;
        {
            CSavedata savedata;
            savedata.doLoad();
            stamp(savedata, generation);
            ASSERT_TRUE(saveAndWait(savedata));
        }
        Generations stored;
        stored.fill(generation);
        for (size_t i = 0; i < deaths.size(); ++i) {
            // Newer than anything any record holds, so that each save is told apart from the last.
            const unsigned first = generation + 1;
            const std::optional<unsigned> completed = runChild(first, deaths[i]);
            Generations before = stored;
            if (completed) before.fill(*completed);
            const unsigned inProgress = completed ? *completed + 1 : first;
            stored = restartAndCheck(before, inProgress, "run " + std::to_string(i));
            generation = inProgress;
            if (HasFailure()) return;
        }
    }
};

TEST_F(SaveCrashTest, DeathJustBeforeAnyRenameOfASaveLeavesOneWholeSave) {
    // A save replaces nine files (the batch's journal, each record's file, the stored settings), so
    // the first thirty renames put a death at every step of the first three saves and of a later one.
    std::vector<Death> deaths;
    for (unsigned rename = 1; rename <= 30; ++rename) deaths.push_back({rename, std::nullopt, std::nullopt});
    killRepeatedly(deaths);
}

TEST_F(SaveCrashTest, DeathAsAnyTemporaryOfASaveIsWrittenLeavesOneWholeSave) {
    std::vector<Death> deaths;
    for (unsigned temporary = 1; temporary <= 30; ++temporary) deaths.push_back({std::nullopt, std::nullopt, temporary});
    killRepeatedly(deaths);
}

TEST_F(SaveCrashTest, AKillAtAnUnchosenMomentOfASaveLoopLeavesOneWholeSave) {
    std::vector<Death> deaths;
    for (unsigned saves = 1; saves <= 25; ++saves) deaths.push_back({std::nullopt, 1 + saves % 4, std::nullopt});
    killRepeatedly(deaths);
}

} // namespace
