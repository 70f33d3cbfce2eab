// What both ways of sending a statement to PostgreSQL share: its parameters as text, apart from
// the SQL, and the name it is prepared under. Each statement is parsed and planned once per
// connection: the store runs the same few again and again.
#pragma once

#include <string>
#include <vector>

#include "SqlTransaction.h"

namespace gameserver {

std::vector<std::string> parameterTexts(const std::vector<SqlValue>& parameters);
std::string preparedStatementName(const std::string& sql);

} // namespace gameserver
