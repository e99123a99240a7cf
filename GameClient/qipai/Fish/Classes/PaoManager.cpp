/*
 * Shows a cannon for each seated player and plays its shots and size changes. Bus events name a
 * chair, which PaoManager turns into a view to find the cannon's slot; each filled slot holds a
 * retained PaoNode. A click on a size button changes nothing by itself: it raises a request on the
 * bus, and the cannon is redrawn only when a size event comes back and setSize() runs. Sizes are
 * read from MyData, so the store has to be up to date before an enter or size event is raised.
 */
#include "PaoManager.h"

#include "FishData.h"
#include "FishTable.h"
#include "FishTrack.h"
#include "FishUi.h"
#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "util/Time.h"
#include "engine/ActionInstant.h"

namespace Fish {

// ---- PaoNode ----

PaoNode* PaoNode::create(int chair) {
  PaoNode* pao = new PaoNode();
  if (!pao->init(chair)) {
    delete pao;
    return nullptr;
  }
  pao->autorelease();
  return pao;
}

PaoNode::~PaoNode() {
  // Balances the retain in fire().
  if (m_recoil) m_recoil->release();
}

int PaoNode::imageLevel(int size) { return size < 50 ? 1 : size < 500 ? 2 : 3; }

// Views 0 and 1 stand at the bottom left and right, 2 and 3 at the top right and left. The offset
// from the middle scales with the width: 1024 gives x = 322 and 702, 1280 gives 402.5 and 877.5.
engine::Point PaoNode::placeOf(int view, float width, float height) {
  const float s = width * 190 / 1024;
  const float cx = width / 2;
  const float x = view == 1 || view == 2 ? cx + s : cx - s;
  return engine::Point(x, view == 2 || view == 3 ? height : 0);
}

bool PaoNode::init(int chair) {
  if (!engine::Node::init()) return false;
  m_chair = chair;
  const MyData& data = MyData::instance();
  const int view = data.viewIdFromSeatId(chair);
  setPosition(placeOf(view, Layout().stretchedWidth, Layout().stretchedHeight));
  // Turns the whole node, so the children of a top cannon keep the same local positions and still
  // point into the table.
  if (view == 2 || view == 3) setRotation(180);
  engine::Sprite* base = FrameSprite("pao_1_bg.png");
  base->setAnchorPoint(engine::Point(0.5f, 0));
  addChild(base);
  // Only the local player's cannon gets buttons; on the others m_minus and m_plus stay null.
  const bool local = chair == data.localChair();
  if (local) {
    engine::Sprite* stripe = FrameSprite("pao_size_stripe.png");
    stripe->setPosition(engine::Point(0, 42));
    addChild(stripe, 1);
    m_minus = FrameButton("pao_minus.png");
    m_minus->setPosition(engine::Point(-90, 32));
    m_minus->setButtonEvent(2, [this](CButton::BtEvent) { onClickedMinus(); });
    addChild(m_minus, 1);
    m_plus = FrameButton("pao_plus.png");
    m_plus->setPosition(engine::Point(90, 32));
    m_plus->setButtonEvent(2, [this](CButton::BtEvent) { onClickedPlus(); });
    addChild(m_plus, 1);
    // As the game has always done: the size buttons turn the click sound off for
    // every button until the engine services turn it on again.
    CButton::SetBtnClickSndEnabled(false);
  }
  m_sizeFrame = FrameSprite("pao_size_frame.png");
  m_sizeFrame->setPosition(engine::Point(0, 29));
  addChild(m_sizeFrame, 1);
  m_barrel = engine::Node::create();
  m_barrel->setPosition(engine::Point(0, 80));
  addChild(m_barrel);
  // Must come after the size frame and the barrel are made, since setSize() adds to both without a
  // check. Not animated, so sitting down plays no effect or sound.
  setSize(data.seat(chair).size, false);
  if (local) {
    engine::Sprite* tip = FrameSprite("pao_pos_tip.png");
    tip->setPosition(engine::Point(0, 200));
    tip->setScale(1.2f);
    addChild(tip, 2);
    tip->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(0, -20)),
                                 engine::MoveBy::create(0.5f, engine::Point(0, 20)), nullptr)));
    // Runs beside the endless bobbing and ends it by removing the tip after 3.3 seconds.
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::FadeOut::create(0.3f),
                                            engine::RemoveSelf::create(), nullptr));
  }
  return true;
}

