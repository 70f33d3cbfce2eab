/*
 * Collects named canvases and writes them as one packed PNG with a property list that tells where
 * each frame lies. add() fills the map; write() hands the frame sizes to the packer, draws the
 * canvases at the positions it returns and passes the same rectangles to plistText(), so picture
 * and list agree.
 */
#include "Atlas.h"

#include "OutputFile.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

bool Atlas::add(const std::string& name, const Canvas& canvas)
{
    if (canvas.empty()) {
        std::fprintf(stderr, "assetgen: frame %s is empty\n", name.c_str());
        return false;
    }
    // emplace() does not overwrite, so on a repeated name the first canvas stays and the caller
    // gets false.
    if (!mFrames.emplace(name, canvas).second) {
        std::fprintf(stderr, "assetgen: frame %s is defined twice\n", name.c_str());
        return false;
    }
    return true;
}

std::string Atlas::plistText(const std::vector<PackedRect>& rects, const std::string& textureName, int width,
                             int height)
{
    // Sorting pointers leaves the caller's vector in its own order. Listing by name keeps the
    // order of entries independent of how the packer arranged them.
    std::vector<const PackedRect*> byName;
    for (const PackedRect& r : rects) {
        byName.push_back(&r);
    }
    std::sort(byName.begin(), byName.end(), [](const PackedRect* a, const PackedRect* b) { return a->name < b->name; });

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    out += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // Holds just the lines with numbers. Names are appended straight to `out`, so a long one
    // cannot be cut off here.
    char line[160];
    for (const PackedRect* r : byName) {
        out += "        <key>";
        out += r->name;
        out += "</key>\n        <dict>\n";
        std::snprintf(line, sizeof line, "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n",
                      r->x, r->y, r->w, r->h);
        out += line;
        out += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        out += "            <key>rotated</key>\n            <false/>\n";
        // Frames are untrimmed, so this rectangle starts at 0,0 and repeats the frame's size: a 20
        // x 30 frame gives {{0,0},{20,30}}.
        std::snprintf(line, sizeof line,
                      "            <key>sourceColorRect</key>\n            <string>{{0,0},{%d,%d}}</string>\n", r->w,
                      r->h);
        out += line;
        std::snprintf(line, sizeof line, "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n",
                      r->w, r->h);
        out += line;
        out += "        </dict>\n";
    }
    out += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    out += "        <key>format</key>\n        <integer>2</integer>\n";
    out += "        <key>textureFileName</key>\n        <string>";
    out += textureName;
    out += "</string>\n";
    std::snprintf(line, sizeof line, "        <key>size</key>\n        <string>{%d,%d}</string>\n", width, height);
    out += line;
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

bool Atlas::write(const std::string& directory) const
{
    std::vector<PackedRect> rects;
    for (const auto& [name, canvas] : mFrames) {
        rects.push_back(PackedRect{name, 0, 0, canvas.width(), canvas.height()});
    }
    int width = 0;
    int height = 0;
    // Fills in the zero positions and the texture size. Canvases are then found by name, so the
    // order of `rects` afterwards does not matter.
    FramePacker::pack(rects, width, height);
    Canvas texture(width, height);
    for (const PackedRect& r : rects) {
        texture.draw(mFrames.at(r.name), r.x, r.y);
    }
    const std::string textureName = mBaseName + ".png";
    // The list is written after the picture, so a failed PNG leaves no new list that refers to it.
    if (!texture.savePng(directory + "/" + textureName)) {
        return false;
    }
    return OutputFile::write(directory + "/" + mBaseName + ".plist", plistText(rects, textureName, width, height));
}

} // namespace assetgen
