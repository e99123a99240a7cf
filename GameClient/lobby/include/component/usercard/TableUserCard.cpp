/*
 * Shows a seated player's data on a framed panel and updates the record when the server's reply
 * arrives. init copies the caller's data, builds the panel and calls UpdateData for the two record
 * labels; OnRoleCardReply later changes the copy and calls UpdateData again. The listener is
 * registered in the constructor and unlinked in the destructor, and the layer removes itself after
 * a touch outside the panel.
 */
#include "component/usercard/TableUserCard.h"

#include <cinttypes>
#include <cstdio>

#include "GameEngine/Catalogue.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "component/panelkit/CentredPanel.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace {

const engine::Color3B kTextColour(125, 75, 55);

// Anchored at the middle of the left edge, so x is the start of the text and y the centre of its
// line, whatever its length.
engine::LabelTTF* addText(engine::Node* parent, const std::string& text, float x, float y) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", 26);
  label->setColor(kTextColour);
  label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  label->setAnchorPoint(engine::Point(0, 0.5f));
  label->setPosition(engine::Point(x, y));
  parent->addChild(label);
  return label;
}

// Returns null when the image cannot be made; the card is then shown without that picture.
engine::Sprite* addPicture(engine::Node* parent, const char* file, float x, float y) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(engine::Point(x, y));
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

CTableUserCard* CTableUserCard::create(const TableUserData& data, const engine::Point& position, bool dim) {
  using Init = bool (CTableUserCard::*)(const TableUserData&, const engine::Point&, bool);
  return engine::createWith<CTableUserCard>(static_cast<Init>(&CTableUserCard::init), data, position, dim);
}

CTableUserCard::CTableUserCard() {
  gameengine::ListenTyped<trelon::MSG_ROLE_CARD_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](trelon::MSG_ROLE_CARD_REPLY& reply) { OnRoleCardReply(reply); });
}

// The listener captured this, so it has to be cut off before the card is gone.
CTableUserCard::~CTableUserCard() { m_weakHost.Unlink(); }

bool CTableUserCard::init(const TableUserData& data, const engine::Point& position, bool dim) {
  engine::Resources::ScopedCaller caller("CTableUserCard::init");
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  // 127 of 255 darkens the table by about half; 0 leaves the layer invisible, though it still
  // takes touches.
  setOpacity(dim ? 127 : 0);
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // A copy of its own, because a reply is matched against its userId and overwrites its counts.
  m_data = data;

  CSprite9* panel = panelkit::CreateTipFrame(m_panelSize);
  if (!panel) return false;
  panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
  // Exactly (0, 0) is read as "not given", so a card cannot be centred on that corner.
  panel->setPosition(position.x == 0 && position.y == 0 ? engine::Point(win.width / 2, win.height / 2)
                                                        : position);
  // The scale is set on the panel alone; its children inherit it and are placed in unscaled 500 x
  // 250 units.
  panel->setScale(s);
  addChild(panel);

  if (CAsynUserHead* head = CAsynUserHead::create(data.headId.c_str(), data.localHead.c_str())) {
    head->setPosition(engine::Point(120, 125));
    panel->addChild(head);
  }
  addPicture(panel, "game/common/TableUserCard/spliceline.png", 215, 125);
  addPicture(panel, data.male ? "game/common/TableUserCard/male.png" : "game/common/TableUserCard/female.png",
             246, 175);
  engine::LabelTTF* nick = addText(panel, data.nickName, 272, 175);
  if (data.vip) {
    // The badge follows the measured name with a gap of 10: a name 120 wide puts its left edge at
    // 272 + 120 + 10 = 402.
    if (engine::Sprite* vip = addPicture(panel, "game/common/TableUserCard/vip.png",
                                         272 + nick->getContentSize().width + 10, 178))
      vip->setAnchorPoint(engine::Point(0, 0.5f));
  }
  char gold[48];
  std::snprintf(gold, sizeof gold, "金币：%d", data.gold);
  addText(panel, gold, 234, 134);
  // Both labels start empty and must exist before UpdateData, which writes to them without a test.
  m_pRecordLabel = addText(panel, "", 234, 93);
  m_pWinRateLabel = addText(panel, "", 234, 52);
  UpdateData();
  return true;
}

std::string CTableUserCard::RecordText(int32_t played, int32_t won) {
  char text[64];
  std::snprintf(text, sizeof text, "战绩：%d局 %d胜", played, won);
  return text;
}

// Works in hundredths of a percent, cut and not rounded: 2 wins in 3 games give 20000 / 3 = 6666,
// shown as 66.66%. 15 in 30 give 5000, a whole percent, shown as 50% without decimals. No games
// played gives 0%.
std::string CTableUserCard::WinRateText(int32_t played, int32_t won) {
  // In 64 bits: the server's counts times 10000 must not overflow.
  const int64_t r = played == 0 ? 0 : int64_t{won} * 10000 / played;
  char text[64];
  if (r % 100 == 0)
    std::snprintf(text, sizeof text, "胜率：%" PRId64 "%%", r / 100);
  else
    std::snprintf(text, sizeof text, "胜率：%.2f%%", static_cast<double>(r) / 100.0);
  return text;
}

void CTableUserCard::UpdateData() {
  m_pRecordLabel->setString(RecordText(m_data.gamesPlayed, m_data.gamesWon));
  m_pWinRateLabel->setString(WinRateText(m_data.gamesPlayed, m_data.gamesWon));
}

void CTableUserCard::OnRoleCardReply(const trelon::MSG_ROLE_CARD_REPLY& reply) {
  // Compared as a signed 32-bit number, so a code with the top bit set counts as a failure.
  if (static_cast<int32_t>(reply.result.Get()) < 0) return;
  const trelon::TGD_ROLE_CARD& card = reply.card.Get();
  // The listener hears every card reply, also one asked for another player.
  if (card.userId.Get() != m_data.userId) return;
  // Score, losses and draws are stored for GetUserData; of the fields copied here only games
  // played and won are displayed.
  m_data.score = card.score.Get();
  m_data.gamesPlayed = card.gamesPlayed.Get();
  m_data.gamesWon = card.gamesWon.Get();
  m_data.gamesLost = card.gamesLost.Get();
  m_data.gamesDrawn = card.gamesDrawn.Get();
  UpdateData();
}

// Claiming the touch keeps it from what lies below and is what makes onTouchEnded arrive.
bool CTableUserCard::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CTableUserCard::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  // Removal may release the last reference to this card, so nothing may touch its members
  // afterwards.
  if (panelkit::IsOutsideCentredPanel(this, touch, m_panelSize, s)) removeFromParentAndCleanup(true);
}
