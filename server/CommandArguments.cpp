#include "CommandArguments.h"

#include <algorithm>

namespace gameserver {

CommandArguments::CommandArguments(const std::vector<std::string>& words, const std::vector<std::string>& known) {
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::string& word = words[i];
        if (word.rfind("--", 0) != 0 || std::find(known.begin(), known.end(), word.substr(2)) == known.end()) {
            mError = "unknown option " + word;
            return;
        }
        if (i + 1 == words.size()) {
            mError = word + " needs a value";
            return;
        }
        if (!mValues.emplace(word.substr(2), words[i + 1]).second) {
            mError = word + " is given twice";
            return;
        }
    }
}

std::optional<std::string> CommandArguments::get(const std::string& name) const {
    auto found = mValues.find(name);
    if (found == mValues.end()) return std::nullopt;
    return found->second;
}

std::string CommandArguments::get(const std::string& name, const std::string& fallback) const {
    return get(name).value_or(fallback);
}

} // namespace gameserver
