// Helpers for layout owners to bind their members by name, with the error line the game relies on
// when a layout and its class drift apart.
//
//   bool CTalkWindow::onAssignMember(Ref*, const char* name, Node* node) {
//       return bindLayoutMember(name, "mpTextLabel", node, mpTextLabel) ||
//              bindLayoutMember(name, "mpNextButton", node, mpNextButton);
//   }
//   void CTalkWindow::onLayoutLoaded() { requireLayoutMember(mpTextLabel, "mpTextLabel"); ... }
//
// The error line names the caller's source file, function and line.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstring>
#include <source_location>

namespace engine {

class Node;

// Writes the error line "layout member <name> is missing" (or "... is of the wrong kind"),
// located at `where`.
void reportLayoutMember(const char* name, bool missing, const std::source_location& where);

// When `name` is `expected`: stores the node in `member` if it is a T, else stores null and writes
// the error line; returns true. Any other name returns false and leaves the member alone.
template <class T>
bool bindLayoutMember(const char* name, const char* expected, Node* node, T*& member,
                      const std::source_location& where = std::source_location::current()) {
    if (!name || std::strcmp(name, expected) != 0) return false;
    member = dynamic_cast<T*>(node);
    if (!member) reportLayoutMember(expected, node == nullptr, where);
    return true;
}

// Writes the error line when a member the owner needs never arrived. True when it is there.
template <class T>
bool requireLayoutMember(const T* member, const char* name,
                         const std::source_location& where = std::source_location::current()) {
    if (!member) reportLayoutMember(name, true, where);
    return member != nullptr;
}

} // namespace engine
