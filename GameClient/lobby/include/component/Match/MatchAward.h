// CMatchAward: the red-packet award of a timed match that ended with prizes.
//
// Use (the table base, on MSG_MATCH_NOTIFY_ROUND_END with prizes):
//   CMatchAward* award = CMatchAward::create(gameId, gamePicture, state, prizes);
//   table->addChild(award, 1000);
// gamePicture may be empty (the default picture). A tap opens the packet; once the
// prizes are out a share button appears and a further tap removes the award.
#pragma once

#include "component/KMatch/RedPacketAward.h"
#include "component/Match/MatchRecords.h"

class CMatchAward : public CRedPacketAward {
 public:
  static CMatchAward* create(int32_t gameId, const std::string& gamePicture,
                             const MATCH_PERSONAL_STATE& state, const std::vector<MATCH_COIN>& prizes);
  virtual bool init(int32_t gameId, const std::string& gamePicture, const MATCH_PERSONAL_STATE& state,
                    const std::vector<MATCH_COIN>& prizes);
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void OnFenXiangClick();
  // The text shared by the share button.
  std::string ShareText() const;

 protected:
  std::string PrizeLabelText(const MATCH_COIN& prize) const override;
  void OnCreateBtns() override { OnCreateFenXiang(); }

 private:
  using CRedPacketAward::init;
  void OnCreateFenXiang();
  int32_t m_gameId = 0;
};
