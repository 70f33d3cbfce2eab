/*
 * Builds the family's table once, on the first call, and hands every caller the same constant
 * object.
 */
#include "widgets/WidgetScreens.h"

#include "widgets/CStatusBar.h"
#include "widgets/CTalkWindow.h"

const CScreenFamily& WidgetScreens() {
    static const CScreenFamily kFamily{
        .steps = {},
        .layouts = {
            CTalkWindow::layout(),
            CStatusBar::layout(),
        },
        .plainLayouts = {},
    };
    return kFamily;
}
