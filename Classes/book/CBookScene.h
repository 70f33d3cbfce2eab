// The item book, the third tab: one page per dungeon the story has opened, turned by dragging or
// with the tool bar's arrows; a found item opens its card.
//
// The book is built from the records at each visit to the tab, so what it shows is current: the
// pages when the scene is made, a page's item places when it first comes into reach (shown, or
// next to the page shown), which spares the opening frame the places of pages far away.
#pragma once

#include <vector>

#include "book/CBookDelegate.h"
#include "engine/base/Ref.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "flow/CBaseScene.h"

namespace engine {
class ScrollView;
}

class CBookLayer;
class CBookPage;
class CBookToolBar;
class CItemDetailWindow;

class CBookScene : public CBaseScene, public engine::ScrollViewDelegate, public CBookDelegate {
public:
    static constexpr float kBottomSpace = 143.0f;
    static constexpr float kToolBarY = 99.0f;
    static constexpr int kDetailWindowZ = 400;
    static constexpr float kArrowRestSeconds = 0.3f;

    static CBookScene* scene();
    bool init() override;

    void setPage(unsigned page);
    void scrollToPage(unsigned page);
    void onLeftButtonPushed() override;
    void onRightButtonPushed() override;
    void onItemButtonPushed(unsigned itemID) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    CBookLayer* getLayer() const { return mpLayer.get(); }
    CBookToolBar* getToolBar() const { return mpToolBar.get(); }
    engine::ScrollView* getScrollView() const { return mpScrollView.get(); }
    CItemDetailWindow* getDetailWindow() const { return mpDetailWindow.get(); }
    const std::vector<engine::RefPtr<CBookPage>>& getPages() const { return mpPages; }
    unsigned getCurrentPage() const { return mCurrentPage; }
    unsigned getLastPage() const { return mLastPage; }

    CBookScene() = default;

private:
    // A finger let go of the pages between two of them: they settle on the page now current.
    void settlePages();

    engine::RefPtr<CBookLayer> mpLayer;
    engine::RefPtr<CBookToolBar> mpToolBar;
    std::vector<engine::RefPtr<CBookPage>> mpPages;
    engine::RefPtr<engine::ScrollView> mpScrollView;
    engine::RefPtr<CItemDetailWindow> mpDetailWindow;
    unsigned mCurrentPage = 0;
    unsigned mLastPage = 0;
    bool mTutorialPending = false;
};
