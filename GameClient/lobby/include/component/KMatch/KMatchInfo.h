// CKMatchInfo: the lobby's sign-up sheet of one knock-out round, on three tabs
// (0 information, 1 awards, 2 rules).
//
// Use (the lobby scene, on MSG_KMATCH_ROUND_INFO_REPLY):
//   if (CKMatchInfo* sheet = CKMatchInfo::create(*reply.info)) lobbyScene->addChild(sheet);
// The sheet is modal; its close button and the back key remove it. It listens to
// the sign-up, sign-off and round-states replies for as long as it lives.
//
// Sign-up and sign-off: one request at a time, covered by a waiting layer on the
// running scene until the reply or a 3 s time-out ("请求超时了，请重试..."); a late
// reply is still applied. The sheet removes that waiting layer when it dies, so a
// back key pressed while a request is outstanding leaves nothing behind.
//
// A round that starts at a set time (start type 2) counts down on tab 0 every
// second and asks for fresh round states at most once every 10 s, for all sheets
// of the process together.
#pragma once

#include <string>

#include "GameEngine/Catalogue.h"
#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

class CButton;
class CWaitingLayer;

class CKMatchInfo : public KeyBackLayerT<CBaseLayer> {
 public:
  enum Tab { TabInfo = 0, TabAward = 1, TabRule = 2 };

  static CKMatchInfo* create(const trelon::TGD_KMATCH_ROUND_INFO& info);
  CKMatchInfo();
  ~CKMatchInfo() override;
  virtual bool init(const trelon::TGD_KMATCH_ROUND_INFO& info);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch*, engine::Event*) override {}

  void SendSignUp();
  void SendSignOff();
  void signTimeout(float dt);
  // False (and the recharge question shown) when a "金币" fee exceeds the gold.
  bool checkSignupFee();
  bool IsMatchSigned() const;
  void CreateSignedBtn();
  void updateSignBtnEnable();
  void updateLaunchTimer(float dt);
  void UpdateDate(int32_t roundId, uint32_t startTime, int32_t signedCount);
  void ShowTab(int tab);

  void InitContent();
  void InitInfo();
  void InitAward();
  void InitRule();

  std::string GetMatchLaunchType() const;
  std::string GetMatchEntryFee() const;
  std::string GetMatchSignedNumber() const;
  std::string GetRankFromTo() const;
  std::string GetRankPrize() const;
  std::string GetMatchRule() const;

  void OnKMatchSignupReply(const trelon::MSG_KMATCH_SIGNUP_REPLY& reply);
  void OnKMatchSignoffReply(const trelon::MSG_KMATCH_SIGNOFF_REPLY& reply);
  void OnKMatchRoundStatesReply(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply);

  const trelon::TGD_KMATCH_ROUND_INFO& getRound() const { return m_round; }
  int getTab() const { return m_tab; }
  engine::Layer* getContent() const { return m_pContent; }
  CButton* getSignButton() const { return m_pSignBtn; }
  engine::LabelTTF* getLaunchLabel() const { return m_pLaunchLabel; }
  CWaitingLayer* getWaitingLayer() const { return m_pWaiting.get(); }

  // The process-wide time of the last round-states request, forgotten (tests).
  static void ResetStatesRequestTimeForTest();

 private:
  using CBaseLayer::init;
  void _addChild(engine::Node* child);
  void _removeAllChild();
  void showWaiting(const char* text);
  void removeWaiting();
  // What both replies share.
  void applySignReply(bool signUp, int32_t result, int32_t roundId, uint32_t startTime, int32_t count);
  void addRoundTitle();
  // Tabs 1 and 2: their background, the round name and the way back to tab 0.
  void addSubTabFrame();

  trelon::TGD_KMATCH_ROUND_INFO m_round;
  engine::Layer* m_pContent = nullptr;
  int m_tab = TabInfo;
  CButton* m_pSignBtn = nullptr;
  engine::LabelTTF* m_pLaunchLabel = nullptr;
  engine::RefPtr<CWaitingLayer> m_pWaiting;
  Kestov::WeakHost m_weakHost;
};

namespace kmatch {

// The start condition of a round as the sheet shows it. now is the device time;
// serverNow the same instant on the server's clock; westSeconds the local time
// zone's offset west of UTC (as `timezone`), which decides the calendar day.
std::string LaunchTypeText(int32_t startType, int32_t fullCount, uint32_t startTime, int64_t serverNow,
                           int64_t westSeconds);
// "%d%s%s  " per fee entry, "免费" for none; coupons are not converted.
std::string EntryFeeText(const trelon::TGD_MATCH_COIN_LIST& fee);

}  // namespace kmatch
