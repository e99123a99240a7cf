// CRedPacketAward: the award sheet of a match, the common part of the knock-out
// award (CKMatchAward) and the timed-match award (CMatchAward).
//
// Timeline (s = screen scale): the background and the seal come in; after 0.5 s
// the sheet shakes for 0.2 s and the red packet shows, pulsing in its turning
// light. A tap opens it: packet and light grow to 2s in 0.5 s, 1 s after the tap
// the opened packet replaces them, 0.5 s later the prizes fly out one every
// 0.2 s along a curve to their rows, and 0.2 s per prize plus 0.5 s after that
// the derived sheet adds its buttons. The flags say where the sheet is:
// not-yet-shown until the packet shows, opening from the tap until the prizes
// start, opened from the tap on.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseLayer.h"
#include "component/KMatch/KMatchRecords.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CRedPacketAward : public CBaseLayer {
 public:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  void OnShowHongBao();
  void OnHongBaoClick();
  void OnHongBaoOpen();
  void OnHongBaoOpenFinished();

  bool isNotYetShown() const { return m_bNotYetShown; }
  bool isOpening() const { return m_bOpening; }
  bool isOpened() const { return m_bOpened; }
  const std::vector<MATCH_COIN>& getPrizes() const { return m_prizes; }
  int32_t getRank() const { return m_rank; }
  engine::Sprite* getRedPacket() const { return m_pHongBao; }
  engine::Sprite* getOpenedPacket() const { return m_pOpened; }
  const std::vector<engine::LabelTTF*>& getPrizeLabels() const { return m_prizeLabels; }

 protected:
  // Builds what both awards share: background (scaled by s, centred), the seal
  // flying from sealRest + (50s, 50s) to sealRest, the player's name, the rank,
  // the packet with its light, and the shake that shows the packet.
  bool initAward(const std::string& background, const engine::Point& sealRest, const std::string& playerName,
                 int32_t rank, const std::vector<MATCH_COIN>& prizes);
  // The text of one prize row.
  virtual std::string PrizeLabelText(const MATCH_COIN& prize) const = 0;
  // Called 0.2 s per prize plus 0.5 s after the prizes start to fly.
  virtual void OnCreateBtns() = 0;

  float m_scale = 1;
  std::vector<MATCH_COIN> m_prizes;
  int32_t m_rank = 0;
  engine::Sprite* m_pHongBao = nullptr;
  engine::Sprite* m_pLight = nullptr;
  engine::Sprite* m_pOpened = nullptr;
  std::vector<engine::LabelTTF*> m_prizeLabels;
  bool m_bNotYetShown = true;
  bool m_bOpening = false;
  bool m_bOpened = false;
};
