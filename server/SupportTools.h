// Support's subcommands, working on the database directly: grant a player gems, list the gifts,
// the players and the error reports. Listings are one line per record, tab-separated under a
// header line; a player's texts are written with their control characters escaped, so that no
// report can break a line or send the terminal a command. Each returns the exit status: 0 done,
// 1 refused (an unknown support id, a bad count), with the reason on `errors`.
#pragma once

#include <ostream>

#include "CommandArguments.h"
#include "GameStore.h"

namespace gameserver {

class SupportTools final {
public:
    using Clock = std::function<int64_t()>;

    SupportTools(GameStore& store, std::ostream& out, std::ostream& errors, Clock clock)
        : mStore(store), mOut(out), mErrors(errors), mClock(std::move(clock)) {}

    // --support-id ID --gems N [--note TEXT]
    int grant(const CommandArguments& arguments);
    // [--support-id ID]
    int gifts(const CommandArguments& arguments);
    int players(const CommandArguments& arguments);
    // [--since TIME]
    int errors(const CommandArguments& arguments);

private:
    // The support id option as the store writes it: nullopt when absent; false when it is no id.
    bool supportIdOption(const CommandArguments& arguments, std::optional<std::string>& supportId);

    int unknownSupportId(const std::string& supportId);

    GameStore& mStore;
    std::ostream& mOut;
    std::ostream& mErrors;
    Clock mClock;
};

} // namespace gameserver
