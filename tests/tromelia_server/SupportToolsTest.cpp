// Support's subcommands on a database the game filled: a grant and what refuses one, the
// listings (one line per record, whatever a player's texts hold), the reports since a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "../base/TempDirectory.h"
#include "ServerCommandLine.h"
#include "GameStore.h"
#include "SqliteDatabase.h"
#include "SupportId.h"
#include "TimeText.h"

namespace {

using gameserver::ServerCommandLine;

// The fixture fills a SQLite file through GameStore, then each test runs subcommands in this
// process through ServerCommandLine::run, with string streams in place of the terminal, and checks
// the three parts of a ToolRun. In the cases here status 2 means the command line itself could not
// be read, and 1 means it was read but could not be carried out. The last two tests need no
// database: they check the form of support ids and the usage errors.
struct ToolRun {
    int status;
    std::string out;
    std::string errors;
};

class SupportToolsTest : public testing::Test {
protected:
    // The store is local, so it is destroyed before a test body runs and each subcommand opens the
    // file for itself. The login text holds an escape sequence and a line break for the listing
    // test, and the two reports lie exactly one day apart for the --since test.
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        gameserver::GameStore store(std::make_unique<gameserver::SqliteDatabase>(mDirectory.file("server.db")));
        mSupportId = store.login({"user-a", "シナリオ: 2\x1b[31m\nforged line", "1.0.0", "Desktop", "Linux", 1000});
        store.storeError("user-a", "load_error", "1", *gameserver::TimeText::parse("2027-01-02T10:00:00Z"));
        store.storeError("user-a", "load_error", "2", *gameserver::TimeText::parse("2027-01-03T10:00:00Z"));
    }

    // Puts --db right after the subcommand, so words must hold at least that one word. {"gifts"}
    // becomes gifts --db sqlite:PATH. The list is taken by value, which leaves the caller's table
    // unchanged.
    ToolRun run(std::vector<std::string> words) {
        words.insert(words.begin() + 1, {"--db", "sqlite:" + mDirectory.file("server.db")});
        std::ostringstream out;
        std::ostringstream errors;
        const int status = ServerCommandLine::run(words, out, errors);
        return {status, out.str(), errors.str()};
    }

    testing_support::TempDirectory mDirectory;
    std::string mSupportId;
};

TEST_F(SupportToolsTest, AGrantToASupportIdAsSupportTypesItReachesThatPlayer) {
    std::string typed = mSupportId;
    // Lower case and no hyphen: an id like K7PX-M3QD is typed as k7pxm3qd. The reply must still
    // name the player by the id in its stored form.
    typed.erase(typed.find('-'), 1);
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const ToolRun granted = run({"grant", "--support-id", typed, "--gems", "5", "--note", "sorry for the outage"});
    ASSERT_EQ(granted.status, 0) << granted.errors;
    EXPECT_NE(granted.out.find("5 gems for " + mSupportId), std::string::npos) << granted.out;

    const ToolRun gifts = run({"gifts", "--support-id", mSupportId});
    ASSERT_EQ(gifts.status, 0) << gifts.errors;
    // The tabs on both sides pin the whole column, so 15 or 50 gems would not match.
    EXPECT_NE(gifts.out.find("\t" + mSupportId + "\t5\t"), std::string::npos) << gifts.out;
    EXPECT_NE(gifts.out.find("\tto come\tsorry for the outage\n"), std::string::npos) << gifts.out;
}

struct RefusedGrant {
    std::vector<std::string> words;
    int status;
    // A fragment that must appear somewhere in the error output, not the whole message.
    const char* says;
};

TEST_F(SupportToolsTest, AGrantThatCannotBeIsRefusedWithTheReasonAndGrantsNothing) {
    const std::string id = mSupportId;
    // ZZZZ-ZZZZ has the right form but belongs to nobody, while 0OIL-1111 uses characters no id
    // contains, so the two get different messages. 0 and 10000 sit just outside the range, and
    // "5x" must be refused rather than read as 5.
    const RefusedGrant cases[] = {
        {{"grant", "--support-id", "ZZZZ-ZZZZ", "--gems", "5"}, 1, "no player has the support id ZZZZ-ZZZZ"},
        {{"grant", "--support-id", "0OIL-1111", "--gems", "5"}, 1, "is not a support id"},
        {{"grant", "--support-id", id, "--gems", "0"}, 1, "from 1 to 9999"},
        {{"grant", "--support-id", id, "--gems", "-3"}, 1, "from 1 to 9999"},
        {{"grant", "--support-id", id, "--gems", "10000"}, 1, "from 1 to 9999"},
        {{"grant", "--support-id", id, "--gems", "5x"}, 1, "from 1 to 9999"},
        {{"grant", "--support-id", id}, 1, "needs --support-id ID and --gems N"},
        {{"grant", "--gems", "5"}, 1, "needs --support-id ID and --gems N"},
        {{"grant", "--support-id", id, "--gems", "5", "--gems", "6"}, 2, "given twice"},
        {{"grant", "--support-id", id, "--gift", "5"}, 2, "unknown option --gift"},
        {{"grant", "--support-id", id, "--gems"}, 2, "needs a value"},
    };
    for (const RefusedGrant& c : cases) {
        const ToolRun refused = run(c.words);
        EXPECT_EQ(refused.status, c.status) << c.says;
        EXPECT_NE(refused.errors.find(c.says), std::string::npos) << refused.errors;
    }
    // Without --support-id the listing covers all players, so a header alone proves that none of
    // the refused commands left a gift behind.
    const ToolRun gifts = run({"gifts"});
    EXPECT_EQ(gifts.out, "gift\tsupport_id\tgems\tgranted\tstate\tnote\n") << "nothing was granted";
}

