// Fitting a text into a label's box: the layout's letters when the text fits as it is (a full line
// followed by a mark included: the label breaks before the line's last character rather than let
// the mark stand past the box), letters made smaller for too many lines, and the box as meant when
// nothing fits.
#include <string>

#include "WidgetTest.h"
#include "engine/render/LabelTTF.h"
#include "widgets/CTextBoxFit.h"

namespace {

// Runs a table of texts through CTextBoxFit, each on a new label created at the layout's size, and
// compares the fitted label with the flags in its row. The flags cover the outcomes: left as laid
// out, narrowed, made smaller, or kept at the layout's size and width although the text does not
// fit.
class TextBoxFitTest : public widget_test::WidgetTest {};

constexpr const char* kFont = "rounded-mplus-1m-regular.ttf";
constexpr float kFontSize = 12;
const engine::Size kBox(220, 92);

TEST_F(TextBoxFitTest, TheTextIsSetAtTheLargestSizeAndWidestBreakingThatShowItWhole) {
    struct Case {
        const char* what;
        std::string text;
        bool fits;
        bool layoutSize;
    };
    const Case cases[] = {
        {"a short line", "お嬢様、ようこそ。", true, true},
        {"a full line followed by a mark", "お嬢様、棚に品を置けばお客様が来ます。次の行です。", true, true},
        {"five lines, as many as the box holds", "一\n二\n三\n四\n五", true, true},
        {"six lines", "一\n二\n三\n四\n五\n六", true, false},
        {"twelve lines", "一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n十一\n十二", false, true},
    };
    const CTextBoxFit fit(kBox, kFontSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize, kBox, engine::TextHAlignment::kLeft);
        fit.apply(*label, c.text);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(CTextBoxFit::fitsInside(*label, kBox), c.fits);
        EXPECT_EQ(label->getFontSize() == kFontSize, c.layoutSize) << label->getFontSize();
        EXPECT_GE(label->getFontSize(), kFontSize - CTextBoxFit::kMostPointsSmaller);
        EXPECT_EQ(label->getDimensions(), kBox);
    }
}

} // namespace
