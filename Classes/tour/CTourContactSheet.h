// One picture of all the tour's pictures: thumbnails in a grid, each with its name under it, for
// reviewing the whole game at a glance.
#pragma once

#include <string>
#include <vector>

class CTourContactSheet final {
public:
    static constexpr int kColumns = 6;
    static constexpr float kThumbnailWidth = 140;
    static constexpr float kThumbnailHeight = 210;
    static constexpr float kCaptionHeight = 16;
    static constexpr float kGap = 6;

    // Reads each picture of `folder` (file names, in order) and writes the sheet at `sheetPath`.
    // A picture that cannot be read keeps its place, empty, with its name. False when the sheet
    // cannot be drawn or written.
    static bool write(const std::string& folder, const std::vector<std::string>& pictures,
                      const std::string& sheetPath);
};
