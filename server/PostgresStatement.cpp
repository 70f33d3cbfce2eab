/*
 * Turns parameters into text in their given order, and an SQL text into a short name that stays
 * the same for that text while the process runs.
 */
#include "PostgresStatement.h"

#include <cstdio>
#include <functional>

namespace gameserver {

std::vector<std::string> parameterTexts(const std::vector<SqlValue>& parameters) {
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const SqlValue& parameter : parameters) {
        if (const auto* value = std::get_if<int64_t>(&parameter)) {
            texts.push_back(std::to_string(*value));
        } else {
            texts.push_back(std::get<std::string>(parameter));
        }
    }
    return texts;
}

std::string preparedStatementName(const std::string& sql) {
    // Room for the "s", the 16 hexadecimal digits of a 64-bit hash and the closing zero: 18
    // characters.
    char name[24];
    std::snprintf(name, sizeof(name), "s%zx", std::hash<std::string>{}(sql));
    return name;
}

} // namespace gameserver
