/*
 * Checks how saves handed to a writer reach the disk: which files are rewritten, how waiting
 * batches merge, and how an outcome comes back as an errno value, 0 for success. A test hands over
 * batches with write(), calls finish() so that the work is done, then looks at the files, the
 * count of files written and takeResults(). FileUtils is the shared seam: its write fault, rename
 * hook and persistence callback let a test fail, hold or delay a write. Those settings outlive a
 * writer, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/BackgroundWriter.h"
#include "engine/base/FileUtils.h"
#include "tests/base/TempDirectory.h"

namespace {

using engine::BackgroundWriter;
using engine::FileUtils;

// A writer is a local of the test body, so its destructor has run before TearDown clears the hooks
// it may still be calling. The folder is a member of the fixture and outlives the writer too.
class BackgroundWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(mDir.path().empty()); }
    void TearDown() override {
        FileUtils::getInstance()->setWriteFault(nullptr);
        FileUtils::getInstance()->setBeforeRenameHook(nullptr);
        FileUtils::setPersistence(nullptr);
    }

    std::string path(const std::string& name) const { return mDir.file(name); }
    // An absent file reads as "<missing>", a text no test writes, so absence can be compared like
    // any other content.
    std::string contentOf(const std::string& name) const {
        return FileUtils::getInstance()->readFile(path(name)).value_or("<missing>");
    }
    std::vector<int> errorsOf(const std::vector<FileUtils::WriteResult>& results) const {
        std::vector<int> errors;
        for (const auto& result : results) errors.push_back(result.error);
        return errors;
    }

    testing_support::TempDirectory mDir;
};

// The rules hold whether the writer writes on its thread or, where there are none, in place.
class EitherWriterTest : public BackgroundWriterTest, public ::testing::WithParamInterface<BackgroundWriter::Mode> {};

// The generator turns the mode into the end of the test's name, such as
// WritesOnlyTheFiles.../InPlace, where gtest would otherwise put a bare index.
INSTANTIATE_TEST_SUITE_P(Modes, EitherWriterTest,
                         ::testing::Values(BackgroundWriter::Mode::kOnItsThread, BackgroundWriter::Mode::kInPlace),
                         [](const auto& info) {
                             return info.param == BackgroundWriter::Mode::kInPlace ? "InPlace" : "OnItsThread";
                         });

TEST_P(EitherWriterTest, WritesOnlyTheFilesWhoseTextChangedSinceItWroteThem) {
    BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
    writer.write({{path("a"), "1"}, {path("b"), "1"}});
    writer.finish();
    EXPECT_EQ(writer.filesWritten(), 2u);
    // Only b differs from what was written, so the count goes from 2 to 3. The batch after it
    // changes nothing and adds nothing, whether or not the two were merged.
    writer.write({{path("a"), "1"}, {path("b"), "2"}});
    writer.write({{path("a"), "1"}, {path("b"), "2"}});
    writer.finish();
    EXPECT_EQ(writer.filesWritten(), 3u);
    EXPECT_EQ(contentOf("a"), "1");
    EXPECT_EQ(contentOf("b"), "2");
    for (int error : errorsOf(writer.takeResults())) EXPECT_EQ(error, 0);
    EXPECT_TRUE(writer.takeResults().empty()) << "each result is handed out once";
}

// The rename hook holds the writer's thread in the middle of the first batch, so the next two
// batches surely meet while waiting. This needs a real thread: written in place, the first write()
// would block for good in the hook.
TEST_F(BackgroundWriterTest, ABatchHandedOverWhileAnotherWaitsTakesItsPlaceAndKeepsItsFiles) {
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::promise<void> reached;
    bool first = true;
    std::vector<std::string> renamed;
    FileUtils::getInstance()->setBeforeRenameHook([&](const std::string& temporary) {
        // A promise can be set only once, so the flag lets the first rename alone signal and wait;
        // later renames pass straight through.
        if (first) {
            first = false;
            reached.set_value();
            release.wait();
        }
        // The hook runs on the writer's thread without a lock. The test reads this list only after
        // finish(), when the renames are over.
        renamed.push_back(std::filesystem::path(temporary).filename().string());
        return true;
    });
    BackgroundWriter writer;
    writer.write({{path("a"), "1"}});
    // Without this wait the first batch might not have been picked up yet, and the later ones
    // could merge with it.
    reached.get_future().wait();
    // The first is being written; the second waits and the third takes its place.
    writer.write({{path("a"), "2"}, {path("c"), "2"}, {path("settings"), "2"}});
    writer.write({{path("a"), "3"}, {path("b"), "3"}, {path("settings"), "3"}});
    released.set_value();
    writer.finish();

    // Three batches give two results, one for the first and one for the merged pair.
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0, 0}));
    EXPECT_EQ(contentOf("a"), "3");
    EXPECT_EQ(contentOf("b"), "3");
    EXPECT_EQ(contentOf("c"), "2") << "a file only the older batch named is still written";
    EXPECT_EQ(contentOf("settings"), "3");
    // The first file, then one batch of four: its journal, the older batch's file, the newer's in
    // their order.
    ASSERT_EQ(renamed.size(), 6u);
    // A temporary's name is a dot, the target's name, a dot and a suffix that varies, so only the
    // start is compared; rfind(prefix, 0) == 0 means "starts with".
    EXPECT_EQ(renamed[0].rfind(".a.", 0), 0u) << renamed[0];
    const char* const merged[] = {"..replacing.", ".c.", ".a.", ".b.", ".settings."};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(renamed[i + 1].rfind(merged[i], 0), 0u) << renamed[i + 1];
}

TEST_P(EitherWriterTest, AFailedWriteIsReportedAndItsFilesAreWrittenAgainByTheNext) {
    BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
    writer.write({{path("a"), "1"}});
    writer.finish();
    // Each write now reports a full disk, so neither file of the next batch is replaced.
    FileUtils::getInstance()->setWriteFault([](const std::string&) { return ENOSPC; });
    writer.write({{path("a"), "2"}, {path("b"), "2"}});
    writer.finish();
    FileUtils::getInstance()->setWriteFault(nullptr);
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0, ENOSPC}));
    EXPECT_EQ(contentOf("a"), "1");
    EXPECT_EQ(contentOf("b"), "<missing>");

    // "1" is what the file holds, but after the failure the writer no longer knows that.
    std::filesystem::remove(path("a"));
    writer.write({{path("a"), "1"}, {path("b"), "2"}});
    writer.finish();
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0}));
    EXPECT_EQ(contentOf("a"), "1");
    EXPECT_EQ(contentOf("b"), "2");
}

TEST_P(EitherWriterTest, AFailureMetBeforeTheWriteIsTheResultOfABatchThatWorked) {
    BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
    // The second argument is an error the caller met before handing the batch over. The file is
    // still written, yet the batch reports that error.
    writer.write({{path("a"), "1"}}, EACCES);
    // With no file to write, the batch still carries its error. Depending on the timing it is
    // merged with the first or follows it, so there may be one result or two and only the last is
    // certain.
    writer.write({}, EROFS);
    writer.finish();
    const std::vector<int> errors = errorsOf(writer.takeResults());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), EROFS);
    EXPECT_EQ(contentOf("a"), "1");
}

// The inner scope destroys the writer without a finish(), so its destructor has to see the waiting
// batch through.
TEST_P(EitherWriterTest, WhatWasHandedOverIsWrittenBeforeTheWriterGoes) {
    {
        BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
        writer.write({{path("a"), "1"}});
        writer.write({{path("a"), "2"}});
    }
    EXPECT_EQ(contentOf("a"), "2");
}

TEST_P(EitherWriterTest, WritingNowComesAfterWhatWasHandedOverAndKeepsItsResult) {
    BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
    writer.write({{path("a"), "1"}});
    // writeNow() gives its own outcome as its return value, which is why takeResults() below holds
    // a single entry, the one of the batch handed over before.
    EXPECT_TRUE(writer.writeNow({{path("a"), "2"}}));
    EXPECT_EQ(contentOf("a"), "2");
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0}));
    // Unchanged text counts as success without a write: the total stays at 2.
    EXPECT_TRUE(writer.writeNow({{path("a"), "2"}}));
    EXPECT_EQ(writer.filesWritten(), 2u);
}

TEST_F(BackgroundWriterTest, WritingInPlaceIsDoneWhenTheBatchIsHandedOver) {
    BackgroundWriter writer(BackgroundWriter::kGathering, BackgroundWriter::Mode::kInPlace);
    writer.write({{path("a"), "1"}, {path("b"), "1"}});
    // The files are read with no finish() before, since in this mode write() returns when the work
    // is done.
    EXPECT_EQ(contentOf("a"), "1");
    EXPECT_EQ(contentOf("b"), "1");
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0}));
}

// Where the folder is a copy of the storage, a batch is done only once a write-back holding it ended.
TEST_P(EitherWriterTest, AResultWaitsForTheWriteBackThatHoldsItAndAFailedOneFailsTheBatch) {
    int writeBacks = 0;
    // The callback merely counts the requests. The test plays the storage itself, reporting
    // through notePersisted() how far a write-back got and with which error.
    FileUtils::setPersistence([&writeBacks] { ++writeBacks; });
    BackgroundWriter writer(BackgroundWriter::kGathering, GetParam());
    writer.write({{path("a"), "1"}});
    writer.finish();
    // Taken between the two batches, this count covers the first and not the second, so a
    // write-back up to here can settle the first alone.
    const uint64_t first = FileUtils::changesMade();
    writer.write({{path("a"), "2"}});
    writer.finish();
    EXPECT_EQ(writeBacks, 2);
    EXPECT_TRUE(writer.takeResults().empty()) << "nothing is in the storage yet";

    FileUtils::notePersisted(first, 0);
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0})) << "the second waits for its own write-back";
    // The second batch reached the folder, but its write-back failed, so the batch fails with the
    // write-back's error.
    FileUtils::notePersisted(FileUtils::changesMade(), EIO);
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{EIO}));

    // The folder holds "2", but the storage may not: the next save writes it again.
    const size_t written = writer.filesWritten();
    writer.write({{path("a"), "2"}});
    writer.finish();
    EXPECT_EQ(writer.filesWritten(), written + 1);
    FileUtils::notePersisted(FileUtils::changesMade(), 0);
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0}));
}

} // namespace

// A gathering far longer than the test: nothing is written before finish, then one batch.
TEST_F(BackgroundWriterTest, SavesThatComeWhileOneWaitsAreWrittenAsOneAndFinishingCutsTheWaitShort) {
    BackgroundWriter writer(std::chrono::hours(1));
    for (int save = 1; save <= 9; ++save) writer.write({{path("a"), std::to_string(save)}, {path("b"), "2"}});
    // Gives a writer that did not wait the time to show itself before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(writer.filesWritten(), 0u) << "the first save waits for the ones after it";
    writer.finish();
    EXPECT_EQ(contentOf("a"), "9");
    EXPECT_EQ(contentOf("b"), "2");
    // Nine saves make one batch with one result and two files, each with its latest text: "9" for
    // a, "2" for b.
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{0}));
    EXPECT_EQ(writer.filesWritten(), 2u);
}

TEST_F(BackgroundWriterTest, FilesWrittenAlongHaveNoResultAndLeaveTheSaveTheyJoinItsOwn) {
    BackgroundWriter writer(std::chrono::hours(1));
    writer.write({{path("a"), "1"}}, EACCES);
    writer.writeAlong({{path("settings"), "1"}});
    writer.finish();
    // The save keeps its own error and gains no second result from the settings written with it.
    EXPECT_EQ(errorsOf(writer.takeResults()), (std::vector<int>{EACCES}));
    // This time there is no save to join: the file is written all the same, and no result appears.
    writer.writeAlong({{path("settings"), "2"}});
    writer.finish();
    EXPECT_TRUE(writer.takeResults().empty());
    EXPECT_EQ(contentOf("a"), "1");
    EXPECT_EQ(contentOf("settings"), "2");
}
