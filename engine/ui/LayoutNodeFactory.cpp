/*
 * Builds layout nodes from a type name and sets them up from the properties of their layout entry.
 * A fixed table maps each name to a function that makes the node and a test that tells whether a
 * given node may stand for that type. apply() then runs the shared node properties and the
 * function of each class the node belongs to. A setter is called only when its property could be
 * read, so absent keys leave the node's defaults alone. Handler names are not resolved here: they
 * go out through the HandlerRequest with a callback that attaches the handler once it is found.
 */
#include "engine/ui/LayoutNodeFactory.h"

#include <array>

#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutProperties.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// One row of the type table. accepts may be wider than what create makes, so the two need not name
// the same class.
struct NodeType {
    const char* name;
    Node* (*create)();
    bool (*accepts)(Node*);
};

// A cast test and not an exact type match: nodes of derived classes pass, and a null node gives
// false.
template <class T>
bool isA(Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

// The casts to Node* give each lambda the exact return type of the create pointer; a lambda that
// returned Layer* would not convert to it. "MenuItemImage" makes a MenuItemImage but accepts any
// MenuItemSprite. A type added here also needs its own step in apply() if it has properties beyond
// the shared ones.
const std::array<NodeType, 11> kTypes{{
    {"Node", [] { return Node::create(); }, isA<Node>},
    {"Layer", [] { return static_cast<Node*>(Layer::create()); }, isA<Layer>},
    {"LayerColor", [] { return static_cast<Node*>(LayerColor::create()); }, isA<LayerColor>},
    {"Sprite", [] { return static_cast<Node*>(Sprite::create()); }, isA<Sprite>},
    {"Scale9Sprite", [] { return static_cast<Node*>(Scale9Sprite::create()); }, isA<Scale9Sprite>},
    {"LabelTTF", [] { return static_cast<Node*>(LabelTTF::create()); }, isA<LabelTTF>},
    {"Menu", [] { return static_cast<Node*>(Menu::create()); }, isA<Menu>},
    {"MenuItemImage", [] { return static_cast<Node*>(createAutoreleased<MenuItemImage>()); }, isA<MenuItemSprite>},
    {"ControlButton", [] { return static_cast<Node*>(ControlButton::create()); }, isA<ControlButton>},
    {"ScrollView", [] { return static_cast<Node*>(ScrollView::create({})); }, isA<ScrollView>},
    {"EditBox", [] { return static_cast<Node*>(EditBox::create({}, nullptr)); }, isA<EditBox>},
}};

// The result points into the static table, so it stays valid and must not be freed. The match is
// exact and case-sensitive.
const NodeType* findType(const std::string& name) {
    for (const NodeType& type : kTypes) {
        if (name == type.name) return &type;
    }
    return nullptr;
}


void applyNode(Node* node, LayoutProperties& p) {
    Vec2 vec;
    Size size;
    float number = 0;
    int integer = 0;
    bool flag = false;
    Color3B color;
    uint8_t opacity = 0;
    // Both results are kept because the pair decides how the position is read: anchor (0.5, 1)
    // with a size makes the position mean the middle of the top edge, while either key alone
    // changes nothing about that.
    const bool anchored = p.vec2("anchor", vec);
    if (anchored) node->setAnchorPoint(vec);
    const bool sized = p.size("size", size);
    if (sized) node->setContentSize(size);
    // Layers place their lower-left corner by default; a layout that gives a layer an anchor and a
    // size means it to stand on that anchor (a panel hung from the top edge, a window grown from its
    // centre).
    if (anchored && sized) node->setIgnoreAnchorPointForPosition(false);
    // Comes after the derived setting, so an explicit "ignoreAnchor" wins over what anchor and
    // size imply.
    if (p.boolean("ignoreAnchor", flag)) node->setIgnoreAnchorPointForPosition(flag);
    if (p.vec2("position", vec)) node->setPosition(vec);
    if (p.numberOrPair("scale", vec)) {
        node->setScaleX(vec.x);
        node->setScaleY(vec.y);
    }
    if (p.number("rotation", number)) node->setRotation(number);
    if (p.integer("tag", integer)) node->setTag(integer);
    if (p.integer("z", integer)) node->setZOrder(integer);
    if (p.boolean("visible", flag)) node->setVisible(flag);
    if (p.boolean("cascadeColor", flag)) node->setCascadeColorEnabled(flag);
    if (p.boolean("cascadeOpacity", flag)) node->setCascadeOpacityEnabled(flag);
    if (p.color("color", color)) node->setColor(color);
    if (p.opacity("opacity", opacity)) node->setOpacity(opacity);
}

void applyLayer(Layer* layer, LayoutProperties& p) {
    bool flag = false;
    int priority = 0;
    // Priority and swallowing are set before touch is switched on, so the layer has its final
    // values by the time it is enabled.
    if (p.integer("touchPriority", priority)) layer->setTouchPriority(priority);
    if (p.boolean("swallowsTouches", flag)) layer->setSwallowsTouches(flag);
    if (p.boolean("touchEnabled", flag)) layer->setTouchEnabled(flag);
    if (p.boolean("keypadEnabled", flag)) layer->setKeypadEnabled(flag);
}

void applySprite(Sprite* sprite, LayoutProperties& p) {
    SpriteFrame* frame = nullptr;
    bool flag = false;
    if (p.picture("frame", frame)) sprite->setSpriteFrame(frame);
    if (p.boolean("flipX", flag)) sprite->setFlipX(flag);
    if (p.boolean("flipY", flag)) sprite->setFlipY(flag);
}

void applyNineSlice(Scale9Sprite* sprite, LayoutProperties& p) {
    SpriteFrame* frame = nullptr;
    Rect insets;
    Size size;
    if (p.rect("insets", insets)) sprite->setCapInsets(insets);
    if (p.picture("frame", frame)) sprite->setSpriteFrame(frame);
    // Comes last so that it has the final say over any size the frame brings with it.
    if (p.size("preferredSize", size)) sprite->setPreferredSize(size);
}

void applyLabel(LabelTTF* label, LayoutProperties& p) {
    std::string text;
    float number = 0;
    Size size;
    int choice = 0;
    if (p.text("font", text)) label->setFontName(text);
    if (p.number("fontSize", number)) label->setFontSize(number);
    if (p.size("dimensions", size)) label->setDimensions(size);
    // The position in the list is cast straight to the enum: "center" is entry 1 and becomes the
    // TextHAlignment of value 1. The names must therefore stay in the order of the enum, here and
    // in the other choice() calls.
    if (p.choice("hAlign", {"left", "center", "right"}, choice)) {
        label->setHorizontalAlignment(static_cast<TextHAlignment>(choice));
    }
    if (p.choice("vAlign", {"top", "center", "bottom"}, choice)) {
        label->setVerticalAlignment(static_cast<TextVAlignment>(choice));
    }
    if (p.text("text", text)) label->setString(text);
}

void applyMenuItem(MenuItem* item, LayoutProperties& p, const LayoutNodeFactory::HandlerRequest& request) {
    std::string name;
    bool flag = false;
    // Pictures exist only on sprite items; other menu items still get "enabled" and "selector"
    // below.
    if (auto* sprite = dynamic_cast<MenuItemSprite*>(item)) {
        SpriteFrame* frame = nullptr;
        if (p.picture("normal", frame)) sprite->setNormalImage(Sprite::createWithSpriteFrame(frame));
        if (p.picture("selected", frame)) sprite->setSelectedImage(Sprite::createWithSpriteFrame(frame));
        if (p.picture("disabled", frame)) sprite->setDisabledImage(Sprite::createWithSpriteFrame(frame));
    }
    if (p.boolean("enabled", flag)) item->setEnabled(flag);
    if (p.text("selector", name)) {
        // Keeps the item alive until the request is answered. Only the outer callback holds this
        // reference; the one stored in the item captures just the handler, so the item does not
        // end up holding itself.
        RefPtr<MenuItem> keep(item);
        request("selector", name, [keep](const LayoutHandler& handler) {
            if (!handler) return;
            // A menu callback gets only the sender, so the event is filled in here: choosing an
            // item counts as TouchUpInside, the same event a control's "selector" is bound to.
            keep->setCallback([handler](Node* sender) { handler(sender, ControlEvent::TouchUpInside); });
        });
    }
}

// Control events by the names a layout uses for them.
constexpr std::array<std::pair<const char*, ControlEvent>, 8> kEventNames{{
    {"touchDown", ControlEvent::TouchDown},
    {"dragInside", ControlEvent::DragInside},
    {"dragOutside", ControlEvent::DragOutside},
    {"dragEnter", ControlEvent::DragEnter},
    {"dragExit", ControlEvent::DragExit},
    {"touchUpInside", ControlEvent::TouchUpInside},
    {"touchUpOutside", ControlEvent::TouchUpOutside},
    {"touchCancel", ControlEvent::TouchCancel},
}};

void requestControlHandler(Control* control, ControlEvent event, const char* key, const std::string& selector,
                           const LayoutNodeFactory::HandlerRequest& request) {
    // Held until the handlers are resolved; the tree may be dropped first if the file is refused.
    RefPtr<Control> keep(control);
    // The event is captured by value, as the answer may come after this function has returned. A
    // handler that was not found arrives empty and leaves the control as it is.
    request(key, selector, [keep, event](const LayoutHandler& handler) {
        if (handler) keep->addHandler(event, handler);
    });
}

void applyControl(Control* control, LayoutProperties& p, const LayoutNodeFactory::HandlerRequest& request) {
    bool flag = false;
    std::string selector;
    if (p.boolean("enabled", flag)) control->setEnabled(flag);
    if (p.boolean("selected", flag)) control->setSelected(flag);
    // "selector" is the short form for the usual press. It does not exclude "handlers": a control
    // with both has a request sent for each.
    if (p.text("selector", selector)) requestControlHandler(control, ControlEvent::TouchUpInside, "selector", selector, request);
    const nlohmann::json* handlers = p.object("handlers");
    if (!handlers) return;
    // Each entry pairs an event name with a handler name: {"touchDown": "onGrab"} asks for onGrab
    // and attaches it to TouchDown.
    for (const auto& [eventName, value] : handlers->items()) {
        // The init capture gives the structured binding a name of its own, since capturing it
        // directly is not allowed before C++20.
        const auto* known = std::find_if(kEventNames.begin(), kEventNames.end(),
                                         [&name = eventName](const auto& entry) { return name == entry.first; });
        if (known == kEventNames.end() || !value.is_string()) {
            // Stops at the first bad entry. Requests already sent for earlier entries are not
            // taken back here.
            p.fail("\"handlers\" has an unknown event or a name that is not a string: " + eventName);
            return;
        }
        requestControlHandler(control, known->second, "handlers", value.get<std::string>(), request);
    }
}

// One state's look of a button: {"title", "titleColor", "background"}.
void applyButtonState(ControlButton* button, LayoutProperties& p, Control::State state, const Rect& insets) {
    std::string text;
    Color3B color;
    SpriteFrame* frame = nullptr;
    if (p.text("title", text)) button->setTitleForState(text, state);
    if (p.color("titleColor", color)) button->setTitleColorForState(color, state);
    // A new sprite is made for each state that names a background, all with the insets of the
    // button as a whole.
    if (p.picture("background", frame)) {
        button->setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrame(frame, insets), state);
    }
}

