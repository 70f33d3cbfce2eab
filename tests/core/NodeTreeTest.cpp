#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"

namespace {

using coretest::CoreTest;
using coretest::Log;
using coretest::LoggingNode;
using engine::Node;

std::vector<int> tagsInOrder(const Node& parent) {
    std::vector<int> tags;
    for (const auto& child : parent.getChildren()) tags.push_back(child->getTag());
    return tags;
}

class NodeTree : public CoreTest {};

TEST_F(NodeTree, ChildrenSortByZThenInsertion) {
    struct Case {
        std::vector<int> zOrders;    // added in this order; child i gets tag i
        std::vector<int> expected;   // tags in draw order
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{2, 1, 0}, {2, 1, 0}},
        {{1, -1, 1, -1, 0}, {1, 3, 4, 0, 2}},
        {{-5, 5, -5, 5}, {0, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (size_t i = 0; i < c.zOrders.size(); ++i) parent->addChild(Node::create(), c.zOrders[i], int(i));
        EXPECT_EQ(tagsInOrder(*parent), c.expected);
    }
}

// Removing every child walks a snapshot of the list; the removals must not shift the walk past
// children it has not reached, whether or not anything else holds the list.
TEST_F(NodeTree, RemovingAllChildrenLeavesNone) {
    for (int count : {1, 2, 5, 12}) {
        SCOPED_TRACE(count);
        Node* parent = Node::create();
        std::vector<engine::RefPtr<Node>> removed;
        for (int i = 0; i < count; ++i) {
            removed.emplace_back(Node::create());
            parent->addChild(removed.back().get());
        }
        parent->removeAllChildren(true);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        for (const auto& child : removed) EXPECT_EQ(child->getParent(), nullptr);
        for (int i = 0; i < count; ++i) parent->addChild(Node::create());
        EXPECT_EQ(parent->getChildrenCount(), static_cast<size_t>(count)) << "the list is whole again";
    }
}

TEST_F(NodeTree, ChangingZKeepsArrivalAmongEqualZ) {
    Node* parent = Node::create();
    for (int tag = 0; tag < 3; ++tag) parent->addChild(Node::create(), 0, tag);
    // Moving the first child away and back must not send it behind its siblings.
    parent->getChildByTag(0)->setZOrder(5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{1, 2, 0}));
    parent->getChildByTag(0)->setZOrder(0);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{0, 1, 2}));
    parent->reorderChild(parent->getChildByTag(2), -1);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{2, 0, 1}));
}

TEST_F(NodeTree, FindByTagGivesFirstInDrawOrderAmongDirectChildren) {
    Node* parent = Node::create();
    Node* later = Node::create();
    Node* front = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(later, 3, 7);
    parent->addChild(front, 1, 7);
    front->addChild(grandchild, 0, 9);
    EXPECT_EQ(parent->getChildByTag(7), front);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), later);
}

TEST_F(NodeTree, ANodeHasOneParent) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    first->addChild(first);
    first->addChild(nullptr);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    child->removeFromParent();
    second->addChild(child);
    EXPECT_EQ(child->getParent(), second);
}

TEST_F(NodeTree, RemovedChildStaysAliveWhileSomeoneHoldsIt) {
    engine::RefPtr<Node> parent(Node::create());
    engine::RefPtr<Node> child(Node::create());
    parent->addChild(child.get());
    mPool.drain();
    const uint32_t held = child->getReferenceCount();
    parent->removeChild(child.get());
    EXPECT_EQ(child->getReferenceCount(), held - 1);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTree, EnterAndExitReachTheWholeSubtreeInOrder) {
    auto* scene = engine::Scene::create();
    auto* parent = LoggingNode::create(&log, "parent");
    auto* child = LoggingNode::create(&log, "child");
    // The scene's list holds the only other reference; the removal below would end both nodes.
    const engine::RefPtr<Node> keep(parent);
    parent->addChild(child);
    scene->addChild(parent);
    director().runWithScene(scene);
    frames(1);
    EXPECT_EQ(log, (Log{"parent.enter", "child.enter", "parent.finish", "child.finish"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (Log{"parent.start", "child.start", "parent.exit", "child.exit", "parent.cleanup",
                        "child.cleanup"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTree, ChildAddedToRunningNodeEntersAtOnce) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    frames(1);
    scene->addChild(LoggingNode::create(&log, "late"));
    EXPECT_EQ(log, (Log{"late.enter", "late.finish"}));
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsSchedulesForReuse) {
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    frames(1);
    engine::RefPtr<Node> node(Node::create());
    int runs = 0;
    node->schedule("tick", [&runs](float) { ++runs; });
    scene->addChild(node.get());
    frames(1);
    node->removeFromParent(false);
    frames(2);
    EXPECT_EQ(runs, 1) << "a node out of the running scene must not run";
    scene->addChild(node.get());
    frames(1);
    EXPECT_EQ(runs, 2);
    node->removeFromParent();
    scene->addChild(node.get());
    frames(1);
    EXPECT_EQ(runs, 2) << "cleanup drops the callbacks";
}

TEST_F(NodeTree, ChildrenMayChangeDuringTheirParentsEnter) {
    // A child whose onEnter removes a sibling and adds a new one: every node present at the end is
    // running exactly once, and the removed one is not.
    struct Rearranger final : Node {
        void onEnter() override {
            Node::onEnter();
            getParent()->removeChildByTag(2);
            getParent()->addChild(Node::create(), 0, 3);
        }
    };
    auto* scene = engine::Scene::create();
    Node* sibling = Node::create();
    engine::RefPtr<Node> keep(sibling);
    scene->addChild(engine::createAutoreleased<Rearranger>(), 0, 1);
    scene->addChild(sibling, 0, 2);
    director().runWithScene(scene);
    frames(1);
    EXPECT_FALSE(sibling->isRunning());
    ASSERT_NE(scene->getChildByTag(3), nullptr);
    EXPECT_TRUE(scene->getChildByTag(3)->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

// A node's name is kept apart from its other fields; it must still read back as set, empty before
// any and after being cleared, and a reference taken earlier must follow later changes.
TEST(NodeName, ReadsBackWhatWasSetAndFollowsChanges) {
    Node node;
    EXPECT_EQ(node.getName(), "");
    node.setName("");
    EXPECT_EQ(node.getName(), "");
    node.setName("shelf");
    const std::string& held = node.getName();
    for (const char* name : {"counter", "", "棚"}) {
        node.setName(name);
        EXPECT_EQ(node.getName(), name);
        EXPECT_EQ(held, name);
    }
}

} // namespace

namespace {

// The draw walk reads the front of every node: each starts on a cache line, whatever its class and
// whatever else the heap holds around it.
TEST(NodeMemory, EveryNodeStartsOnACacheLineAndIsGivenBackWhole) {
    std::vector<engine::RefPtr<Node>> nodes;
    std::vector<std::unique_ptr<char[]>> between;
    for (int i = 0; i < 200; ++i) {
        between.push_back(std::make_unique<char[]>(static_cast<size_t>(1 + i * 7 % 97)));
        Node* node = i % 3 == 0 ? static_cast<Node*>(engine::Scene::create())
                     : i % 3 == 1 ? static_cast<Node*>(engine::Layer::create())
                                  : Node::create();
        nodes.emplace_back(node);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(node) % 64, 0u) << i;
        if (i % 5 == 0) nodes.erase(nodes.begin());
    }
}

} // namespace
