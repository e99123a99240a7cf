// ServicesWidgetTest: the fixture of the shared component tests that meet the
// platform services: a running scene inside the services' test world (the
// desktop host bridge, a recording UI, a hand-driven clock). Its programs run
// one test per process, as the services are process-wide singletons. A test
// that loads a resource missing from the manifests fails.
#pragma once

#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "ServicesTestEnv.h"
#include "net/SessionManager.h"
#include "tproto/Message.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine_testing/EngineTest.h"

namespace component_test {
class ServicesWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = engine::test::runScene(); }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }

  static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  static void stepFrame() { engine::Director::getInstance()->stepFrame(); }
  static void expectMissing(const std::string& path) {
    engine::Resources::getInstance()->expectMissing(path);
  }
  static void removeResource(const std::string& path) { engine::Resources::getInstance()->removePath(path); }
  // Moves the registries' clock past their 50 ms cache of the top item.
  void nextTopItem() { env.clock.Advance(100); }
  engine::Point windowCentre() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Point(win.width / 2, win.height / 2);
  }

  // Hands the message to the network manager's listeners as a received one,
  // from the route given (the lobby by default).
  static void Deliver(tproto::MessageWithOpcode& message,
                      const netmsg::PROCPATH& route = netmsg::PROCPATH{0, 0, 1003}) {
    Kestov::Serializer sr;
    message.SerializeWithSR(sr);
    netmsg::SessionEventBuffer event(netmsg::SESSION_EVENT_DATA, route, sr.Start(), sr.Used());
    auto* net = static_cast<CNetManage*>(INetManage::shareNetMgr());
    net->dispatcher().DispatchEvent(static_cast<int32_t>(message.GetOpcode()),
                                    reinterpret_cast<int64_t>(&event), 0);
  }

  ServicesTestEnv env;
  engine::Scene* scene = nullptr;
};

}  // namespace component_test
