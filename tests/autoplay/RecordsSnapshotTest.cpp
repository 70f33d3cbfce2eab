// What the expectation of the scripted game compares: the records as saved, without the clock.
#include <gtest/gtest.h>

#include "autoplay/CRecordsSnapshot.h"
#include "engine/base/FileUtils.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"
#include "support/SceneHarness.h"

namespace {

// The harness is a member, so it is constructed before SetUp runs and is there when Savedata() is
// first used.
class RecordsSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Savedata()->doLoad());
        WriteUser()->setMoney(77);
        WriteItem()->setLastGetTime(1, 1781524800);
        WriteTime()->setLastUpdateTime(1781524800);
        // takeFromDataFolder() reads the files and not the records in memory, so the save must be
        // finished before a test takes its snapshot.
        ASSERT_TRUE(Savedata()->doSave());
        Savedata()->finishWrites();
    }

    scene_test::SceneHarness game;
};

TEST_F(RecordsSnapshotTest, HoldsTheSevenRecordsWithTheMomentsOfTheClockLeftOut) {
    const nlohmann::json snapshot = CRecordsSnapshot::takeFromDataFolder();
    ASSERT_EQ(snapshot.size(), 7u);
    EXPECT_EQ(snapshot["user.dat"]["money"], 77);
    struct Field {
        const char* file;
        const char* key;
        bool kept;
    };
    // The file counts as well as the key: shop.dat keeps its "time" although item.dat loses
    // "time_1".
    for (const Field field : {Field{"item.dat", "time_1", false}, Field{"item.dat", "stock_1", true},
                              Field{"time.dat", "update", false}, Field{"time.dat", "start", false},
                              Field{"time.dat", "play", true}, Field{"time.dat", "heal", true},
                              Field{"shop.dat", "start", false}, Field{"shop.dat", "time", true}}) {
        // The snapshot is const, and there nlohmann's operator[] needs a key that exists, so a new
        // case must name a file the snapshot holds.
        EXPECT_EQ(snapshot[field.file].contains(field.key), field.kept) << field.file << " " << field.key;
    }
}

// The name stays in the snapshot with a null value, so a damaged record shows in a comparison.
TEST_F(RecordsSnapshotTest, ARecordThatCannotBeDecodedShowsAsNull) {
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeFileAtomically(files->getWritablePath() + "user.dat", "not a record"));
    const nlohmann::json snapshot = CRecordsSnapshot::takeFromDataFolder();
    EXPECT_TRUE(snapshot["user.dat"].is_null());
    EXPECT_TRUE(snapshot["shop.dat"].is_object()) << "the others are still read";
}

} // namespace
