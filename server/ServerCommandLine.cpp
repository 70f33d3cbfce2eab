/*
 * Takes the command line's words, picks the command by the first and parses the rest against the
 * options that command accepts. `serve` is handed to ServeCommand; the support tools come from a
 * table and run on a store opened for that one call. Usage errors give 2, an exception while a
 * tool runs gives 1, and otherwise the command's own status is passed on.
 */
#include "ServerCommandLine.h"

#include <ctime>
#include <map>

#include "CommandArguments.h"
#include "GameStore.h"
#include "ServeCommand.h"
#include "StorageUrl.h"
#include "SupportTools.h"

namespace gameserver {

namespace {

using Tool = int (SupportTools::*)(const CommandArguments&);

// Pairs a tool's method with the option names it accepts, so one function can parse for and start
// each of them.
struct ToolEntry {
    Tool tool;
    std::vector<std::string> options;
};

// The single list of support tools: run() accepts a name only if it is here. A new tool needs an
// entry here and its own line in usage(), which is not built from the table.
const std::map<std::string, ToolEntry>& tools() {
    static const std::map<std::string, ToolEntry> kTools{
        {"grant", {&SupportTools::grant, {"db", "support-id", "gems", "note"}}},
        {"gifts", {&SupportTools::gifts, {"db", "support-id"}}},
        {"players", {&SupportTools::players, {"db", "support-id"}}},
        {"errors", {&SupportTools::errors, {"db", "since"}}},
    };
    return kTools;
}

// Handed to SupportTools as a function rather than a value, so the time is read when a tool asks
// for it.
int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace

std::string ServerCommandLine::usage() {
    return "usage: tromelia-server serve [--db DB] [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE]\n"
           "                             [--salt-file FILE] [--threads N] [--connections N] [--rate R] [--burst B]\n"
           "                             [--cors-origin ORIGIN ...]\n"
           "       tromelia-server grant [--db DB] --support-id ID --gems N [--note TEXT]\n"
           "       tromelia-server gifts [--db DB] [--support-id ID]\n"
           "       tromelia-server players [--db DB] [--support-id ID]\n"
           "       tromelia-server errors [--db DB] [--since TIME]\n"
           "DB is sqlite:PATH (sqlite: alone: the server's data folder) or a postgresql:// address.\n";
}

int ServerCommandLine::run(const std::vector<std::string>& words, std::ostream& out, std::ostream& errors) {
    if (words.empty()) {
        errors << usage();
        return 2;
    }
    const std::string& command = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (command == "serve") {
        // Of the commands here, only `serve` passes a list of repeatable options.
        const CommandArguments arguments(rest, ServeCommand::options(), ServeCommand::repeatableOptions());
        if (!arguments.ok()) {
            errors << "tromelia-server: " << arguments.error() << "\n" << usage();
            return 2;
        }
        return ServeCommand::run(arguments);
    }
    // runSupportTool() relies on this check: its lookup with at() would throw for an unknown name,
    // outside its try block.
    if (tools().count(command) == 0) {
        errors << usage();
        return 2;
    }
    return runSupportTool(command, rest, out, errors);
}

int ServerCommandLine::runSupportTool(const std::string& command, const std::vector<std::string>& words,
                                      std::ostream& out, std::ostream& errors) {
    const ToolEntry& entry = tools().at(command);
    const CommandArguments arguments(words, entry.options);
    if (!arguments.ok()) {
        errors << "tromelia-server: " << arguments.error() << "\n" << usage();
        return 2;
    }
    std::string error;
    const std::optional<StorageUrl> url = StorageUrl::parse(arguments.get("db", StorageUrl::kDefault), error);
    if (!url) {
        errors << "tromelia-server: " << error << "\n";
        return 2;
    }
    try {
        // One connection is asked for, since a single tool call runs and the program then ends.
        GameStore store(url->open(1));
        // From here on `tools` is this object and hides the table's function of the same name, so
        // the entry has to be looked up earlier.
        SupportTools tools(store, out, errors, now);
        // Calls through the pointer to member: for the word "gifts" this is
        // tools.gifts(arguments).
        return (tools.*entry.tool)(arguments);
    } catch (const std::exception& failure) {
        errors << "tromelia-server: " << failure.what() << "\n";
        return 1;
    }
}

} // namespace gameserver
