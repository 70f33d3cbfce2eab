// Told what happens while the player edits an EditBox.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // The box took the focus: text typed now goes into it.
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The text changed by typing or deleting (not by setText).
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The box lost the focus, by the return key, another box taking over, or leaving the screen.
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // The return key ended the editing (after editBoxEditingDidEnd).
    virtual void editBoxReturn(EditBox*) {}
};

} // namespace engine
