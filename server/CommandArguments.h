// The options after a subcommand: "--name value" pairs, each known to the subcommand and given
// once. Anything else is a usage error, said in `error()`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class CommandArguments final {
public:
    CommandArguments(const std::vector<std::string>& words, const std::vector<std::string>& known);

    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }
    std::optional<std::string> get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;

private:
    std::map<std::string, std::string> mValues;
    std::string mError;
};

} // namespace gameserver
