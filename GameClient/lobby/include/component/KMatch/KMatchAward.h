// CKMatchAward: the winner's red-packet award of a knock-out match.
//
// Use (the table base, on MSG_KMATCH_NOTIFY_BE_OUT):
//   CKMatchAward* award = CKMatchAward::create(rule, prizes, rank);
//   award->setCallback([](CKMatchAward::Event e, CKMatchAward* a) { ... });
//   table->addChild(award, 1000);
// Once the prizes are out it offers three buttons; the award removes itself after
// sending BackToLobby, and leaves Share and PlayAgain to the table base.
#pragma once

#include <functional>

#include "component/KMatch/RedPacketAward.h"

class CKMatchAward : public CRedPacketAward {
 public:
  enum Event { BackToLobby = 0, Share = 1, PlayAgain = 2 };
  static CKMatchAward* create(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes, int32_t rank);
  virtual bool init(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes, int32_t rank);
  void setCallback(const std::function<void(Event, CKMatchAward*)>& callback) { m_callback = callback; }

  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  const std::string& getMatchName() const { return m_matchName; }

 protected:
  std::string PrizeLabelText(const MATCH_COIN& prize) const override;
  void OnCreateBtns() override;

 private:
  using CRedPacketAward::init;
  void send(Event event);
  std::string m_matchName;
  std::function<void(Event, CKMatchAward*)> m_callback;
};
