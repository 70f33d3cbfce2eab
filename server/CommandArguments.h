// The options after a subcommand: "--name value" pairs, each known to the subcommand and given
// once, or as often as wanted for the ones it lists as repeatable. Anything else is a usage error,
// said in `error()`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class CommandArguments final {
public:
    CommandArguments(const std::vector<std::string>& words, const std::vector<std::string>& known,
                     const std::vector<std::string>& repeatable = {});

    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    std::optional<std::string> get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> all(const std::string& name) const;

private:
    std::map<std::string, std::vector<std::string>> mValues;
    std::string mError;
};

} // namespace gameserver
