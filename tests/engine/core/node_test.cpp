/*
 * Checks the node tree: child order and lookup, transforms between local, parent and world space,
 * opacity and colour passed down to children, lifecycle calls, the text dump and drawing order.
 * Trees are built loose unless a test needs a running scene for entering, actions or the full
 * chain of transforms. Probe and Drawn record the calls they receive in a vector owned by the
 * test, so an order can be compared as a whole list. Nodes come from their factories autoreleased
 * and stay valid until the pool is drained, unless a parent or a retain holds them.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class NodeTest : public test::EngineTest {};

TEST_F(NodeTest, DefaultsByKind) {
  Node* node = Node::create();
  Sprite* sprite = Sprite::create();
  LabelTTF* label = LabelTTF::create("a", "arial", 20);
  Layer* layer = Layer::create();
  Scene* scene = Scene::create();
  EXPECT_EQ(node->getAnchorPoint(), Point(0, 0));
  EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
  // The anchor is the centre, yet with this flag the position places the lower-left corner, so a
  // full-screen layer at (0, 0) covers the window.
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
  EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(scene->getContentSize(), Size(1024, 768));
  EXPECT_EQ(node->getTag(), kInvalidTag);
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 1);
  parent->addChild(b, 0);
  parent->addChild(c, 1);
  parent->addChild(d, -1);
  // a and c share z 1, so the one added first comes first. The list is already sorted when read,
  // whatever the order of the addChild calls.
  std::vector<Node*> expected{d, b, a, c};
  EXPECT_EQ(parent->getChildren(), expected);
  EXPECT_LT(a->getOrderOfArrival(), c->getOrderOfArrival());
  // Reordering counts as a new arrival among its equals.
  a->setZOrder(1);
  // The value passed was the z that a already had, so setZOrder can't be cut short when nothing
  // seems to change.
  expected = {d, b, c, a};
  EXPECT_EQ(parent->getChildren(), expected);
}

TEST_F(NodeTest, AddChildWithTagAndLookup) {
  Node* parent = Node::create();
  Node* child = Node::create();
  child->setName("panel");
  parent->addChild(child, 3, 42);
  EXPECT_EQ(parent->getChildByTag(42), child);
  EXPECT_EQ(parent->getChildByName("panel"), child);
  EXPECT_EQ(child->getZOrder(), 3);
  EXPECT_EQ(child->getParent(), parent);
  parent->removeChildByTag(42);
  EXPECT_EQ(parent->getChildByTag(42), nullptr);
  // The test may still read child because the pool holds it: no frame has run since it was
  // created.
  EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, AddingAChildTwiceIsRefused) {
  Node* p1 = Node::create();
  Node* p2 = Node::create();
  Node* child = Node::create();
  p1->addChild(child);
  // Adding doesn't move a child between parents. It has to be removed from p1 first; otherwise the
  // call changes neither side.
  p2->addChild(child);
  EXPECT_EQ(child->getParent(), p1);
  EXPECT_EQ(p2->getChildrenCount(), 0u);
}

// One placement of a 100x50 node and a single point given in both spaces. The anchor is a fraction
// of the size and the rotation is in degrees.
struct TransformCase {
  const char* name;
  Point position;
  Point anchor;
  bool ignoreAnchor;
  float scaleX, scaleY, rotation;
  Point local;     // point in the child's space
  Point expected;  // in the parent's space
};

class TransformTable : public test::EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTable, NodeToParent) {
  const TransformCase& c = GetParam();
  Node* n = Node::create();
  // The size has to be set for the anchor to matter: (0.5, 0.5) stands for the point (50, 25).
  n->setContentSize(Size(100, 50));
  n->setAnchorPoint(c.anchor);
  n->ignoreAnchorPointForPosition(c.ignoreAnchor);
  n->setPosition(c.position);
  n->setScaleX(c.scaleX);
  n->setScaleY(c.scaleY);
  n->setRotation(c.rotation);
  Point p = n->nodeToParentTransform().apply(c.local);
  EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.name;
  EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.name;
  // And back.
  Point back = n->parentToNodeTransform().apply(p);
  // The way back starts from the computed p, so the two transforms are tested as inverses of each
  // other.
  EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
  EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

// A point is taken relative to the anchor, scaled, rotated and then moved to the position. For
// "scale about anchor", (100, 50) - (50, 25) = (50, 25), times (2, 3) gives (100, 75). For "centre
// anchor corner", (0, 0) becomes (-50, -25), and adding (10, 20) gives (-40, -5). For "rotation
// about centre", (-50, -25) turned by 180 is (50, 25), and adding the position gives (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTable,
    ::testing::Values(
        TransformCase{"anchor at origin", {10, 20}, {0, 0}, false, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"centre anchor", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {50, 25}, {10, 20}},
        TransformCase{"centre anchor corner", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {-40, -5}},
        TransformCase{"ignored anchor", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"scale about anchor", {0, 0}, {0.5f, 0.5f}, false, 2, 3, 0, {100, 50}, {100, 75}},
        TransformCase{"rotation is clockwise", {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"rotation about centre", {50, 25}, {0.5f, 0.5f}, false, 1, 1, 180, {0, 0}, {100, 50}}));

TEST_F(NodeTest, WorldTransformThroughTheWholeChain) {
  Scene* scene = test::runScene();
  scene->setPosition(100, 0);  // a sliding scene moves everything on it
  Layer* layer = Layer::create();
  layer->setPosition(10, 10);
  scene->addChild(layer);
  Node* panel = Node::create();
  panel->setContentSize(Size(200, 100));
  panel->setAnchorPoint(Point(0.5f, 0.5f));
  panel->setPosition(300, 200);
  panel->setScale(2);
  layer->addChild(panel);
  Sprite* icon = Sprite::create("engine/test/icon.png");  // 32x32
  icon->setPosition(0, 0);
  panel->addChild(icon);

  // panel origin in world: 100 + 10 + 300 - 200 = 210 ; 10 + 200 - 100 = 110
  Point panelOrigin = panel->convertToWorldSpace(Point(0, 0));
  EXPECT_NEAR(panelOrigin.x, 210, 1e-3);
  EXPECT_NEAR(panelOrigin.y, 110, 1e-3);
  // icon centred on the panel's origin, scaled by 2: lower-left at -16*2.
  Point iconOrigin = icon->convertToWorldSpace(Point(0, 0));
  EXPECT_NEAR(iconOrigin.x, 210 - 32, 1e-3);
  EXPECT_NEAR(iconOrigin.y, 110 - 32, 1e-3);
  // World (210, 110) is the panel's origin, where the icon's centre lies. In the icon's own space
  // that is half of its 32-unit side; the panel's scale of 2 is divided out.
  Point local = icon->convertToNodeSpace(Point(210, 110));
  EXPECT_NEAR(local.x, 16, 1e-3);
  EXPECT_NEAR(local.y, 16, 1e-3);
  // The AR form measures from the anchor instead of the lower-left corner, and the anchor is that
  // same centre.
  Point ar = icon->convertToNodeSpaceAR(Point(210, 110));
  EXPECT_NEAR(ar.x, 0, 1e-3);
  EXPECT_NEAR(ar.y, 0, 1e-3);

  Touch touch;
  touch.setTouchInfo(0, Point(214, 112));
  // The touch is (4, 2) from the panel's origin in world units, which the scale of 2 turns into
  // (2, 1).
  Point t = panel->convertTouchToNodeSpace(&touch);
  EXPECT_NEAR(t.x, 2, 1e-3);
  EXPECT_NEAR(t.y, 1, 1e-3);
}

TEST_F(NodeTest, BoundingBoxInParentSpace) {
  Sprite* s = Sprite::create("engine/test/box.png");  // 100x50
  s->setPosition(200, 100);
  s->setScale(0.5f);
  // A sprite's position is its centre, so the scaled 50x25 box starts at 200 - 25 = 175 and 100 -
  // 12.5 = 87.5.
  Rect box = s->boundingBox();
  EXPECT_NEAR(box.origin.x, 175, 1e-3);
  EXPECT_NEAR(box.origin.y, 87.5, 1e-3);
  EXPECT_NEAR(box.size.width, 50, 1e-3);
  EXPECT_NEAR(box.size.height, 25, 1e-3);
  s->setRotation(90);
  box = s->boundingBox();
  // The box stays parallel to the parent's axes, so a quarter turn swaps its width and height.
  EXPECT_NEAR(box.size.width, 25, 1e-3);
  EXPECT_NEAR(box.size.height, 50, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyThroughCascadingNodes) {
  Node* toast = Node::create();
  toast->setCascadeOpacityEnabled(true);
  Node* bg = Node::create();
  // Needed for piece below: a node passes on what it receives only if its own flag is set, so the
  // cascade would otherwise end at bg.
  bg->setCascadeOpacityEnabled(true);
  Node* piece = Node::create();
  LabelTTF* label = LabelTTF::create("hi", "arial", 20);
  toast->addChild(bg);
  bg->addChild(piece);
  toast->addChild(label);
  toast->setOpacity(127);
  EXPECT_EQ(toast->getDisplayedOpacity(), 127);
  EXPECT_EQ(label->getDisplayedOpacity(), 127);
  // The cascade changes only the displayed value; the label's own opacity is kept, so it comes
  // back when the parent's does.
  EXPECT_EQ(label->getOpacity(), 255);
  EXPECT_EQ(bg->getDisplayedOpacity(), 127);
  EXPECT_EQ(piece->getDisplayedOpacity(), 127);
  label->setOpacity(128);
  // The two opacities are multiplied in whole numbers: 128 * 127 / 255 is 63.7 and becomes 63.
  EXPECT_EQ(label->getDisplayedOpacity(), 128 * 127 / 255);
  // A child added later takes the cascade at once.
  Node* late = Node::create();
  toast->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 127);
  // A parent without cascading stops it.
  Node* plain = Node::create();
  Node* under = Node::create();
  plain->addChild(under);
  plain->setOpacity(10);
  EXPECT_EQ(under->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, FadeOutReachesTheChildrenOfACascadingNode) {
  Scene* scene = test::runScene();
  Node* toast = Node::create();
  toast->setCascadeOpacityEnabled(true);
  LabelTTF* label = LabelTTF::create("bye", "arial", 20);
  toast->addChild(label);
  scene->addChild(toast);
  // The action runs on the parent alone; the label has to follow through the cascade in every
  // frame, not just when the opacity is first set.
  toast->runAction(FadeOut::create(0.5f));
  advance(0.2);  // 6 frames of 15
  EXPECT_EQ(label->getDisplayedOpacity(), 153);
  advance(0.3);
  EXPECT_EQ(label->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, ColorCascade) {
  Node* parent = Node::create();
  parent->setCascadeColorEnabled(true);
  Node* child = Node::create();
  parent->addChild(child);
  parent->setColor(Color3B(255, 128, 0));
  // Channels multiply the way opacity does, so a white child shows exactly the parent's colour
  // while its own stays white.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
  EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

// Records the lifecycle calls of a node.
class Probe : public Node {
 public:
  static Probe* make(std::vector<std::string>* log, const std::string& name) {
    auto* p = new Probe();
    p->log_ = log;
    p->setName(name);
    p->autorelease();
    return p;
  }
  // Logs before the base call, which passes the event on to the children. That is why a parent's
  // entry stands ahead of its child's.
  void onEnter() override {
    log_->push_back("enter " + getName());
    Node::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + getName());
    Node::onExit();
  }
  void cleanup() override {
    log_->push_back("cleanup " + getName());
    Node::cleanup();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, EnterExitCleanupOrder) {
  std::vector<std::string> events;
  Scene* scene = test::runScene();
  Probe* parent = Probe::make(&events, "parent");
  Probe* child = Probe::make(&events, "child");
  parent->addChild(child);
  // Joining a parent that is not on the stage must not trigger onEnter.
  EXPECT_TRUE(events.empty());
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  EXPECT_TRUE(child->isRunning());
  parent->removeFromParentAndCleanup(true);
  // Each phase goes through the whole subtree before the next one begins: child has exited by the
  // time parent is cleaned up.
  std::vector<std::string> expected{"enter parent", "enter child",    "exit parent",
                                    "exit child",   "cleanup parent", "cleanup child"};
  EXPECT_EQ(events, expected);
}

TEST_F(NodeTest, RemoveWithoutCleanupKeepsActionsForReAdding) {
  Scene* scene = test::runScene();
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(MoveBy::create(1, Point(30, 0)));
  advance(0.5);
  // The frames run so far have drained the pool, so the scene holds the only reference and the
  // removal would destroy n. Once it is added again the scene holds it, and this reference is
  // given back.
  n->retain();
  n->removeFromParentAndCleanup(false);
  advance(1);  // paused while off the stage
  EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
  scene->addChild(n);
  n->release();
  advance(0.5);
  // Half of the move was done before the removal, giving 15. The second off the stage doesn't
  // count, so the remaining half second brings it to 30.
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, DestroyingATreeReleasesEveryNode) {
  long before = Ref::liveCount();
  {
    Node* root = Node::create();
    for (int i = 0; i < 10; ++i) {
      Node* c = Node::create();
      c->addChild(Sprite::create());
      root->addChild(c);
    }
    // The pool owns root and shares each child with its parent. Draining it has to free all 21
    // nodes: the root, ten children and the sprite in each.
    PoolManager::getInstance()->drain();
  }
  EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, DumpShowsTheTree) {
  Scene* scene = test::runScene();
  Node* panel = Node::create();
  panel->setName("panel");
  panel->setContentSize(Size(10, 20));
  panel->setPosition(5, 6);
  scene->addChild(panel, 0, 7);
  LabelTTF* label = LabelTTF::create("ok", "arial", 20);
  label->setVisible(false);
  panel->addChild(label);
  Sprite* icon = Sprite::create("engine/test/icon.png");
  icon->setOpacity(100);
  icon->setScale(0.5f);
  icon->setRotation(-45);
  icon->setColor(Color3B(1, 2, 3));
  panel->addChild(icon, 2);
  std::string dump = dumpNodeTree(scene);
  // One line per node, indented by two spaces a level and in drawing order, so the label at z 0
  // precedes the icon at z 2. Position and size are printed for each node here, while name, tag,
  // opacity, z, scale, rotation and colour show up only where this test set them.
  EXPECT_EQ(dump,
            "Scene pos=(0,0) size=(1024,768)\n"
            "  Node name=\"panel\" tag=7 pos=(5,6) size=(10,20)\n"
            "    LabelTTF pos=(0,0) size=(20,20) hidden text=\"ok\" font=arial/20\n"
            "    Sprite pos=(0,0) size=(32,32) opacity=100 z=2 scale=(0.5,0.5) rot=-45 "
            "color=(1,2,3) tex=\"engine/test/icon.png\"\n");
}

// Notes its id when drawn, which makes the order of visit visible without any rendering.
class Drawn : public Node {
 public:
  static Drawn* make(std::vector<int>* order, int id) {
    auto* d = new Drawn();
    d->order_ = order;
    d->id_ = id;
    d->autorelease();
    return d;
  }
  void draw() override { order_->push_back(id_); }
  std::vector<int>* order_ = nullptr;
  int id_ = 0;
};

TEST_F(NodeTest, VisitDrawsVisibleNodesInZOrder) {
  std::vector<int> order;
  Drawn* root = Drawn::make(&order, 0);
  root->addChild(Drawn::make(&order, 1), 1);
  root->addChild(Drawn::make(&order, -1), -1);
  Drawn* hidden = Drawn::make(&order, 9);
  hidden->setVisible(false);
  hidden->addChild(Drawn::make(&order, 10));
  root->addChild(hidden, 2);
  // Children with a negative z are drawn before their parent and the others after it, giving -1,
  // 0, 1. A hidden node takes its whole subtree with it: 10 is visible by itself but never drawn.
  root->visit();
  std::vector<int> expected{-1, 0, 1};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace engine
