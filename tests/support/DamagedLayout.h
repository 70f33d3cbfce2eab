// One of the build's layout files damaged as a broken installation would have it, in a folder of
// its own: cut short (the reader refuses it, and the game goes on without its window), or with one
// node's tag changed (the file is read, but the node the tag named is gone).
//
// A scene test puts the folder before the build's resources (`putFirst`); a test of the executable
// gives it as the whole resource folder (`withTheRest`: every other file of the build linked in).
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../base/TempDirectory.h"
#include "engine/base/FileUtils.h"

namespace scene_test {

class DamagedLayout final {
public:
    enum class Damage { kCut, kTagChanged };
    struct Spec {
        const char* layout;
        Damage damage;
        // The tag the kTagChanged damage takes away.
        int tag = 0;
    };

    explicit DamagedLayout(const Spec& spec) : mLayout(spec.layout) {
        std::ifstream in(std::string(TROMELIA_RESOURCE_DIR) + "/" + mLayout);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (spec.damage == Damage::kCut) {
            text.resize(text.size() / 2);
        } else {
            const std::string named = "\"tag\": " + std::to_string(spec.tag);
            size_t at = text.find(named);
            // Not the first digits of a longer tag.
            while (at != std::string::npos && std::isdigit(static_cast<unsigned char>(text[at + named.size()]))) {
                at = text.find(named, at + 1);
            }
            mDamaged = at != std::string::npos;
            if (mDamaged) text.replace(at, named.size(), "\"tag\": " + std::to_string(kNoTag));
        }
        std::ofstream(mFolder.file(mLayout)) << text;
    }

    // False when the tag to take away was not in the file: the fixture would test nothing.
    bool damaged() const { return mDamaged; }
    const std::string& folder() const { return mFolder.path(); }

    // Read before the build's own resources by the running game; false when the damage could not
    // be made.
    bool putFirst() const {
        engine::FileUtils::getInstance()->addSearchPath(mFolder.path(), /*front=*/true);
        return mDamaged;
    }
    // The folder holds every other resource of the build too (linked), to stand for the whole
    // installation.
    void withTheRest() const {
        for (const auto& entry : std::filesystem::directory_iterator(TROMELIA_RESOURCE_DIR)) {
            if (entry.path().filename() == mLayout) continue;
            std::filesystem::create_symlink(entry.path(), mFolder.file(entry.path().filename()));
        }
    }

private:
    // No node of any layout carries it.
    static constexpr int kNoTag = 7777;

    std::string mLayout;
    testing_support::TempDirectory mFolder;
    bool mDamaged = true;
};

} // namespace scene_test
