// CTableUserCard: the record card of a seated player, opened by the table
// (which also sends the card request) and refreshed by the server's reply.
//
// The card claims every touch while it is shown; a touch that ends outside the
// 500 x 250 panel (scaled by the screen scale, centred in the window) closes
// it. A reply for another user, or with a negative result, leaves it as it is.
#pragma once

#include <cstdint>
#include <string>

#include "UI/BaseLayer.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/EventDispatcher.h"

namespace trelon {
class MSG_ROLE_CARD_REPLY;
}

struct TableUserData {
  uint32_t userId = 0;
  bool vip = false;
  bool male = false;
  std::string nickName;
  std::string headId;
  std::string localHead;
  int32_t gold = 0;
  int32_t score = 0;
  int32_t gamesPlayed = 0;
  int32_t gamesWon = 0;
  int32_t gamesLost = 0;
  int32_t gamesDrawn = 0;
};

class CTableUserCard : public CBaseLayer {
 public:
  // position (0, 0) puts the card at the window centre; dim darkens the table.
  static CTableUserCard* create(const TableUserData& data, const engine::Point& position, bool dim);

  CTableUserCard();
  ~CTableUserCard() override;

  using CBaseLayer::init;
  virtual bool init(const TableUserData& data, const engine::Point& position, bool dim);
  void UpdateData();
  void OnRoleCardReply(const trelon::MSG_ROLE_CARD_REPLY& reply);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  const TableUserData& GetUserData() const { return m_data; }
  engine::LabelTTF* GetRecordLabel() const { return m_pRecordLabel; }
  engine::LabelTTF* GetWinRateLabel() const { return m_pWinRateLabel; }

  // "战绩：%d局 %d胜" and "胜率：..." of a record.
  static std::string RecordText(int32_t played, int32_t won);
  static std::string WinRateText(int32_t played, int32_t won);

 private:
  engine::Size m_panelSize{500, 250};
  TableUserData m_data;
  engine::LabelTTF* m_pRecordLabel = nullptr;
  engine::LabelTTF* m_pWinRateLabel = nullptr;
  Kestov::WeakHost m_weakHost;
};
