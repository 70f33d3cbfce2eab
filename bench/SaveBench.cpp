// What the game pays for its saves: all seven records of a late game written the way the game writes
// them (encoded and scrambled in the frame, then replaced on the writer's thread in one batch with
// the stored settings) and read back as at start-up, beside a plain write of the same bytes and
// the encoding alone.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "save/CSavedata.h"
#include "support/RecordWriter.h"

namespace {

// A private writable directory for the run, removed at the end.
class BenchDirectory final {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mPath = pattern;
        engine::FileUtils::getInstance()->setWritablePath(mPath);
        engine::UserDefault::resetInstance();
    }
    ~BenchDirectory() {
        engine::UserDefault::resetInstance();
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

std::array<CSavedataBase*, 7> recordsOf(CSavedata& savedata) {
    using scene_test::RecordWriter;
    return {RecordWriter::user(savedata),  RecordWriter::item(savedata), RecordWriter::shop(savedata),
            RecordWriter::time(savedata),  RecordWriter::today(savedata), RecordWriter::log(savedata),
            RecordWriter::config(savedata)};
}

// Every field away from its default, every item found, every shelf stocked: the largest records the
// game writes.
void makeLateGame(CSavedata& savedata) {
    CSavedataUser* user = scene_test::RecordWriter::user(savedata);
    user->setName("トロメリア 本店");
    user->setStaminaMax(120);
    user->setStamina(97);
    user->setMoney(87654321);
    user->setGem(321);
    user->setBonusSoldierCapacity(12);
    user->setBonusSoldierOffense(34);
    user->setBonusSoldierCost(15);
    user->setBonusFeverTime(20);
    user->setBonusHealing(25);
    user->setStoryProgress(6);
    user->setSupportID("K7Q2-M9X4-T1");
    user->setSupportAddGem(50);
    for (unsigned n = 1; n <= 16; ++n) {
        user->setQuestRareCount(n, 17 * n);
        user->setQuestCleared(n, true);
        user->setTutorialFinished(n, true);
    }
    CSavedataItem* items = scene_test::RecordWriter::item(savedata);
    for (unsigned id = 1; id <= items->unitCount(); ++id) {
        items->setVisible(id, true);
        items->setStock(id, 900 + id);
        items->setTotalSellCount(id, 90000 + id);
        items->setGotBonus(id, true);
        items->setNew(id, id % 2 == 0);
        items->setLastGetTime(id, 1766400000 + id);
    }
    CSavedataShop* shop = scene_test::RecordWriter::shop(savedata);
    shop->setGrowLevel(80);
    shop->setShelfLevel(6);
    shop->setStockMax(30);
    shop->setPoolMoney(4321);
    shop->setFeverPoint(999);
    shop->setFeverTime(37.25f);
    shop->setBonusCharacterPoint(79);
    shop->setAutoSellsStartTime(1766400000);
    shop->setAutoSellsFinishTime(1766414400);
    for (unsigned id = 1; id <= CSavedataShop::kShelfCount; ++id) {
        shop->setItem(id, 40 + id);
        shop->setStock(id, 30);
        shop->setCountForSell(id, 7);
    }
    scene_test::RecordWriter::time(savedata)->setPlayDay(400);
    scene_test::RecordWriter::time(savedata)->setLastUpdateTime(1766414400);
    scene_test::RecordWriter::time(savedata)->setHealTime(1234);
    CSavedataToday* today = scene_test::RecordWriter::today(savedata);
    today->setTodaySells(1234567);
    for (unsigned id = 1; id <= CSavedataToday::kMissionCount; ++id) {
        today->setMissionItem(id, 10 + id);
        today->setMissionNorm(id, 20);
        today->setMissionCurrent(id, 19);
    }
    CSavedataLog* log = scene_test::RecordWriter::log(savedata);
    log->setSells(98765432);
    log->setSellCount(765432);
    log->setVisitorCount(876543);
    log->setCallCount(54321);
    log->setFeverCount(4321);
    log->setQuestCount(3210);
    log->setMissionCount(1200);
    log->setSoldierCount(2100);
    log->setSoldierCost(9876543);
    log->setAdviserSells(7654321);
    log->setAdviserPocketMoney(654321);
    scene_test::RecordWriter::config(savedata)->setBgmVolume(0.7f);
    scene_test::RecordWriter::config(savedata)->setSeVolume(0.45f);
}

// A late game that has been loaded once, so that it may save.
struct LateGame {
    engine::AutoreleasePool pool;
    CSavedata savedata;
    LateGame() {
        savedata.doLoad();
        makeLateGame(savedata);
    }
};

void BM_EncodeAllRecords(benchmark::State& state) {
    LateGame game;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (CSavedataBase* record : recordsOf(game.savedata)) bytes += record->makeSaveText().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeAllRecords);

// One field of every record changed, so that each save has all seven files and the stored settings
// to write, as a save after a busy stretch of play does.
void changeEveryRecord(CSavedata& savedata, unsigned turn) {
    scene_test::RecordWriter::user(savedata)->setMoney(1000000 + turn);
    scene_test::RecordWriter::item(savedata)->setStock(1, turn % 999);
    scene_test::RecordWriter::shop(savedata)->setPoolMoney(turn);
    scene_test::RecordWriter::time(savedata)->setPlayDay(turn);
    scene_test::RecordWriter::today(savedata)->setTodaySells(turn);
    scene_test::RecordWriter::log(savedata)->setVisitorCount(turn);
    scene_test::RecordWriter::config(savedata)->setSeVolume(static_cast<float>(turn % 100) / 100);
}

double microsecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Each turn changes every record and saves, then writes the same bytes plainly (truncated in
// place, no sync) as the baseline. Counters, each per save: frame_us, what the frame that saves
// pays (the records encoded and handed over); written_us, until the writer has them on disk;
// plain_us, the baseline; frame_over_plain and written_over_plain; files_per_save, the files the
// writer really replaced.
void BM_SaveAllRecords(benchmark::State& state) {
    BenchDirectory directory;
    LateGame game;
    unsigned turn = 0;
    double frame = 0;
    double written = 0;
    double plain = 0;
    const size_t filesBefore = engine::UserDefault::getInstance()->filesWritten();
    for (auto _ : state) {
        changeEveryRecord(game.savedata, ++turn);
        frame += microsecondsOf([&game] { game.savedata.doSave(); });
        written += microsecondsOf([&game] { game.savedata.finishWrites(); });
        if (game.savedata.lastSaveFailure()) state.SkipWithError("save failed");
        std::vector<engine::FileUtils::Replacement> files;
        for (CSavedataBase* record : recordsOf(game.savedata)) {
            files.emplace_back(directory.file(std::string("plain-") + record->getFilename()), record->makeSaveText());
        }
        plain += microsecondsOf([&files] {
            for (const auto& [path, content] : files) {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(content.data(), static_cast<std::streamsize>(content.size()));
            }
        });
    }
    const double saves = static_cast<double>(turn);
    state.counters["frame_us"] = frame / saves;
    state.counters["written_us"] = (frame + written) / saves;
    state.counters["plain_us"] = plain / saves;
    state.counters["frame_over_plain"] = frame / plain;
    state.counters["written_over_plain"] = (frame + written) / plain;
    state.counters["files_per_save"] =
        static_cast<double>(engine::UserDefault::getInstance()->filesWritten() - filesBefore) / saves;
}
BENCHMARK(BM_SaveAllRecords)->Unit(benchmark::kMillisecond);

// As at start-up: the stored settings are read from disk, then every record from them.
void BM_LoadAllRecords(benchmark::State& state) {
    BenchDirectory directory;
    {
        LateGame game;
        game.savedata.doSave();
    }
    engine::AutoreleasePool pool;
    for (auto _ : state) {
        engine::UserDefault::resetInstance();
        CSavedata savedata;
        if (!savedata.doLoad()) state.SkipWithError("load failed");
        pool.drain();
    }
}
BENCHMARK(BM_LoadAllRecords)->Unit(benchmark::kMillisecond);

// The bytes one save puts on disk, written plainly: each record's file and the stored settings
// once, each truncated in place without any sync. BM_SaveAllRecords should stay within about twice
// this.
void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
    BenchDirectory directory;
    std::vector<std::pair<std::string, std::string>> files;
    {
        LateGame game;
        game.savedata.doSave();
        const std::string settings =
            engine::FileUtils::getInstance()->readFile(directory.file("settings.json")).value_or("");
        for (CSavedataBase* record : recordsOf(game.savedata)) {
            files.emplace_back(directory.file(std::string("plain-") + record->getFilename()),
                               record->makeSaveText());
        }
        files.emplace_back(directory.file("plain-settings.json"), settings);
    }
    size_t bytes = 0;
    for (const auto& [path, content] : files) bytes += content.size();
    for (auto _ : state) {
        for (const auto& [path, content] : files) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
