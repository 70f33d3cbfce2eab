#include "CommandArguments.h"

#include <algorithm>

namespace gameserver {

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

CommandArguments::CommandArguments(const std::vector<std::string>& words, const std::vector<std::string>& known,
                                   const std::vector<std::string>& repeatable) {
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::string& word = words[i];
        const std::string name = word.substr(std::min<size_t>(2, word.size()));
        if (word.rfind("--", 0) != 0 || !(listed(known, name) || listed(repeatable, name))) {
            mError = "unknown option " + word;
            return;
        }
        if (i + 1 == words.size()) {
            mError = word + " needs a value";
            return;
        }
        std::vector<std::string>& values = mValues[name];
        if (!values.empty() && !listed(repeatable, name)) {
            mError = word + " is given twice";
            return;
        }
        values.push_back(words[i + 1]);
    }
}

std::optional<std::string> CommandArguments::get(const std::string& name) const {
    auto found = mValues.find(name);
    if (found == mValues.end()) return std::nullopt;
    return found->second.front();
}

std::string CommandArguments::get(const std::string& name, const std::string& fallback) const {
    return get(name).value_or(fallback);
}

std::vector<std::string> CommandArguments::all(const std::string& name) const {
    auto found = mValues.find(name);
    return found == mValues.end() ? std::vector<std::string>{} : found->second;
}

} // namespace gameserver
