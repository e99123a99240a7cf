// The items of a game's room screen: CRoomItemNormal, one normal room (name,
// base score, entry range, the recommended mark), and CRoomItemMatch, one
// knock-out round (name, signed-up count, text, start rule, hot mark), whose
// look follows whether the local user signed up for it. A click hands the two
// ids of the item to its callback: (game id, grade) or (game id, round id).
#pragma once

#include <functional>
#include <string>

#include "PressableItem.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "protocol/trelon_messages.h"

class CRoomItem : public CPressableItem {
 public:
  using ClickCallback = std::function<void(int, int)>;
  void SetClickCallback(const ClickCallback& callback) { m_callback = callback; }
  int GetFirstId() const { return m_nId1; }
  int GetSecondId() const { return m_nId2; }

 protected:
  bool initItem(const char* background, int id1, int id2);
  void onClick() override;

  ClickCallback m_callback;
  int m_nId1 = 0;
  int m_nId2 = 0;
};

class CRoomItemNormal : public CRoomItem {
 public:
  static CRoomItemNormal* create(const trelon::TGD_ROOM& room);
  virtual bool init(const trelon::TGD_ROOM& room);
  void SetRecommended(bool recommended);
  bool IsRecommended() const;

  // "准入：%s-%s金币", or "准入：%s金币以上" without a maximum; an amount from
  // 10000 on is written in whole ten thousands with "万".
  static std::string GetReqGoldText(int32_t minGold, int32_t maxGold);

 private:
  using engine::LayerColor::init;
  engine::Sprite* m_pTuijian = nullptr;
};

class CRoomItemMatch : public CRoomItem {
 public:
  static CRoomItemMatch* create(trelon::PID gameId, const trelon::TGD_KMATCH_ROUND_LIST_Item& round);
  virtual bool init(trelon::PID gameId, const trelon::TGD_KMATCH_ROUND_LIST_Item& round);
  // Follows the store: the signed-up state, the count and the start rule.
  void UpdateData();
  void UpdateBtnStyle();
  bool IsSigned() const { return m_bSigned; }

  // "满%d人开赛" for start type 1; for start type 2 the start in the local time
  // of the device ("%02d:%02d" today, "明天 ..." and "后天 ..." the next two
  // days, else "%d月%d日 %02d:%02d"); empty for any other type or no round.
  static std::string GetMatchRule(const trelon::TGD_KMATCH_ROUND_LIST_Item* round);
  // The same against a given server time and zone offset (seconds west of UTC).
  static std::string MatchRuleAt(const trelon::TGD_KMATCH_ROUND_LIST_Item* round, int64_t now,
                                 int64_t westSeconds);

  engine::LabelTTF* GetCountLabel() const { return m_pCount; }
  engine::LabelTTF* GetRuleLabel() const { return m_pRule; }
  engine::Sprite* GetPeopleIcon() const { return m_pPeople; }
  engine::Sprite* GetHotMark() const { return m_pHot; }

 private:
  using engine::LayerColor::init;
  void PlacePeopleIcon();
  bool m_bSigned = false;
  engine::LabelTTF* m_pName = nullptr;
  engine::LabelTTF* m_pCount = nullptr;
  engine::LabelTTF* m_pText = nullptr;
  engine::LabelTTF* m_pRule = nullptr;
  engine::Sprite* m_pPeople = nullptr;
  engine::Sprite* m_pHot = nullptr;
};
