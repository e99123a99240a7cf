/*
 * Draws the two kinds of item a room tab shows and passes their clicks on as a pair of ids. A
 * normal item is fixed once made, apart from its recommended mark. A match item keeps its labels
 * and uses the same two ids, game and round, to read its state again from the RoomList store in
 * UpdateData. The start rule is worked out in MatchRuleAt from a time and a zone offset passed in,
 * so it does not depend on the clock itself.
 */
#include "RoomItem.h"

#include <ctime>

#include "GameEngine/IGlobalData.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Types.h"
#include "util/SingletonObject.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

const char kBackground[] = "lobby/gameRoom/matchBtn0.png";
const char kSignedBackground[] = "lobby/gameRoom/matchBtn1.png";
const engine::Color3B kNameColour(107, 31, 1);
const engine::Color3B kScoreColour(159, 114, 87);
const engine::Color3B kRangeColour(175, 53, 25);

RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

engine::LabelTTF* AddLabel(engine::Node* parent, const std::string& text, float size, const Point& anchor,
                           const Point& position, const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", size);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(colour);
  parent->addChild(label);
  return label;
}

// Amounts from 10000 up are cut to whole ten-thousands: 9999 stays "9999", 25999 becomes "2万".
std::string GoldAmount(int32_t amount) {
  if (amount < 10000) return string_format2_t("%d%s", amount, "");
  return string_format2_t("%d%s", amount / 10000, "万");
}

// The number of the local calendar day. The offset counts seconds west of Greenwich, so it is
// negative in the east: at -28800 (UTC+8), t = 57599 is still day 0 and t = 57600 begins day 1.
int64_t Day(int64_t t, int64_t westSeconds) { return (t - westSeconds) / 86400; }

// Swaps the sprite's picture for the whole of another: the texture rectangle
// and the size follow the new picture, not the one it replaces.
void ShowPicture(engine::Sprite* sprite, const char* file) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
  // Keeps the old picture if the new one cannot be loaded. The sprite may be null, as the people
  // icon is optional.
  if (!sprite || !texture) return;
  sprite->setTexture(texture);
  sprite->setTextureRect(engine::Rect(Point(0, 0), texture->getContentSize()));
}

}  // namespace

// ---- CRoomItem ----

bool CRoomItem::initItem(const char* background, int id1, int id2) {
  // The container scrolls sideways, so a horizontal move of more than 20 counts as scrolling and
  // cancels the press.
  if (!initWithPicture(background, Horizontal, 20)) return false;
  m_nId1 = id1;
  m_nId2 = id2;
  return true;
}

void CRoomItem::onClick() {
  if (m_callback) m_callback(m_nId1, m_nId2);
}

// ---- CRoomItemNormal ----

CRoomItemNormal* CRoomItemNormal::create(const trelon::TGD_ROOM& room) {
  using Init = bool (CRoomItemNormal::*)(const trelon::TGD_ROOM&);
  return engine::createWith<CRoomItemNormal>(static_cast<Init>(&CRoomItemNormal::init), room);
}

bool CRoomItemNormal::init(const trelon::TGD_ROOM& room) {
  if (!initItem(kBackground, room.gameId, room.grade)) return false;
  AddLabel(this, room.name.Get(), 35, Point(0, 0), Point(25, 67), kNameColour);
  // This one game shows twice its stored score: 50 reads "底分100金币".
  const int32_t base = room.gameId == trelon::PID_TSDC ? room.baseScore * 2 : room.baseScore.Get();
  AddLabel(this, string_format2_t("底分%d金币", base), 24, Point(1, 0), Point(415, 71), kScoreColour);
  AddLabel(this, GetReqGoldText(room.minGold, room.maxGold), 24, Point(0, 0), Point(25, 28), kRangeColour);
  m_pTuijian = engine::Sprite::create("lobby/gameRoom/tuijian.png");
  if (m_pTuijian) {
    m_pTuijian->setAnchorPoint(Point(1, 1));
    m_pTuijian->setPosition(Point(442, 123));
    // Hidden until SetRecommended. If the picture is missing, the item works without the mark and
    // IsRecommended stays false.
    m_pTuijian->setVisible(false);
    addChild(m_pTuijian, 1);
  }
  return true;
}

void CRoomItemNormal::SetRecommended(bool recommended) {
  if (m_pTuijian) m_pTuijian->setVisible(recommended);
}

bool CRoomItemNormal::IsRecommended() const { return m_pTuijian && m_pTuijian->isVisible(); }

// A maximum of 0 means no upper limit: 5000 and 200000 give "准入：5000-20万金币", 5000 and 0 give
// "准入：5000金币以上".
std::string CRoomItemNormal::GetReqGoldText(int32_t minGold, int32_t maxGold) {
  if (maxGold != 0) {
    return string_format2_t("准入：%s-%s金币", GoldAmount(minGold).c_str(), GoldAmount(maxGold).c_str());
  }
  return string_format2_t("准入：%s金币以上", GoldAmount(minGold).c_str());
}

// ---- CRoomItemMatch ----

CRoomItemMatch* CRoomItemMatch::create(trelon::PID gameId, const trelon::TGD_KMATCH_ROUND_LIST_Item& round) {
  using Init = bool (CRoomItemMatch::*)(trelon::PID, const trelon::TGD_KMATCH_ROUND_LIST_Item&);
  return engine::createWith<CRoomItemMatch>(static_cast<Init>(&CRoomItemMatch::init), gameId, round);
}

