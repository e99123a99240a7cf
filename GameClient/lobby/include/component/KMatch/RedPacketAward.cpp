/*
 * Plays the opening of a prize packet as a chain of timed steps on one layer. initAward lays out
 * the pictures, name and rank and queues OnShowHongBao; the chain then waits until a derived class
 * calls OnHongBaoClick, which leads through OnHongBaoOpen and OnHongBaoOpenFinished to the derived
 * OnCreateBtns. The delays between steps run on the sheet itself, since the packet sprite is
 * removed halfway. The steps share the scale, the prizes, the flags and the sprite pointers kept
 * in the members.
 */
#include "component/KMatch/RedPacketAward.h"

#include "GameEngine/IGameEngine.h"
#include "UI/Shake.h"
#include "component/KMatch/KMatchWidgets.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/StringFormat.h"

using engine::Point;

namespace {

const engine::Color3B kAwardBrown(111, 42, 9);

}  // namespace

// Returns false only when the base layer fails. A background, seal, light or packet picture that
// cannot be loaded is left out and the timeline still runs, so later steps test the pointers.
// sealRest is used as it comes, so the caller must already have scaled it.
bool CRedPacketAward::initAward(const std::string& background, const Point& sealRest,
                                const std::string& playerName, int32_t rank,
                                const std::vector<MATCH_COIN>& prizes) {
  if (!CBaseLayer::init()) return false;
  setTouchPriority(-1000);
  m_prizes = prizes;
  m_rank = rank;
  const float s = m_scale = IGameEngine::shareGameEngine()->GetScreenScale();
  const Point centre = kmatch::WinCenter();

  if (engine::Sprite* bg = engine::Sprite::create(background)) {
    bg->setScale(s);
    bg->setPosition(centre);
    addChild(bg);
  }
  if (engine::Sprite* seal = engine::Sprite::create("game/common/TableMatch/yinzhang.png")) {
    seal->setScale(2 * s);
    seal->setPosition(sealRest + Point(50 * s, 50 * s));
    addChild(seal, 2);
    // The seal shrinks from 2s to s while it moves; the ease-in makes it start slowly and arrive
    // fast at 0.5 s, just when the shake queued below begins.
    seal->runAction(engine::EaseIn::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, s), engine::MoveTo::create(0.5f, sealRest)), 4));
  }
  engine::LabelTTF* name = kmatch::MakeLabel(playerName + "：", 40 * s, kAwardBrown);
  name->setAnchorPoint(Point(0, 0.5f));
  name->setPosition(Point(centre.x - 395 * s, centre.y + 170 * s));
  addChild(name);

  engine::LabelAtlas* rankLabel =
      engine::LabelAtlas::create(kmatch::AtlasDigits(rank), "game/common/TableMatch/number.png", 57, 83, '0');
  rankLabel->setAnchorPoint(Point(0.5f, 0.5f));
  rankLabel->setScale(s);
  rankLabel->setPosition(Point(centre.x, centre.y - 10 * s));
  addChild(rankLabel);

  const Point packetAt(centre.x, centre.y - 170 * s);
  m_pLight = engine::Sprite::create("game/common/TableMatch/hongbaoLight.png");
  if (m_pLight) {
    m_pLight->setScale(s);
    m_pLight->setPosition(packetAt);
    m_pLight->setVisible(false);
    addChild(m_pLight, 3);
    m_pLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
  }
  m_pHongBao = engine::Sprite::create("game/common/TableMatch/hongbao.png");
  if (m_pHongBao) {
    m_pHongBao->setScale(s);
    m_pHongBao->setPosition(packetAt);
    m_pHongBao->setVisible(false);
    addChild(m_pHongBao, 4);
    // ScaleBy multiplies the current scale, so growing by 1.1 and then playing the reverse ends at
    // s again and the endless pulse does not drift.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.7f, 1.1f);
    m_pHongBao->runAction(engine::RepeatForever::create(engine::Sequence::create(grow, grow->reverse())));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), CShake::create(0.2f, 10),
                                     engine::CallFunc::create([this] { OnShowHongBao(); })));
  return true;
}

