// Reader for the block-structured source files under assets/: a block is a header line of
// words followed by body lines up to the next blank line. Lines starting with '#' are comments.
//
//     sprite item_001.png items outline
//     ....gg....
//     ...gGGg...
//
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct TextBlock {
    std::vector<std::string> header;
    std::vector<std::string> body;
    int line = 0; // of the header, for messages

    // The value of a "key=value" word of the header, if present.
    std::optional<std::string> option(std::string_view key) const;
    bool hasFlag(std::string_view word) const;
    // An integer option; fallback when absent or not a number.
    int intOption(std::string_view key, int fallback) const;
};

class TextBlocks final {
public:
    static std::vector<TextBlock> parse(std::string_view text);
    // nullopt when the file cannot be read.
    static std::optional<std::vector<TextBlock>> load(const std::string& path);
    static std::vector<std::string> splitWords(std::string_view line);
    // The whole text as a number; nullopt when anything else is in it.
    static std::optional<float> toFloat(std::string_view text);
    static std::optional<int> toInt(std::string_view text);
};

} // namespace assetgen