void applyButton(ControlButton* button, LayoutProperties& p) {
    std::string text;
    float number = 0;
    bool flag = false;
    Size size;
    Vec2 vec;
    Rect insets;
    // The result is ignored on purpose: without the key, insets keeps its default value and is
    // passed on all the same.
    p.rect("insets", insets);
    if (p.text("font", text)) button->setTitleFontName(text);
    if (p.number("fontSize", number)) button->setTitleFontSize(number);
    if (p.boolean("zoomOnTouchDown", flag)) button->setZoomOnTouchDown(flag);
    if (p.vec2("margins", vec)) button->setMargins(vec.x, vec.y);
    if (p.size("preferredSize", size)) button->setPreferredSize(size);
    if (p.vec2("labelAnchor", vec)) button->setLabelAnchorPoint(vec);
    // Title, colour and background at the top level describe the normal state. A "normal" entry in
    // "states" is applied later and replaces what it repeats.
    applyButtonState(button, p, Control::State::Normal, insets);
    const nlohmann::json* states = p.object("states");
    if (!states) return;
    constexpr std::array<std::pair<const char*, Control::State>, 4> kStates{{
        {"normal", Control::State::Normal},
        {"highlighted", Control::State::Highlighted},
        {"disabled", Control::State::Disabled},
        {"selected", Control::State::Selected},
    }};
    // Goes through the known states in a fixed order, so the order of the entries in the file does
    // not matter. A state without an entry is skipped.
    for (const auto& [name, state] : kStates) {
        auto it = states->find(name);
        if (it == states->end()) continue;
        // Each entry gets a reader of its own, with its own error and its own record of keys read.
        // The reader of the button does not see these, so both are passed up to p below.
        LayoutProperties stateProperties(*it);
        if (!it->is_object()) stateProperties.fail(std::string("\"states\" entry ") + name + " must be an object");
        applyButtonState(button, stateProperties, state, insets);
        if (stateProperties.failed()) p.fail(stateProperties.error());
        // Asked only after applyButtonState() has read its keys, since before that they would all
        // count as unread. A misspelt "titel" in the highlighted entry gives: unknown key "titel"
        // in "states" highlighted.
        const std::string unread = stateProperties.firstUnreadKey();
        if (!unread.empty()) p.fail(std::string("unknown key \"") + unread + "\" in \"states\" " + name);
    }
}

