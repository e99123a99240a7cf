/*
 * Builds a scrolling panel with a running match's awards, advancement condition, system and stage.
 * init stacks four text blocks from the bottom up: each Create method places its block at the
 * given bottom and returns its height, from which init works out where the next one starts. The
 * texts are made once from the rule and state passed in, so a later change of either does not show
 * in an open panel.
 */
#include "component/KMatch/KMatchRulePanel.h"

#include <algorithm>

#include "UI/Button.h"
#include "component/KMatch/KMatchWidgets.h"

using engine::Point;

namespace {

const engine::Color3B kRuleBrown(107, 31, 1);

engine::LabelTTF* BlockLabel(engine::Node* parent, const std::string& text, float x, float top) {
  engine::LabelTTF* label = engine::LabelTTF::create(
      text, "arial", 30, engine::Size(), engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setColor(kRuleBrown);
  label->setAnchorPoint(Point(0, 1));
  label->setPosition(Point(x, top));
  parent->addChild(label);
  return label;
}

// A title and one value, top-aligned; returns the block's height.
float TitledLine(engine::Node* parent, float bottom, const char* title, const std::string& value) {
  // Measured at 30, the size BlockLabel draws with; the two must stay equal or blocks would
  // overlap or drift apart. The taller of title and value decides the height.
  const float height =
      std::max(engine::TextMetric::measure(title, 30).height, engine::TextMetric::measure(value, 30).height);
  BlockLabel(parent, title, 0, bottom + height);
  BlockLabel(parent, value, 160, bottom + height);
  return height;
}

}  // namespace

CKMatchRulePanel* CKMatchRulePanel::create(const KMATCH_RULE& rule, const KMATCH_STATE& state) {
  using Init = bool (CKMatchRulePanel::*)(const KMATCH_RULE&, const KMATCH_STATE&);
  return engine::createWith<CKMatchRulePanel>(static_cast<Init>(&CKMatchRulePanel::init), rule, state);
}

bool CKMatchRulePanel::init(const KMATCH_RULE& rule, const KMATCH_STATE& state) {
  if (!CBaseLayer::init()) return false;
  setTouchPriority(-1000);
  const Point centre = kmatch::WinCenter();
  CButton* close = kmatch::BuildSheetFrame(this, [this] { removeFromParentAndCleanup(true); });
  // One below the panel's own priority. The panel claims every touch it is offered, so the close
  // button has to be asked first.
  close->setPriority(-1001);
  if (engine::Sprite* bg = engine::Sprite::create("lobby/gameRoom/matchAwardBg.png")) {
    bg->setPosition(centre);
    addChild(bg);
  }
  engine::LabelTTF* name = kmatch::MakeLabel(rule.name, 36, engine::Color3B(255, 42, 0));
  name->setPosition(centre + Point(0, 172));
  addChild(name);

  m_pContent = engine::Node::create();
  float bottom = 30;
  // The y axis points up, so the block created first ends lowest. With heights 100, 40, 40 and 40,
  // the bottoms are 30, 150, 210 and 270, the top is 310 and the content is 340 high.
  bottom += CreateAward(m_pContent, bottom, rule) + 20;
  bottom += CreateJinjiTiaoJian(m_pContent, bottom, state) + 20;
  bottom += CreateSaizhi(m_pContent, bottom, state) + 20;
  const float top = bottom + CreateJieDuan(m_pContent, bottom, state);
  m_pContent->setContentSize(engine::Size(600, top + 30));

  const engine::Size view(700, 341);
  m_pScroll = engine::ScrollView::create(view, m_pContent);
  m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_pScroll->setPosition(Point(centre.x - 300, 175));
  m_pScroll->setContentSize(m_pContent->getContentSize());
  // Lines up the top of the content with the top of the view, so reading starts at the stage
  // block. Content 500 high gets an offset of 341 - 500 = -159.
  m_pScroll->setContentOffset(Point(0, view.height - m_pContent->getContentSize().height));
  addChild(m_pScroll);
  return true;
}

bool CKMatchRulePanel::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

float CKMatchRulePanel::CreateAward(engine::Node* parent, float bottom, const KMATCH_RULE& rule) {
  const std::string ranges = kmatch::GetRankFromTo(rule.awards);
  const std::string prizes = kmatch::GetRankPrize(rule.awards);
  const engine::Size rangeSize = engine::TextMetric::measure(ranges, 30);
  // Both columns hold one line per award and share the same top, which keeps ranks and prizes on
  // matching rows; the taller one sets the block height.
  const float height = std::max(rangeSize.height, engine::TextMetric::measure(prizes, 30).height);
  const float top = bottom + height;
  BlockLabel(parent, "奖励方案", 0, top);
  BlockLabel(parent, ranges, 160, top);
  // The prize column follows the measured width of the ranks with a gap of 30: ranks start at 160,
  // so at a width of 120 they end at 280 and prizes begin at 310.
  BlockLabel(parent, prizes, 190 + rangeSize.width, top);
  return height;
}

float CKMatchRulePanel::CreateJinjiTiaoJian(engine::Node* parent, float bottom, const KMATCH_STATE& state) {
  return TitledLine(parent, bottom, "晋级条件", kmatch::JinjiText(state));
}

float CKMatchRulePanel::CreateSaizhi(engine::Node* parent, float bottom, const KMATCH_STATE& state) {
  return TitledLine(parent, bottom, "当前赛制", kmatch::SaizhiText(state.system));
}

float CKMatchRulePanel::CreateJieDuan(engine::Node* parent, float bottom, const KMATCH_STATE& state) {
  return TitledLine(parent, bottom, "当前阶段", kmatch::JieDuanText(state));
}
