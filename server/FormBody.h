// The body of the game's requests: key=value pairs joined by "&". The game writes its values as
// they are, except that a value's "&", "=", "+", "%" and control bytes go as %XX; so a %XX is
// decoded, a "%" without two hex digits after it is itself, and "+" is a plus, never a space.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

class FormBody final {
public:
    // The fields in the order they came.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    FormBody() = delete;

    // nullopt when a pair has no "=" or an empty key. An empty body has no fields.
    static std::optional<Fields> parse(std::string_view body);

private:
    static std::string decode(std::string_view text);
};

} // namespace gameserver
