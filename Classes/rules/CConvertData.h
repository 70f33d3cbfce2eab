// The progress summary the host application receives when the game goes to the background: shop
// name, story progress, money, items found and sales bonuses earned.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct CConvertData final {
    std::string name;
    unsigned progress = 0;
    unsigned money = 0;
    unsigned item = 0;
    unsigned bonus = 0;

    // An object with exactly the keys "name", "progress", "money", "item" and "bonus".
    nlohmann::json output() const;
};
