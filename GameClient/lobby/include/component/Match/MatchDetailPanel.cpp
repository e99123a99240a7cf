/*
 * Shows the top of a ranking that the server sends on request. A repeating timer sends the
 * request, the typed listener hands the reply to OnMatchRankReply, and UpdateRankSp redraws the
 * four fixed rows from the stored list. The rows are created once and only their texts change. The
 * rules button merely calls the callback its owner has set.
 */
#include "component/Match/MatchDetailPanel.h"

#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"

using engine::Point;

namespace {

const engine::Color3B kMatchText(231, 221, 176);

// Adds an empty label whose left edge is at x and whose middle lies on the row's origin, so
// placing the row places its whole line.
engine::LabelTTF* RowLabel(engine::Node* parent, float x) {
  engine::LabelTTF* label =
      engine::LabelTTF::create("", "arial", 20, engine::Size(), engine::TextHAlignment::LEFT);
  label->setColor(kMatchText);
  label->setAnchorPoint(Point(0, 0.5f));
  label->setPosition(Point(x, 0));
  parent->addChild(label);
  return label;
}

}  // namespace

namespace match {
void SendRankRequest() {
  trelon::MSG_MATCH_RANK_REQUEST request;
  INetManage::shareNetMgr()->SendToScene(request);
}
}  // namespace match

bool CMatchDetailItem::init() {
  if (!engine::Sprite::init()) return false;
  m_pRank = RowLabel(this, 25);
  m_pName = RowLabel(this, 60);
  m_pScore = RowLabel(this, 160);
  return true;
}

void CMatchDetailItem::reset() {
  m_pRank->setString("");
  m_pName->setString("");
  m_pScore->setString("");
}

void CMatchDetailItem::update(const MATCH_PERSONAL_STATE& state) {
  m_pRank->setString(Kestov::string_format2_t("%d", state.rank));
  // The name column runs from x 60 to the score at 160, so the name is shortened to keep to its
  // 100 units.
  m_pName->setString(Kestov::NameToShortName(state.name));
  m_pScore->setString(Kestov::string_format2_t("%d", state.score));
}

CMatchDetailPanel* CMatchDetailPanel::create(const MATCH_PERSONAL_STATE& state, const MatchResData& res) {
  using Init = bool (CMatchDetailPanel::*)(const MATCH_PERSONAL_STATE&, const MatchResData&);
  return engine::createWith<CMatchDetailPanel>(static_cast<Init>(&CMatchDetailPanel::init), state, res);
}

CMatchDetailPanel::CMatchDetailPanel() {
  gameengine::ListenTyped<trelon::MSG_MATCH_RANK_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_MATCH_RANK_REPLY& reply) { OnMatchRankReply(reply); });
}

// The listener holds a bare this, so its host is unlinked before the panel's members are
// destroyed.
CMatchDetailPanel::~CMatchDetailPanel() { m_weakHost.Unlink(); }

bool CMatchDetailPanel::init(const MATCH_PERSONAL_STATE& state, const MatchResData& res) {
  const MatchResData paths = res.WithDefaults();
  // The picture is loaded first because the positions below are fixed points on it. Empty paths
  // have their defaults by now, so a failure means the chosen picture did not load.
  if (!engine::Sprite::initWithFile(paths.rankBackground)) return false;
  CButton* rules = CButton::create(paths.rankRuleButton.c_str());
  rules->m_nPressStyle = 2;
  rules->setPosition(Point(116, 33));
  rules->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnRuleClick(); });
  addChild(rules);
  const float rowY[4] = {197, 160, 123, 86};
  for (int k = 0; k < 4; ++k) {
    m_rows[k] = CMatchDetailItem::create();
    m_rows[k]->setPosition(Point(0, rowY[k]));
    addChild(m_rows[k]);
  }
  m_pHint = engine::LabelTTF::create("", "arial", 20);
  m_pHint->setColor(kMatchText);
  // Same height as the first row; the two do not collide, since the hint has text only while the
  // ranking is empty.
  m_pHint->setPosition(Point(116, 197));
  addChild(m_pHint);
  // The first request goes out after 20 s, not at once; until a reply arrives the hint is shown.
  schedule(schedule_selector(CMatchDetailPanel::OnUpdateRankTimer), 20.0f, engine::kRepeatForever, 20.0f);
  // Comes last because it redraws, which needs the rows and the hint to exist.
  OnUpdateMineRank(state);
  return true;
}

// Each reply replaces the whole list, so an empty one brings the hint back.
void CMatchDetailPanel::OnMatchRankReply(const trelon::MSG_MATCH_RANK_REPLY& reply) {
  m_ranking.clear();
  for (const auto& row : reply.rows) m_ranking.push_back(match::RowFrom(row));
  UpdateRankSp();
}

void CMatchDetailPanel::OnUpdateMineRank(const MATCH_PERSONAL_STATE& state) {
  m_mine = state;
  UpdateRankSp();
}

void CMatchDetailPanel::UpdateRankSp() {
  // Clearing first keeps old texts from staying: when two rows follow a reply of four, rows three
  // and four go blank. Entries beyond the fourth are stored but not drawn.
  for (CMatchDetailItem* row : m_rows) row->reset();
  for (size_t k = 0; k < 4 && k < m_ranking.size(); ++k) m_rows[k]->update(m_ranking[k]);
  m_pHint->setString(m_ranking.empty() ? "暂无比赛排名" : "");
}

void CMatchDetailPanel::OnUpdateRankTimer(float) { match::SendRankRequest(); }

void CMatchDetailPanel::OnRuleClick() {
  // Calling an empty std::function would throw, so without a callback the tap does nothing.
  if (m_ruleCallback) m_ruleCallback();
}