void PaoNode::setSize(int size, bool animate) {
  m_size = size;
  if (m_sizeLabel) m_sizeLabel->removeFromParentAndCleanup(true);
  m_sizeLabel =
      engine::LabelAtlas::create(std::to_string(size), "game/fish/img/pao_size_num.png", 19, 27, '0');
  m_sizeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
  const engine::Size frame = m_sizeFrame->getContentSize();
  m_sizeLabel->setPosition(engine::Point(frame.width / 2, frame.height / 2));
  m_sizeFrame->addChild(m_sizeLabel);
  if (m_image) m_image->removeFromParentAndCleanup(true);
  const std::string image = "pao_1_" + std::to_string(imageLevel(size)) + ".png";
  m_image = FrameSprite(image.c_str());
  m_barrel->addChild(m_image);
  // The recoil belonged to the image just removed. It is forgotten here so that the next fire()
  // does not try to stop it on the new image.
  if (m_recoil) {
    m_recoil->release();
    m_recoil = nullptr;
  }
  if (!animate) return;
  m_image->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.6f),
                                              engine::ScaleTo::create(0.1f, 1), nullptr));
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("game/fish/img/pao_change_effect.csb");
  engine::Armature* effect = engine::Armature::create("pao_change_effect");
  effect->setPosition(engine::Point(0, 68));
  addChild(effect, 10);
  // A looping movement also ends after its first round. The removal is queued as an action because
  // removing the armature directly could free it while its own animation is still inside this
  // callback.
  effect->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::LOOP_COMPLETE || type == engine::MovementEventType::COMPLETE)
          armature->runAction(engine::RemoveSelf::create());
      });
  effect->getAnimation()->play("pao_change_effect");
  if (m_chair == MyData::instance().localChair())
    IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/gunChange.mp3");
}

void PaoNode::rotate(int angle) { m_barrel->setRotation(static_cast<float>(angle)); }

void PaoNode::fire(int angle) {
  rotate(angle);
  // A shot can come before the last recoil's 0.07 seconds are over. The old one is stopped and the
  // image put back to 0, so that two moves never pull at it together.
  if (m_recoil) {
    m_image->stopAction(m_recoil);
    m_recoil->release();
  }
  m_image->setPosition(engine::Point(0, 0));
  m_recoil = engine::Sequence::create(engine::MoveTo::create(0.02f, engine::Point(0, -15)),
                                      engine::MoveTo::create(0.05f, engine::Point(0, 0)), nullptr);
  // Retained because the action manager lets go of a finished action, while m_recoil is still
  // passed to stopAction() at the next shot.
  m_recoil->retain();
  m_image->runAction(m_recoil);
  // Flashes match the barrel image: size 20 gives one in the middle, 100 one at each side, 1000
  // all three. They are children of the barrel, so they turn with it, and lie behind the image.
  std::vector<float> flashes;
  switch (imageLevel(m_size)) {
    case 1:
      flashes = {0};
      break;
    case 2:
      flashes = {-30, 30};
      break;
    default:
      flashes = {-30, 30, 0};
      break;
  }
  engine::Animation* animation = FireAnimation();
  for (float x : flashes) {
    engine::Sprite* flash = engine::Sprite::create();
    flash->setPosition(engine::Point(x, 70));
    m_barrel->addChild(flash, -1);
    flash->runAction(
        engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create(), nullptr));
  }
  if (m_chair == MyData::instance().localChair())
    IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/gunShot.mp3");
}

// The barrel's position is in this node's space, so the half turn of a top cannon is included: the
// point lies 80 inside the table from either edge. Turning the barrel does not move it.
engine::Point PaoNode::getOriginPosition() const { return convertToWorldSpace(m_barrel->getPosition()); }

void PaoNode::requestAdjustSize(int size) {
  const int64_t now = Kestov::time_milliseconds();
  if (now - m_lastRequest < 300) return;  // also when the clock went back
  // Only a request that goes out restarts the wait. With clicks at 0, 200 and 350 ms the second is
  // dropped and the third passes.
  m_lastRequest = now;
  Bus().DispatchEvent(kEvtAskPaoSize, size);
}