void applyScrollView(ScrollView* view, LayoutProperties& p) {
    Size size;
    Vec2 vec;
    bool flag = false;
    int choice = 0;
    if (p.size("containerSize", size)) view->setContainerSize(size);
    if (p.choice("direction", {"horizontal", "vertical", "both"}, choice)) {
        view->setDirection(static_cast<ScrollView::Direction>(choice));
    }
    if (p.boolean("bounce", flag)) view->setBounceable(flag);
    if (p.boolean("clipping", flag)) view->setClippingToBounds(flag);
    // The offset is set last, when container size, direction and bouncing are already in place.
    if (p.vec2("contentOffset", vec)) view->setContentOffset(vec);
}

void applyEditBox(EditBox* box, LayoutProperties& p) {
    std::string text;
    float number = 0;
    int integer = 0;
    Color3B color;
    Rect insets;
    SpriteFrame* frame = nullptr;
    p.rect("insets", insets);
    // No size is needed here: setBackground() lays the box out again and stretches the frame to
    // the content size that applyNode() has set.
    if (p.picture("background", frame)) box->setBackground(Scale9Sprite::createWithSpriteFrame(frame, insets));
    if (p.text("font", text)) box->setFontName(text);
    if (p.number("fontSize", number)) box->setFontSize(number);
    if (p.color("fontColor", color)) box->setFontColor(color);
    if (p.text("placeholder", text)) box->setPlaceholder(text);
    if (p.color("placeholderColor", color)) box->setPlaceholderFontColor(color);
    if (p.integer("maxLength", integer)) box->setMaxLength(integer);
    // Follows the order of EditBox::ReturnType: "search" is entry 3 and becomes
    // ReturnType::Search.
    if (p.choice("returnType", {"default", "done", "send", "search", "go"}, integer)) {
        box->setReturnType(static_cast<EditBox::ReturnType>(integer));
    }
    // With the limit already set, the text is cut as it goes in: maxLength 5 turns "abcdefg" into
    // "abcde". setText() does not call the delegate, so loading a layout does not look like
    // typing.
    if (p.text("text", text)) box->setText(text);
}

} // namespace