// Claims the touch, which is what lets its end be delivered to the derived onTouchEnded.
bool CRedPacketAward::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CRedPacketAward::OnShowHongBao() {
  if (m_pLight) m_pLight->setVisible(true);
  if (m_pHongBao) m_pHongBao->setVisible(true);
  m_bNotYetShown = false;
}

// Does not test the flags: the caller must make sure that the packet shows and has not been tapped
// yet, as CMatchAward::onTouchEnded does.
void CRedPacketAward::OnHongBaoClick() {
  m_bOpened = true;
  m_bOpening = true;
  const float s = m_scale;
  if (m_pHongBao) {
    // The pulse writes the scale too, so it has to stop before the packet can grow to 2s. The
    // light's endless action only turns it, so that one may go on while it grows.
    m_pHongBao->stopAllActions();
    m_pHongBao->runAction(engine::ScaleTo::create(0.5f, 2 * s));
  }
  if (m_pLight) m_pLight->runAction(engine::ScaleTo::create(0.5f, 2 * s));
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { OnHongBaoOpen(); })));
}

void CRedPacketAward::OnHongBaoOpen() {
  const float s = m_scale;
  const Point centre = kmatch::WinCenter();
  if (m_pHongBao) m_pHongBao->removeFromParentAndCleanup(true);
  if (m_pLight) m_pLight->removeFromParentAndCleanup(true);
  // Cleared together with the removal, so that getRedPacket returns null from here on and no later
  // step uses a removed sprite.
  m_pHongBao = nullptr;
  m_pLight = nullptr;
  m_pOpened = engine::Sprite::create("game/common/TableMatch/hongbao02.png");
  if (m_pOpened) {
    m_pOpened->setScale(2 * s);
    m_pOpened->setPosition(Point(centre.x, centre.y - 170 * s));
    addChild(m_pOpened, 4);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                     engine::CallFunc::create([this] { OnHongBaoOpenFinished(); })));
}

// With three prizes the labels set off at 0, 0.2 and 0.4 s and the last lands at 0.9 s; the opened
// packet fades from 0.6 to 1.1 s, and OnCreateBtns runs at 1.1 s. Without prizes the fade starts
// at once and the buttons come after 0.5 s.
void CRedPacketAward::OnHongBaoOpenFinished() {
  // From here CMatchAward takes a tap as the wish to close, even while labels are still flying.
  m_bOpening = false;
  const float s = m_scale;
  const Point centre = kmatch::WinCenter();
  const float count = static_cast<float>(m_prizes.size());
  if (m_pOpened) {
    m_pOpened->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f * count), engine::FadeOut::create(0.5f)));
  }
  const Point start(centre.x, centre.y - 50 * s);
  for (size_t k = 0; k < m_prizes.size(); ++k) {
    engine::LabelTTF* label = kmatch::MakeLabel(PrizeLabelText(m_prizes[k]), 30 * s, kAwardBrown);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(start);
    // All labels are created now but wait hidden at the start point; Show reveals each one when
    // its own delay is over.
    label->setVisible(false);
    addChild(label, 5);
    m_prizeLabels.push_back(label);
    engine::BezierConfig curve;
    // Rows lie 50s apart: prize 0 lands 100s below the centre, prize 2 lands 200s below it. The
    // first control point sends the label up and to the right before it turns towards its row.
    curve.endPosition = Point(centre.x - 350 * s, centre.y - 100 * s - 50 * s * static_cast<float>(k));
    curve.controlPoint_1 = start + Point(100 * s, 200 * s);
    curve.controlPoint_2 = curve.endPosition;
    label->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * static_cast<float>(k)),
                                              engine::Show::create(), engine::BezierTo::create(0.5f, curve)));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * count + 0.5f),
                                     engine::CallFunc::create([this] { OnCreateBtns(); })));
}
