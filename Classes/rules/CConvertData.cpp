/*
 * Turns the summary into a JSON object, one key per field.
 */
#include "rules/CConvertData.h"

nlohmann::json CConvertData::output() const {
    return nlohmann::json{{"name", name}, {"progress", progress}, {"money", money}, {"item", item}, {"bonus", bonus}};
}