bool LayoutNodeFactory::isKnownType(const std::string& type) { return findType(type) != nullptr; }

// Returns a node with its defaults only; apply() has to be called for the properties. An unknown
// type gives null.
Node* LayoutNodeFactory::create(const std::string& type) {
    const NodeType* known = findType(type);
    return known ? known->create() : nullptr;
}

// Lets a node made elsewhere stand for a named type: any class derived from Sprite passes as
// "Sprite". An unknown type or a null node is refused.
bool LayoutNodeFactory::accepts(const std::string& type, Node* node) {
    const NodeType* known = findType(type);
    return known && node && known->accepts(node);
}

// The tests are not exclusive, so a node passes through every step that fits it: a ControlButton
// takes applyNode(), applyButton() and applyControl(). The shared properties go first, so the more
// specific steps can build on them or replace them. The node must not be null.
void LayoutNodeFactory::apply(Node* node, LayoutProperties& p, const HandlerRequest& request) {
    applyNode(node, p);
    if (auto* layer = dynamic_cast<Layer*>(node)) applyLayer(layer, p);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) applySprite(sprite, p);
    if (auto* nineSlice = dynamic_cast<Scale9Sprite*>(node)) applyNineSlice(nineSlice, p);
    if (auto* label = dynamic_cast<LabelTTF*>(node)) applyLabel(label, p);
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        bool enabled = true;
        if (p.boolean("enabled", enabled)) menu->setEnabled(enabled);
    }
    if (auto* item = dynamic_cast<MenuItem*>(node)) applyMenuItem(item, p, request);
    if (auto* button = dynamic_cast<ControlButton*>(node)) applyButton(button, p);
    if (auto* box = dynamic_cast<EditBox*>(node)) applyEditBox(box, p);
    // Runs after the button and edit box steps, so a button has its look for each state before
    // "enabled" or "selected" changes which state it is in.
    if (auto* control = dynamic_cast<Control*>(node)) applyControl(control, p, request);
    if (auto* view = dynamic_cast<ScrollView*>(node)) applyScrollView(view, p);
}

} // namespace engine