bool CRoomItemMatch::init(trelon::PID gameId, const trelon::TGD_KMATCH_ROUND_LIST_Item& round) {
  if (!initItem(kBackground, gameId, round.roundId)) return false;
  m_bSigned = Rooms().IsMatchIdSigned(round.roundId);
  m_pName = AddLabel(this, round.name.Get(), 24, Point(0, 0), Point(25, 71), kNameColour);
  m_pCount = AddLabel(this, string_format2_t("%d", round.signedCount.Get()), 24, Point(1, 0.5f),
                      Point(415, 85), kScoreColour);
  m_pPeople = engine::Sprite::create("lobby/gameRoom/people.png");
  if (m_pPeople) {
    m_pPeople->setAnchorPoint(Point(1, 0.5f));
    addChild(m_pPeople);
    PlacePeopleIcon();
  }
  m_pText = AddLabel(this, round.brief.Get(), 24, Point(0, 0), Point(25, 28), kRangeColour);
  m_pRule = AddLabel(this, GetMatchRule(&round), 24, Point(1, 0), Point(415, 28), kScoreColour);
  m_pHot = engine::Sprite::create("lobby/gameRoom/hot.png");
  if (m_pHot) {
    m_pHot->setAnchorPoint(Point(1, 1));
    m_pHot->setPosition(Point(442, 123));
    m_pHot->setVisible(round.hot);
    addChild(m_pHot, 1);
  }
  // Comes last because UpdateBtnStyle uses all four labels unchecked. An unsigned item needs no
  // call, as it was built in the unsigned colours and pictures.
  if (m_bSigned) UpdateBtnStyle();
  return true;
}

// The count is anchored at its right edge, so it grows to the left and the icon has to move with
// it: a count 36 wide at x = 415 puts the icon's right edge at 415 - 36 - 5 = 374. Call it again
// after each change of the count's text.
void CRoomItemMatch::PlacePeopleIcon() {
  if (!m_pPeople) return;
  const float x = m_pCount->getPositionX() - m_pCount->getContentSize().width - 5;
  m_pPeople->setPosition(Point(x, 85));
}

// The signed state is checked before the round is looked up, so the style follows a sign-up even
// if the store no longer has the round; the texts then keep their last values. The pictures and
// colours are swapped only when the state has changed.
void CRoomItemMatch::UpdateData() {
  const bool isSigned = Rooms().IsMatchIdSigned(m_nId2);
  if (isSigned != m_bSigned) {
    m_bSigned = isSigned;
    UpdateBtnStyle();
  }
  const trelon::TGD_KMATCH_ROUND_LIST_Item* round = Rooms().GetMatchItem(m_nId1, m_nId2);
  if (!round) return;
  m_pCount->setString(string_format2_t("%d", round->signedCount.Get()));
  PlacePeopleIcon();
  m_pRule->setString(GetMatchRule(round));
}

void CRoomItemMatch::UpdateBtnStyle() {
  ShowPicture(m_pPicture, m_bSigned ? kSignedBackground : kBackground);
  ShowPicture(m_pPeople, m_bSigned ? "lobby/gameRoom/people1.png" : "lobby/gameRoom/people.png");
  m_pName->setColor(m_bSigned ? engine::Color3B(255, 255, 255) : kNameColour);
  m_pCount->setColor(m_bSigned ? kNameColour : kScoreColour);
  m_pText->setColor(m_bSigned ? kNameColour : kRangeColour);
  m_pRule->setColor(m_bSigned ? kNameColour : kScoreColour);
}

std::string CRoomItemMatch::GetMatchRule(const trelon::TGD_KMATCH_ROUND_LIST_Item* round) {
  // Start times are compared with the server's clock, so the device's time is converted first; a
  // wrong device clock would otherwise shift "today" and "tomorrow".
  const int64_t now = IGlobalData::sharedGlobalData()->ChangeLocalToServerTime(gameengine::NowSeconds());
  return MatchRuleAt(round, now, gameengine::TimeZoneWestSeconds());
}

// Start type 1 waits for a number of players, type 2 for a time; a null round or another type
// gives an empty text. Example for type 2 at offset -28800: now = 50000 moves to 78800, day 0, and
// start = 60000 moves to 88800, day 1. The text is "明天 00:40", although the start is less than
// three hours away.
std::string CRoomItemMatch::MatchRuleAt(const trelon::TGD_KMATCH_ROUND_LIST_Item* round, int64_t now,
                                        int64_t westSeconds) {
  if (!round) return "";
  if (round->startType == 1) return string_format2_t("满%d人开赛", round->fullCount.Get());
  if (round->startType != 2) return "";
  const int64_t start = round->startTime.Get();
  // The local calendar of the zone offset: the day number and the clock face
  // both come from the start time moved by the offset.
  const time_t shifted = static_cast<time_t>(start - westSeconds);
  struct tm local = {};
  // gmtime_r, because the offset is already applied; localtime_r would apply a zone a second time.
  gmtime_r(&shifted, &local);
  const int64_t days = Day(start, westSeconds) - Day(now, westSeconds);
  if (days == 0) return string_format2_t("%02d:%02d", local.tm_hour, local.tm_min);
  if (days == 1) return string_format2_t("明天 %02d:%02d", local.tm_hour, local.tm_min);
  if (days == 2) return string_format2_t("后天 %02d:%02d", local.tm_hour, local.tm_min);
  // Taken for three or more days ahead, and also for a day already past, where days is negative.
  // tm_mon counts from 0, hence the + 1.
  return string_format2_t("%d月%d日 %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}
