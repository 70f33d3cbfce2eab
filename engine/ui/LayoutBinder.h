// What a layout-backed class binds, declared once: each member with the slot it goes into, each
// handler with the member function it calls.
//
//   void CTalkWindow::describeLayout(engine::LayoutBinder& binder) {
//       binder.member("mpTextLabel", mpTextLabel);
//       binder.member("mpNextButton", mpNextButton);
//       binder.handler("onNextButtonPushed", this, &CTalkWindow::onNextButtonPushed);
//   }
//
// The reader checks the file against the declaration before anything is handed over: every name
// in the file must be declared, every member must arrive once and be of its slot's class. Only a
// file that passes fills the slots.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ControlHandler.h"

namespace engine {

class Node;

class LayoutBinder final {
public:
    struct Member {
        std::string name;
        // Whether the node is of the slot's class.
        std::function<bool(Node*)> fits;
        std::function<void(Node*)> assign;
    };
    struct Handler {
        std::string name;
        ControlHandler call;
    };

    template <class T>
    void member(const char* name, T*& slot) {
        mMembers.push_back({name, [](Node* node) { return dynamic_cast<T*>(node) != nullptr; },
                            [&slot](Node* node) { slot = dynamic_cast<T*>(node); }});
    }
    template <class T>
    void handler(const char* name, T* object, void (T::*method)(Node*, ControlEvent)) {
        handler(name, bindHandler(object, method));
    }
    void handler(const char* name, ControlHandler call) { mHandlers.push_back({name, std::move(call)}); }

    const std::vector<Member>& members() const { return mMembers; }
    const std::vector<Handler>& handlers() const { return mHandlers; }
    // Null when the name was not declared.
    const Member* findMember(const std::string& name) const;
    const Handler* findHandler(const std::string& name) const;

private:
    std::vector<Member> mMembers;
    std::vector<Handler> mHandlers;
};

} // namespace engine