TEST_F(SupportToolsTest, APlayersTextsAreListedOnOneLineWithTheirControlCharactersEscaped) {
    const ToolRun players = run({"players"});
    ASSERT_EQ(players.status, 0) << players.errors;
    EXPECT_NE(players.out.find(mSupportId + "\t"), std::string::npos) << players.out;
    // Each control byte becomes four visible characters: 0x1b is written \x1b and the line break
    // \x0a. A terminal then does not act on them, and the record stays on its line.
    EXPECT_NE(players.out.find("シナリオ: 2\\x1b[31m\\x0aforged line\t1.0.0\tDesktop\tLinux\n"), std::string::npos)
        << players.out;
    // A line break let through from the player's text would make this 3.
    EXPECT_EQ(std::count(players.out.begin(), players.out.end(), '\n'), 2) << "a header and one player";
    EXPECT_EQ(players.out.find("user-a"), std::string::npos) << "the user id is not shown";
    EXPECT_EQ(run({"players", "--support-id", "ZZZZ-ZZZZ"}).status, 1);
    EXPECT_EQ(run({"gifts", "--support-id", "ZZZZ-ZZZZ"}).status, 1);
}

TEST_F(SupportToolsTest, ErrorsSinceAMomentListOnlyTheReportsFromThen) {
    const ToolRun all = run({"errors"});
    ASSERT_EQ(all.status, 0) << all.errors;
    // A header and the two reports from SetUp.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 3) << all.out;
    // Three accepted ways to write a moment: a date alone, a full time with Z, and a time after a
    // space. Each falls after the first report and not after the second, so all three give the
    // same listing.
    for (const char* since : {"2027-01-03", "2027-01-02T10:00:01Z", "2027-01-02 12:00:00"}) {
        const ToolRun later = run({"errors", "--since", since});
        ASSERT_EQ(later.status, 0) << since;
        // The report keeps its own number, 2, though it is the only one listed.
        EXPECT_EQ(later.out, "report\tsupport_id\treported\terror_type\tvalue\n2\t" + mSupportId +
                                 "\t2027-01-03T10:00:00Z\tload_error\t2\n")
            << since;
    }
    // The last three have the right shape but name a month, a day or an hour that does not exist,
    // so checking the digits' layout alone is not enough.
    for (const char* bad : {"yesterday", "2027-13-01", "2027-02-30", "2027-01-03T25:00:00Z"}) {
        EXPECT_EQ(run({"errors", "--since", bad}).status, 1) << bad;
    }
}

TEST(SupportIdTest, IdsUseNoLookAlikeCharactersAndAreReadBackAsTyped) {
    // One id could lack the look-alikes by chance; 200 ids of eight characters and a hyphen give
    // 1600 characters to check.
    for (int i = 0; i < 200; ++i) {
        const std::string id = gameserver::SupportId::make();
        ASSERT_EQ(id.size(), 9u);
        EXPECT_EQ(id.find_first_of("0O1lI"), std::string::npos) << id;
        EXPECT_EQ(gameserver::SupportId::normalise(id), id);
    }
    // A space may stand for the hyphen and lower case is raised. The two below have seven and nine
    // characters instead of eight.
    EXPECT_EQ(gameserver::SupportId::normalise("k7px m3qd"), "K7PX-M3QD");
    EXPECT_FALSE(gameserver::SupportId::normalise("K7PX-M3Q"));
    EXPECT_FALSE(gameserver::SupportId::normalise("K7PX-M3QD2"));
}

TEST(ServerCommandLineTest, AnUnknownSubcommandOrABadDatabaseIsAUsageError) {
    std::ostringstream out;
    // Shared by all the runs below, so messages pile up and the check of the text searches for a
    // fragment.
    std::ostringstream errors;
    EXPECT_EQ(ServerCommandLine::run({}, out, errors), 2);
    EXPECT_EQ(ServerCommandLine::run({"admin"}, out, errors), 2);
    EXPECT_EQ(ServerCommandLine::run({"gifts", "--db", "mysql://x"}, out, errors), 2);
    EXPECT_NE(errors.str().find("sqlite:PATH or a postgresql://"), std::string::npos) << errors.str();
    // --listen may be given only once, even when both values are good.
    EXPECT_EQ(ServerCommandLine::run({"serve", "--listen", "127.0.0.1:8642", "--listen", "127.0.0.1:8643"}, out, errors),
              2);
    // Repeatable, but each must be an origin; the first bad one stops it before it serves.
    EXPECT_EQ(ServerCommandLine::run({"serve", "--cors-origin", "http://127.0.0.1:8000", "--cors-origin",
                                      "http://127.0.0.1:8000/"},
                                     out, errors),
              2);
}

} // namespace