// Steps from the size now shown, so repeated clicks before the size event arrives ask for the same
// size again.
void PaoNode::onClickedMinus() { requestAdjustSize(MyData::instance().getNextPao(m_size, false)); }

void PaoNode::onClickedPlus() { requestAdjustSize(MyData::instance().getNextPao(m_size, true)); }

// ---- PaoManager ----

PaoManager::PaoManager(GameTable* table) : m_table(table) {
  OnBus(kEvtEnterTable, &m_host, [this](int64_t, int64_t) { onEnterTable(); });
  OnBus(kEvtPlayerEnter, &m_host, [this](int64_t a, int64_t) { onPlayerEnter(a); });
  OnBus(kEvtPlayerLeave, &m_host, [this](int64_t a, int64_t) { onPlayerLeave(a); });
  OnBus(kEvtPaoSizeSet, &m_host, [this](int64_t a, int64_t b) { onAdjustPaoSizeNotify(a, b); });
  OnBus(kEvtFireNotify, &m_host, [this](int64_t a, int64_t) { onFireNotify(a); });
}

PaoManager::~PaoManager() {
  // Unlinked first, so that the bus handlers, which captured this, are cut off before the slots
  // are emptied.
  m_host.Unlink();
  for (int view = 0; view < kChairCount; ++view) remove(view);
}

// Gives back the reference taken in onPlayerEnter(). An empty slot is fine, so callers need not
// check first.
void PaoManager::remove(int view) {
  PaoNode*& pao = m_paos[static_cast<size_t>(view)];
  if (!pao) return;
  pao->removeFromParentAndCleanup(true);
  pao->release();
  pao = nullptr;
}

// Null means either a chair out of range or a seat without a cannon.
PaoNode* PaoManager::getPao(int chair) const {
  if (chair < 0 || chair >= kChairCount) return nullptr;
  return m_paos[static_cast<size_t>(MyData::instance().viewIdFromSeatId(chair))];
}

// Without a cannon the answer is (0, 0), which callers cannot tell from a real point; use getPao()
// to know.
engine::Point PaoManager::getPaoPosition(int chair) const {
  PaoNode* pao = getPao(chair);
  return pao ? pao->getOriginPosition() : engine::Point(0, 0);
}

// Clears what is left from the table before; new cannons come only with the enter events that
// follow.
void PaoManager::onEnterTable() {
  for (int view = 0; view < kChairCount; ++view) remove(view);
}

void PaoManager::onPlayerEnter(int64_t chair) {
  if (!IsChair(chair, "cannon enter")) return;
  const int view = MyData::instance().viewIdFromSeatId(static_cast<int>(chair));
  // An enter event for an occupied view replaces the cannon; without this the old node would stay
  // on the table and its reference would be lost.
  remove(view);
  PaoNode* pao = PaoNode::create(static_cast<int>(chair));
  if (!pao) return;
  pao->retain();
  m_paos[static_cast<size_t>(view)] = pao;
  if (m_table) m_table->addChild(pao, 8);
}

void PaoManager::onPlayerLeave(int64_t chair) {
  if (!IsChair(chair, "cannon leave")) return;
  remove(MyData::instance().viewIdFromSeatId(static_cast<int>(chair)));
}

void PaoManager::onAdjustPaoSizeNotify(int64_t chair, int64_t animate) {
  if (!IsChair(chair, "cannon size")) return;
  // The event carries only the chair and the animate flag; the size itself comes from the store.
  if (PaoNode* pao = getPao(static_cast<int>(chair)))
    pao->setSize(MyData::instance().seat(static_cast<int>(chair)).size, animate != 0);
}

// The integer is the message's address, valid only during the dispatch. getPao() covers a bad
// chair or an empty seat, and the shot is then ignored.
void PaoManager::onFireNotify(int64_t address) {
  const MSG_FISH_FIRE_NOTIFY& m = *reinterpret_cast<MSG_FISH_FIRE_NOTIFY*>(static_cast<intptr_t>(address));
  if (PaoNode* pao = getPao(m.chair)) pao->fire(m.angle);
}

}  // namespace Fish
