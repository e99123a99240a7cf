/*
 * Shows an amount as a short text beside an optional icon. Setters change the amount, icon or
 * alignment and then call the virtual updateData, which measures the label and places the parts,
 * so each class brings its own layout. The label must exist before a setter or updateData runs,
 * while the icon and background sprites may be null throughout.
 */
#include "component/headgold/HeadGold.h"

#include <cstdio>

namespace {

const char kBkStrip[] = "common/head_goldbk.png";
const char kBkEnd[] = "common/head_goldbk1.png";
const char kGoldIcon[] = "common/head_goldicon.png";
const char kGameGoldIcon[] = "common/game_head_goldIcon.png";

constexpr float kStripHeight = 32;
constexpr float kGameIconWidth = 28;

const engine::Point kLeftMiddle(0, 0.5f);

// Accepts null, so the layouts need no test for a missing picture or a removed icon.
void place(engine::Node* node, float x, float y) {
  if (node) node->setPosition(engine::Point(x, y));
}

}  // namespace

// The division drops the remainder and does not round: 99999 stays "99999", 100000 gives "10万" and
// 129999 gives "12万". Negative amounts are below the limit and are written in full.
std::string CHeadGold::FormatNum(int amount, bool showWan) {
  char text[32];
  if (amount >= 100000 && showWan)
    std::snprintf(text, sizeof text, "%d万", amount / 10000);
  else
    std::snprintf(text, sizeof text, "%d", amount);
  return text;
}

bool CHeadGold::init() {
  engine::Resources::ScopedCaller caller("CHeadGold::init");
  if (!engine::Layer::init()) return false;
  setAnchorPoint(engine::Point(0, 0));

  m_pBkStrip = engine::Sprite::create(kBkStrip, engine::Rect(0, 0, m_fIconWidth, kStripHeight));
  if (m_pBkStrip) {
    engine::TexParams repeatAcross;
    repeatAcross.minFilter = GL_LINEAR;
    repeatAcross.magFilter = GL_LINEAR;
    // updateData stretches the strip by giving it a texture rectangle wider than the picture.
    // Repeating across tiles the picture over that width, where clamping would smear its last
    // column.
    repeatAcross.wrapS = GL_REPEAT;
    repeatAcross.wrapT = GL_CLAMP_TO_EDGE;
    if (m_pBkStrip->getTexture()) m_pBkStrip->getTexture()->setTexParameters(repeatAcross);
    m_pBkStrip->setAnchorPoint(kLeftMiddle);
    addChild(m_pBkStrip);
  }
  m_pBkEnd = engine::Sprite::create(kBkEnd);
  if (m_pBkEnd) {
    m_pBkEnd->setAnchorPoint(kLeftMiddle);
    addChild(m_pBkEnd);
  }
  createIcon(kGoldIcon);

  m_pLabel = engine::LabelTTF::create("0", "arial", 26);
  m_pLabel->setColor(engine::Color3B(255, 240, 190));
  m_pLabel->setAnchorPoint(kLeftMiddle);
  m_pLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  addChild(m_pLabel);
  // For the game variant this call already reaches its override, so the label has to be made
  // before it.
  updateData();
  return true;
}

void CHeadGold::createIcon(const char* file) {
  m_pIcon = engine::Sprite::create(file);
  if (!m_pIcon) return;  // a missing icon lays out as no icon
  m_pIcon->setAnchorPoint(kLeftMiddle);
  addChild(m_pIcon);
}

void CHeadGold::SetNum(int amount, bool force) {
  if (amount == m_nShowNum && !force) return;
  const std::string text = FormatNum(amount, m_bShowWan);
  // This test holds even with force: after 123456 an amount of 125000 also reads "12万", so neither
  // the stored number nor the layout changes.
  if (text == m_pLabel->getString()) return;
  m_nShowNum = amount;
  m_pLabel->setString(text);
  updateData();
}

void CHeadGold::SetShowWan(bool show) {
  m_bShowWan = show;
  // The amount is unchanged, so force is needed to get past the first test in SetNum.
  SetNum(m_nShowNum, true);
}

