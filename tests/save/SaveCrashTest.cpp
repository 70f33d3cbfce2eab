// A game killed while it saves must come back with each record either as it was before that save
// or as that save wrote it: never its defaults, never a report of an unreadable save.
//
// A child process saves the seven records over and over, each save stamping every record with the
// next generation number, and tells the parent through a pipe after every completed save. It dies
// either at a chosen write (just before a finished temporary replaces its file) or when the parent
// kills it after a chosen number of completed saves. The parent then starts the game again and
// checks every record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "SaveTestFixture.h"
#include "support/RecordWriter.h"

namespace {

constexpr size_t kRecordCount = 7;
using Generations = std::array<unsigned, kRecordCount>;

// The config record only has volumes to carry a number; a step of 1/64 survives the six decimals
// exactly, and two neighbouring generations always differ.
constexpr unsigned kVolumeSteps = 64;

void stamp(CSavedata& savedata, unsigned generation) {
    scene_test::RecordWriter::user(savedata)->setMoney(generation);
    scene_test::RecordWriter::item(savedata)->setLastGetTime(48, generation);
    scene_test::RecordWriter::shop(savedata)->setAutoSellsStartTime(generation);
    scene_test::RecordWriter::time(savedata)->setLastUpdateTime(generation);
    scene_test::RecordWriter::today(savedata)->setMissionNorm(3, generation);
    scene_test::RecordWriter::log(savedata)->setSells(generation);
    scene_test::RecordWriter::config(savedata)->setSeVolume(static_cast<float>(generation % kVolumeSteps) / kVolumeSteps);
}

Generations generationsOf(const CSavedata& savedata) {
    return {savedata.getUser()->getMoney(),
            savedata.getItem()->getLastGetTime(48),
            savedata.getShop()->getAutoSellsStartTime(),
            savedata.getTime()->getLastUpdateTime(),
            savedata.getToday()->getMissionNorm(3),
            savedata.getLog()->getSells(),
            static_cast<unsigned>(std::lround(savedata.getConfig()->getSeVolume() * kVolumeSteps))};
}

bool sameGeneration(size_t record, unsigned stored, unsigned generation) {
    return record == kRecordCount - 1 ? stored == generation % kVolumeSteps : stored == generation;
}

class SaveCrashTest : public SaveTest {
protected:
    // How a child's run ends.
    struct Death {
        std::optional<unsigned> atWrite;      // dies just before this replacing write (1 = the first)
        std::optional<unsigned> afterSaves;   // killed by the parent after this many completed saves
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
        unsigned writes = 0;
        if (death.atWrite) {
            engine::FileUtils::getInstance()->setBeforeRenameHook([&writes, &death](const std::string&) {
                if (++writes == *death.atWrite) ::raise(SIGKILL);
                return true;
            });
        }
        engine::UserDefault::resetInstance();
        CSavedata savedata;
        savedata.doLoad();
        // Bounded, so that a child the parent failed to kill cannot run for ever.
        for (unsigned generation = firstGeneration; generation < firstGeneration + 10000; ++generation) {
            stamp(savedata, generation);
            if (!savedata.doSave()) ::_exit(2);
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

        // The stored settings are read first and would hide a torn file; each file alone must hold
        // one of the two as well.
        CSavedata filesOnly;
        for (CSavedataBase* record : recordsOf(filesOnly)) {
            EXPECT_TRUE(record->doLoad(record->getSaveFilePath().c_str())) << run << ": " << record->getFilename();
        }
        EXPECT_TRUE(mReports.empty()) << run;
        expectOneOf(generationsOf(filesOnly), before, inProgress, run + ", files alone");
        return loaded;
    }

    static std::array<CSavedataBase*, kRecordCount> recordsOf(CSavedata& savedata) {
        using scene_test::RecordWriter;
        return {RecordWriter::user(savedata),  RecordWriter::item(savedata), RecordWriter::shop(savedata),
                RecordWriter::time(savedata),  RecordWriter::today(savedata), RecordWriter::log(savedata),
                RecordWriter::config(savedata)};
    }

    static void expectOneOf(const Generations& loaded, const Generations& before, unsigned inProgress,
                            const std::string& run) {
        for (size_t r = 0; r < kRecordCount; ++r) {
            EXPECT_TRUE(sameGeneration(r, loaded[r], before[r]) || sameGeneration(r, loaded[r], inProgress))
                << run << ": record " << r << " holds " << loaded[r] << ", expected " << before[r] << " or "
                << inProgress;
        }
    }

    // One death after another on the same stored game.
    void killRepeatedly(const std::vector<Death>& deaths) {
        unsigned generation = 1;
        {
            CSavedata savedata;
            savedata.doLoad();
            stamp(savedata, generation);
            ASSERT_TRUE(savedata.doSave());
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

TEST_F(SaveCrashTest, DeathJustBeforeAnyWriteOfASaveLeavesEveryRecordOldOrNew) {
    // A save replaces eight files (each record's file, then the stored settings once), so the
    // first thirty writes put a death at every step of the first three saves and of a later one.
    std::vector<Death> deaths;
    for (unsigned write = 1; write <= 30; ++write) deaths.push_back({write, std::nullopt});
    killRepeatedly(deaths);
}

TEST_F(SaveCrashTest, AKillAtAnUnchosenMomentOfASaveLoopLeavesEveryRecordOldOrNew) {
    std::vector<Death> deaths;
    for (unsigned saves = 1; saves <= 25; ++saves) deaths.push_back({std::nullopt, 1 + saves % 4});
    killRepeatedly(deaths);
}

} // namespace
