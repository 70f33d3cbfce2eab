// One lone statement on its way through a PipelinedConnection, shared by the thread that waits for
// it and the connection's own thread that sends it and hands back its outcome.
#pragma once

#include <string>
#include <vector>

#include "SqlTransaction.h"
#include "WakeSignal.h"

namespace gameserver {

struct PipelinedCall {
    enum class Outcome {
        Done,
        // A unique constraint broken.
        Conflict,
        // Refused by the database for any other reason: it did not land.
        Refused,
        // The connection broke once it was sent: it may have landed.
        CutOff,
        // No connection to send it on: it did not land.
        Unreachable,
    };

    std::string sql;
    std::vector<std::string> parameters;

    Outcome outcome = Outcome::Done;
    std::vector<SqlRow> rows;
    // Why it was refused or cut off.
    std::string failure;
    WakeSignal finished;
};

} // namespace gameserver