void CHeadGold::SetShowCoinType(int type) {
  if (type == m_nCoinType) return;
  if (type == HeadCoinType_Gold) {
    if (!m_pIcon) {
      engine::Resources::ScopedCaller caller("CHeadGold::SetShowCoinType");
      createIcon(kGoldIcon);
    }
  } else if (m_pIcon) {
    m_pIcon->removeFromParentAndCleanup(true);
    m_pIcon = nullptr;
  }
  m_nCoinType = type;
  // Adding or removing the icon can move the label, so the layout runs even though the text is the
  // same.
  updateData();
}

void CHeadGold::SetAlign(int alignment) {
  m_nAlign = alignment;
  if (alignment == static_cast<int>(engine::TextHAlignment::LEFT) ||
      alignment == static_cast<int>(engine::TextHAlignment::CENTER)) {
    // These two layouts count x from the left edge of each part, so both parts need the left
    // middle anchor.
    if (m_pIcon) m_pIcon->setAnchorPoint(kLeftMiddle);
    m_pLabel->setAnchorPoint(kLeftMiddle);
  }
  updateData();
}

void CHeadGold::SetBkVisible(bool visible) {
  if (m_pBkStrip) m_pBkStrip->setVisible(visible);
  if (m_pBkEnd) m_pBkEnd->setVisible(visible);
}

void CHeadGold::updateData() {
  if (m_nAlign != static_cast<int>(engine::TextHAlignment::LEFT)) return;
  place(m_pIcon, 0, 0);
  place(m_pLabel, m_fIconWidth, 0);
  // The strip runs from under the icon to 15 short of the label's end plus a
  // 30 margin; the end cap closes it there.
  const float labelWidth = m_pLabel->getContentSize().width;
  // With an icon width of 44 and a label 100 wide, the end is 44 + 100 + 30 - 15 = 159. The strip
  // starts at 16 and is 143 wide, and the cap stands at 159.
  const float stripEnd = m_fIconWidth + labelWidth + 30 - 15;
  if (m_pBkStrip) {
    place(m_pBkStrip, 16, 0);
    m_pBkStrip->setTextureRect(engine::Rect(0, 0, stripEnd - 16, kStripHeight));
  }
  place(m_pBkEnd, stripEnd, 0);
}

bool CGameHeadGold::init() {
  if (!CHeadGold::init()) return false;
  engine::Resources::ScopedCaller caller("CGameHeadGold::init");
  // Set after the base init, which has already used the wider default. The base init also made the
  // lobby icon, which is replaced below because createIcon removes nothing itself.
  m_fIconWidth = kGameIconWidth;
  SetBkVisible(false);
  if (m_pIcon) {
    m_pIcon->removeFromParentAndCleanup(true);
    m_pIcon = nullptr;
  }
  createIcon(kGameGoldIcon);
  m_pLabel->setFontSize(24);
  // The smaller font changes the label's width, so the parts are placed once more.
  updateData();
  return true;
}

void CGameHeadGold::SetNumByShowType(int showType, int gold, int matchScore, int qipaiScore) {
  switch (showType) {
    case 1:
      SetShowCoinType(1);
      SetNum(matchScore, true);
      break;
    case 2:
      SetShowCoinType(1);
      SetNum(qipaiScore, true);
      break;
    default:
      SetNum(gold, true);
      break;
  }
}

void CGameHeadGold::updateData() {
  const float labelWidth = m_pLabel->getContentSize().width;
  // A hidden icon takes no room, so the label moves to its place.
  const float iconWidth = m_pIcon ? kGameIconWidth : 0;
  switch (m_nAlign) {
    case static_cast<int>(engine::TextHAlignment::LEFT):
      place(m_pIcon, 0, 0);
      place(m_pLabel, iconWidth, 0);
      break;
    case static_cast<int>(engine::TextHAlignment::CENTER): {
      // Centres icon and label as one block around 0: with an icon of 28 and a label of 72 the
      // icon starts at -50 and the label at -22. Without the icon the same label starts at -36.
      const float left = -(iconWidth + labelWidth) / 2;
      place(m_pIcon, left, 0);
      place(m_pLabel, left + iconWidth, 0);
      break;
    }
    default:
      break;  // right: left where they are
  }
}
