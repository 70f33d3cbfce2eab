/*
 * Lays the pictures out as a node tree and has a software renderer draw that tree once into a PNG.
 * The sheet's size follows from the picture count, so the grid is worked out before the renderer
 * is made. Each picture then adds up to two children, a scaled sprite and a caption, placed from
 * the same cell corner, and nothing is drawn until the loop has ended.
 */
#include "tour/CTourContactSheet.h"

#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

// The game's own lettering, so the names read as they do in the game.
constexpr const char* kCaptionFont = "rounded-mplus-1m-bold.ttf";
constexpr float kCaptionFontSize = 10;
const engine::Color4B kBackground(40, 34, 30, 255);
const engine::Color3B kCaptionColour(250, 240, 214);

constexpr float kCellWidth = CTourContactSheet::kThumbnailWidth + CTourContactSheet::kGap;
constexpr float kCellHeight =
    CTourContactSheet::kThumbnailHeight + CTourContactSheet::kCaptionHeight + CTourContactSheet::kGap;

// Null when the file cannot be read, decoded or made into a sprite. Width and height are scaled
// separately, so a picture that is not 2:3 is stretched to fill its cell.
engine::Sprite* thumbnail(const std::string& path) {
    auto bytes = engine::FileUtils::getInstance()->readFile(path);
    if (!bytes) return nullptr;
    engine::Texture* texture = engine::Texture::createWithImageData(std::move(*bytes));
    if (!texture) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    const engine::Size size = texture->getContentSize();
    sprite->setScaleX(CTourContactSheet::kThumbnailWidth / size.width);
    sprite->setScaleY(CTourContactSheet::kThumbnailHeight / size.height);
    return sprite;
}

} // namespace

bool CTourContactSheet::write(const std::string& folder, const std::vector<std::string>& pictures,
                              const std::string& sheetPath) {
    // Rounds up: 7 pictures give (7 + 5) / 6 = 2 rows, and a sheet 6 * 146 + 6 = 882 wide and 2 *
    // 232 + 6 = 470 high. With no pictures, one empty row keeps the height above zero.
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    const engine::Size sheetSize(kColumns * kCellWidth + kGap, (rows > 0 ? rows : 1) * kCellHeight + kGap);
    engine::SoftwareRenderer renderer(sheetSize, 1);
    if (!renderer.isValid()) return false;

    engine::RefPtr<engine::Node> sheet(engine::Node::create());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const float left = kGap + static_cast<float>(i % kColumns) * kCellWidth;
        // Rows run from the top of the sheet; the design's y grows upwards.
        const float top = sheetSize.height - kGap - static_cast<float>(i / kColumns) * kCellHeight;
        if (engine::Sprite* picture = thumbnail(folder + "/" + pictures[i])) {
            picture->setPosition({left + kThumbnailWidth / 2, top - kThumbnailHeight / 2});
            sheet->addChild(picture);
        }
        // Drops the extension; a name without a dot gives npos and is kept whole.
        const std::string caption = pictures[i].substr(0, pictures[i].rfind('.'));
        engine::LabelTTF* label = engine::LabelTTF::create(caption, kCaptionFont, kCaptionFontSize);
        if (!label) continue;
        label->setColor(kCaptionColour);
        label->setPosition({left + kThumbnailWidth / 2, top - kThumbnailHeight - kCaptionHeight / 2});
        sheet->addChild(label);
    }
    renderer.beginFrame(kBackground);
    sheet->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    return renderer.savePNG(sheetPath);
}
