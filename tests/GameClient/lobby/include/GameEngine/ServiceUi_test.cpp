// The waiting layer and message boxes the network manager shows, drawn with the
// UI kit on the running scene.
#include "GameEngine/ServiceUi.h"

#include <gtest/gtest.h>

#include "GameEngine/INetManage.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"

#include "UI/TipDialog.h"
#include "UI/WaitingLayer.h"

namespace {

// Looks at direct children only, in child order, so a T nested deeper is not found. The pointers
// are borrowed from the node; after a child has been removed, call this again instead of reusing
// an old result.
template <class T>
std::vector<T*> ChildrenOf(engine::Node* node) {
  std::vector<T*> out;
  for (engine::Node* child : node->getChildren()) {
    if (T* t = dynamic_cast<T*>(child)) out.push_back(t);
  }
  return out;
}

class ServiceUiTest : public ::testing::Test {
 protected:
  // Every test starts from a reset engine, and the test that has no running scene relies on that.
  // The ui reference is bound while the fixture is constructed, before this runs, so the service
  // object has to outlive the reset.
  void SetUp() override {
    engine::test::ResetOptions options;
    options.mode = engine::ResourceMode::Lenient;
    engine::test::resetEngine(options);
  }
  gameengine::IServiceUi& ui = gameengine::ServiceUi();
};

TEST_F(ServiceUiTest, WaitingLayerIsShownOnTheRunningSceneAndItsTextChanged) {
  engine::Scene* scene = engine::test::runScene();
  INetManage::shareNetMgr()->CreateWaitingLayer("正在连接服务器...");
  auto layers = ChildrenOf<CWaitingLayer>(scene);
  ASSERT_EQ(layers.size(), 1u);
  // The second call must reuse the layer: the count stays at one, and the text is then read
  // through the pointer collected before this call.
  INetManage::shareNetMgr()->CreateWaitingLayer("正在登录...");
  ASSERT_EQ(ChildrenOf<CWaitingLayer>(scene).size(), 1u);
  EXPECT_EQ(layers[0]->getLabel()->getString(), "正在登录...");
  INetManage::shareNetMgr()->RemoveWaitingLayer();
  EXPECT_TRUE(ChildrenOf<CWaitingLayer>(scene).empty());
  INetManage::shareNetMgr()->RemoveWaitingLayer();  // nothing shown: nothing happens
}

TEST_F(ServiceUiTest, WithoutARunningSceneNoWaitingLayerIsMade) {
  INetManage::shareNetMgr()->CreateWaitingLayer("正在连接服务器...");
  EXPECT_FALSE(ui.IsWaitingShown());
}

TEST_F(ServiceUiTest, ReplacedSceneTakesItsWaitingLayerAlong) {
  engine::test::runScene();
  ui.ShowWaiting("a");
  ASSERT_TRUE(ui.IsWaitingShown());
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  // replaceScene only leaves the new scene pending, so it is applied here without running a frame.
  // Draining the pool then drops the references still held there, so that the old scene and its
  // layer can go before the service is asked again.
  engine::Director::getInstance()->applyPendingSceneNow();
  engine::PoolManager::getInstance()->drain();
  EXPECT_FALSE(ui.IsWaitingShown());
  ui.ShowWaiting("b");  // a new layer on the new scene, the old one never touched
  engine::Scene* now = engine::Director::getInstance()->getRunningScene();
  auto layers = ChildrenOf<CWaitingLayer>(now);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->getLabel()->getString(), "b");
  ui.HideWaiting();
  EXPECT_TRUE(ChildrenOf<CWaitingLayer>(now).empty());
}

TEST_F(ServiceUiTest, MessageBoxesGoOnTheRunningScene) {
  engine::Scene* scene = engine::test::runScene();
  int choice = -1;
  ui.PopupRetryCancel("登录失败，x", [&](int event) { choice = event; });
  auto dialogs = ChildrenOf<CTipDialog>(scene);
  ASSERT_EQ(dialogs.size(), 1u);
  // The callback runs inside this call, so choice can be checked at once, without stepping a
  // frame.
  dialogs[0]->onBackKeyClicked();  // the back key answers Cancel
  EXPECT_EQ(choice, CTipDialog::Cancel);
  EXPECT_TRUE(ChildrenOf<CTipDialog>(scene).empty());  // removed after the choice
  int oks = 0;
  ui.PopupOK("您已登出", [&] { ++oks; });
  // Collected afresh, because the old vector still points at the removed first dialog. A size of
  // one also shows that only the new box is up.
  dialogs = ChildrenOf<CTipDialog>(scene);
  ASSERT_EQ(dialogs.size(), 1u);
  dialogs[0]->onBackKeyClicked();  // an OK-only box: the back key answers OK
  EXPECT_EQ(oks, 1);
}

}  // namespace
