// The quest tab's buttons drawn in code: the wooden button with a dark blue title that does not
// grow when pressed.
#pragma once

namespace engine {
class ControlButton;
}

class CQuestButton final {
public:
    CQuestButton() = delete;
    // Null when the button's art is missing. labelAnchorX moves the title left of centre to leave
    // room for an icon.
    static engine::ControlButton* create(const char* title, float fontSize, float width, float labelAnchorX);
};
