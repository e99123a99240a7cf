/*
 * Runs a prize wheel from the server's details to the prize display. The constructor subscribes to
 * the two replies and init asks for the details; their arrival builds the wheel and makes a turn
 * available. A click starts the pointer and sends the turn request, and update then takes the spin
 * through speeding up, waiting for the result and slowing down onto the winning slot. m_state
 * tells whether a click or a spin is possible, m_phase the stage of a spin, and m_turnType what
 * the next turn costs. The user's gold stays locked from the click until the prize's callback or
 * OnClosedAction.
 */
#include "component/lottery/Lottery.h"

#include <algorithm>
#include <cmath>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "component/lottery/LotteryItem.h"
#include "engine/Action.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"
#include "util/StringFormat.h"

using engine::Point;

namespace {

const char* kSheet = "lobby/lottery/lottery.plist";
constexpr int kDialogZOrder = 1000;
constexpr int kDialogTouchOrder = -1000;
constexpr float kPi = 3.14f;  // the wheel is laid out with this value

engine::Size Win() { return engine::Director::getInstance()->getWinSize(); }
Point Centre() { return Point(Win().width / 2, Win().height / 2); }
Point WheelCentre() { return Centre() + Point(-183, -29); }

engine::Sprite* Frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

engine::LabelTTF* Text(const std::string& text, float size,
                       const engine::Color3B& colour = engine::Color3B::WHITE) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", size);
  label->setColor(colour);
  return label;
}

// Shows one of two pictures and hides the other, swapping every period.
void Alternate(engine::Node* node, bool shownFirst, float period) {
  // Two pictures started together with opposite flags stay opposite, since both toggle after the
  // same delay. A period of 0.5 s gives a full cycle of 1 s.
  node->setVisible(shownFirst);
  node->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(period), engine::ToggleVisibility::create())));
}

}  // namespace

CLottery::CLottery() {
  // The listeners are in place before init sends the request, so its reply cannot be missed.
  gameengine::ListenTyped<trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY& reply) { OnRouletteDetailReply(reply); });
  gameengine::ListenTyped<trelon::MSG_LOBBY_ROULETTE_TURN_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_LOBBY_ROULETTE_TURN_REPLY& reply) { OnRouletteTurnReply(reply); });
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
  // Gives the details three seconds to arrive; OnRouletteDetailReply cancels this timer.
  scheduleOnce(schedule_selector(CLottery::initTimeout), 3.0f);
}

CLottery::~CLottery() {
  m_weakHost.Unlink();
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

bool CLottery::init() {
  const engine::Size win = Win();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150), win.width, win.height)) return false;
  setAnchorPoint(Point(0, 0));
  m_pContent = engine::Layer::create();
  m_pContent->ignoreAnchorPointForPosition(false);
  // Anchored at its middle, the content shrinks around its own centre in the closing animation of
  // OnCloseClick.
  m_pContent->setAnchorPoint(Point(0.5f, 0.5f));
  m_pContent->setPosition(Centre());
  addChild(m_pContent);
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  scheduleUpdate();
  trelon::MSG_LOBBY_ROULETTE_DETAIL_REQUEST request;
  INetManage::shareNetMgr()->SendToLobby(request);
  return true;
}

void CLottery::popupOnParent(const char* text) {
  // The dialog goes on the parent because several callers close this panel right after it, and a
  // child dialog would vanish with it. Without a parent no message is shown.
  engine::Node* parent = getParent();
  if (!parent) return;
  CTipDialog::popupWithOK(
      parent, text, [](CTipDialog::EventType) {}, kDialogZOrder, kDialogTouchOrder, 0);
}

void CLottery::initTimeout(float) {
  if (m_detailsReceived) return;
  popupOnParent("获取转盘数据失败，请重试...");
  OnClosedAction();
}

void CLottery::OnRouletteDetailReply(const trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY& reply) {
  // Just the first details count: createBK would add a second set of nodes for another reply.
  if (m_detailsReceived) return;
  m_detailsReceived = true;
  unschedule(schedule_selector(CLottery::initTimeout));
  // Slots, gifts and labels are created here, so this must come before the code below fills them.
  createBK();
  m_turnType = reply.turnType;
  switch (m_turnType) {
    case FreeTurn:
      m_state = FreeReady;
      break;
    case VipTurn:
      m_state = VipReady;
      break;
    case PaidTurn:
      m_state = PaidReady;
      break;
    default:
      engine::log("CLottery: unknown turn type %d, no turn offered", m_turnType);
      break;
  }
  const auto& wheel = reply.wheelPrizes->goods;
  // Goods beyond the twelfth are ignored, and with fewer goods the remaining slots stay empty.
  for (size_t k = 0; k < wheel.size() && k < 12; ++k) {
    m_slots[k]->setData(wheel[k]);
    m_slotLabels[k]->setString(lottery::SlotText(wheel[k]));
  }
  // A copy is kept for later turns. It must be stored before updateRightGift and updateGoReq,
  // which read the gifts and the cost from it.
  m_details.reset(new trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY(reply));
  updateRightGift(m_turnType);
  m_pLoginDays->setString(Kestov::string_format2_t("%d", reply.loginDays.Get()));
  updateGoReq(m_turnType);
}

void CLottery::createBK() {
  const Point w = Centre();
  const Point c = WheelCentre();
  if (engine::Sprite* bg = Frame("lottery_bg.png")) {
    bg->setScale(2);
    bg->setPosition(w);
    m_pContent->addChild(bg);
  }
  for (int k = 0; k < 12; ++k) {
    // Slots go clockwise from the top in steps of 30 degrees, so sine gives x and cosine gives y:
    // slot 0 is straight up and slot 3 is at the right. Texts lie on a circle of radius 148, items
    // on one of 220.
    const float a = 30.0f * static_cast<float>(k);
    const float r = a * kPi / 180;
    m_slotLabels[k] = Text("", 22, engine::Color3B(255, 226, 173));
    m_slotLabels[k]->setRotation(a);
    m_slotLabels[k]->setPosition(c + Point(148 * std::sin(r), 148 * std::cos(r)));
    m_pContent->addChild(m_slotLabels[k], 2);
    m_slots[k] = CLotteryItem::create();
    m_slots[k]->setPosition(c + Point(220 * std::sin(r), 220 * std::cos(r)));
    m_pContent->addChild(m_slots[k], 2);
  }
  const Point giftAt[5] = {Point(390, 123), Point(390, -41), Point(229, -41), Point(229, -204),
                           Point(390, -204)};
  for (int k = 0; k < 5; ++k) {
    m_gifts[k] = CLotteryItemEx::create();
    m_gifts[k]->setPosition(w + giftAt[k]);
    m_pContent->addChild(m_gifts[k], 2);
  }

  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("lobby/lottery/lottery.png", 29);
  batch->setPosition(c);
  // Layer order in the content: the lights and pointer at 1, slots and texts at 2, buttons at 3
  // and the start badge at 4.
  m_pContent->addChild(batch, 1);
  for (int i = 0; i < 24; ++i) {
    const char* names[2] = {"lottery_light1.png", "lottery_light2.png"};
    for (int j = 0; j < 2; ++j) {
      if (engine::Sprite* light = Frame(names[j])) {
        light->setAnchorPoint(Point(0.5f, 0));
        light->setRotation(15.0f * static_cast<float>(i));
        batch->addChild(light);
        // Both light pictures stand at each of the 24 places, 15 degrees apart, and one of the two
        // is visible. Place 0 starts with the first picture and place 1 with the second, so
        // neighbours differ and swap each half second.
        Alternate(light, (i + j) % 2 == 0, 0.5f);
      }
    }
  }
  for (int i = 0; i < 12; ++i) {
    if (engine::Sprite* light = Frame("lottery_light3.png")) {
      light->setRotation(30.0f * static_cast<float>(i));
      batch->addChild(light);
      Alternate(light, i % 2 == 0, 1.0f);
    }
  }
  for (int k = 0; k < 12; ++k) {
    m_highlights[k] = Frame("lottery_arraw_light.png");
    // The entry stays null for a missing picture, and ShowItemLight tests for that.
    if (!m_highlights[k]) continue;
    m_highlights[k]->setRotation(30.0f * static_cast<float>(k));
    m_highlights[k]->setAnchorPoint(Point(0.5f, 0));
    // Invisible until ShowItemLight flashes it.
    m_highlights[k]->setOpacity(0);
    batch->addChild(m_highlights[k]);
  }
  // Added after the lights and before the pointer, so it covers the lights' inner ends and the
  // pointer lies on top.
  if (engine::Sprite* cover = Frame("lottery_bg2.png")) batch->addChild(cover);
  m_pPointer = Frame("lottery_arraw.png");
  // The spin rotates this node and reads its angle back, so an empty sprite stands in for a
  // missing picture.
  if (!m_pPointer) m_pPointer = engine::Sprite::create();
  m_pPointer->setAnchorPoint(Point(0.5f, 0));
  batch->addChild(m_pPointer);

  m_pStart = CButton::createWithSpriteFrameName("lottery_start.png");
  m_pStart->m_nPressStyle = 0;
  m_pStart->setPosition(c);
  m_pStart->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnGoClick(); });
  m_pContent->addChild(m_pStart, 3);
  m_pGlow = Frame("lottery_go_light.png");
  if (m_pGlow) {
    m_pGlow->setPosition(c);
    m_pContent->addChild(m_pGlow, 3);
    // A pulse of 1.5 s: 0.75 s down to opacity 50 and 0.75 s back to 255.
    m_pGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.75f, 50), engine::FadeTo::create(0.75f, 255))));
  }

  engine::LabelTTF* days = Text("连续登录", 20);
  days->setAnchorPoint(Point(0, 0.5f));
  days->setPosition(w + Point(132, 168));
  m_pContent->addChild(days, 2);
  engine::LabelTTF* unit = Text("天", 20);
  unit->setAnchorPoint(Point(1, 0.5f));
  unit->setPosition(w + Point(279, 168));
  m_pContent->addChild(unit, 2);
  m_pLoginDays = Text("", 30, engine::Color3B(255, 222, 0));
  m_pLoginDays->setPosition(w + Point(237, 168));
  m_pContent->addChild(m_pLoginDays, 2);
  engine::LabelTTF* hint = engine::LabelTTF::create("累积达到指定天\n数，开启转盘必\n得额外奖励哦！", "arial",
                                                    20, engine::Size(), engine::TextHAlignment::LEFT);
  hint->setAnchorPoint(Point(0, 1));
  hint->setPosition(w + Point(148, 136));
  m_pContent->addChild(hint, 2);

  CButton* close = CButton::createWithSpriteFrameName("lottery_closebtn.png");
  close->m_nPressStyle = 2;
  close->setPosition(Point(Win().width / 2 + 475, Win().height - 130));
  close->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnCloseClick(); });
  m_pContent->addChild(close, 3);
}

void CLottery::updateGoReq(int turnType) {
  // The old badge goes first, so a turn type without a badge leaves none behind.
  if (m_pStartBadge) {
    m_pStartBadge->removeFromParentAndCleanup(true);
    m_pStartBadge = nullptr;
  }
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const Point at = Centre() + Point(-183 * s, -58 * s);
  if (turnType == FreeTurn) {
    m_pStartBadge = Frame("lottery_free_go.png");
  } else if (turnType == VipTurn) {
    m_pStartBadge = Frame("lottery_vip_go.png");
  } else if (turnType == PaidTurn && m_details && m_details->showCost == 1) {
    engine::Node* badge = engine::Node::create();
    float width = 0;
    if (engine::Sprite* gold = Frame("lottery_gold_go.png")) {
      gold->setAnchorPoint(Point(0, 0.5f));
      badge->addChild(gold);
      width = gold->getContentSize().width;
    }
    engine::LabelTTF* cost =
        Text(Kestov::string_format2_t("%d", m_details->cost.Get()), 20, engine::Color3B(255, 100, 255));
    cost->setAnchorPoint(Point(0, 0.5f));
    cost->setPosition(Point(width, 0));
    badge->addChild(cost);
    width += cost->getContentSize().width;
    // The total width lets the middle anchor centre picture and number together: 40 for the
    // picture and 30 for the number give 70, with 35 on each side.
    badge->setContentSize(engine::Size(width, 0));
    badge->setAnchorPoint(Point(0.5f, 0.5f));
    m_pStartBadge = badge;
  }
  if (!m_pStartBadge) return;
  m_pStartBadge->setPosition(at);
  m_pContent->addChild(m_pStartBadge, 4);
}

void CLottery::updateRightGift(int turnType) {
  if (!m_details) return;
  const int days = m_details->loginDays;
  const auto& gifts = m_details->loginGifts->goods;
  for (size_t k = 0; k < gifts.size() && k < 5; ++k) {
    const int day = gifts[k].day;
    // Today's gift can be taken while the free turn is open and counts as taken once it is used.
    // With 3 login days and a free turn, days 1 and 2 are taken, day 3 can be taken and day 5 is
    // neither.
    const bool canTake = day == days && turnType == FreeTurn;
    const bool taken = day < days || (day == days && turnType != FreeTurn);
    m_gifts[k]->setData(gifts[k], canTake, taken);
  }
}

void CLottery::startSpin(engine::ActionInterval* rotation, float speed) {
  // The speed wrapper is kept in a member so that the phase updates can change the pace of a
  // running rotation. An earlier rotation has to be stopped first, or both would turn the pointer.
  m_spinAction = engine::Speed::create(rotation, speed);
  m_pPointer->runAction(m_spinAction.get());
}

void CLottery::OnGoClick() {
  // Clicks before the details, during a spin or after closing are ignored.
  if (m_state != FreeReady && m_state != VipReady && m_state != PaidReady) return;
  INetManage* net = INetManage::shareNetMgr();
  IUser* user = IUser::shareLocalUser();
  // Tested before anything is charged or locked, so a refused click leaves the state as it was.
  if (!net->IsWorking()) {
    popupOnParent("当前网络不可用，请检查网络后再试。");
    return;
  }
  if (m_turnType == PaidTurn) {
    const int cost = m_details ? m_details->cost.Get() : 0;
    // Too little gold offers a top-up and ends here, with no turn started.
    if (user->getGold() < cost) {
      if (engine::Node* parent = getParent()) {
        CTipDialog::popupWithOKCancel(
            parent, "您的金币不足，是否快速充值？",
            [](CTipDialog::EventType event) {
              if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
            },
            kDialogZOrder, kDialogTouchOrder, 0);
      }
      return;
    }
    if (m_details && m_details->showCost == 1) {
      // The shown cost is taken from the local amount at once, and the event tells listeners about
      // it. A cost that is not shown is not deducted here.
      user->setGold(user->getGold() - cost);
      net->DispatchUserCoinChangedEvent();
    }
  }
  // Paired with unlockGold in the prize's callback and in OnClosedAction.
  user->lockGold();
  m_phase = SpeedingUp;
  m_state = Spinning;
  if (m_pGlow) m_pGlow->setVisible(false);
  m_phaseTime = 0;
  // One turn in 3 s is 120 degrees a second, which the factor 2 doubles. updateRotateOnStart sets
  // its own factor from the next frame on.
  startSpin(engine::RepeatForever::create(engine::RotateBy::create(3, 360)), 2);
  ShowItemLight();
  // The last result is cleared before the request goes out, so the waiting phase cannot stop on an
  // old prize.
  m_resultReceived = false;
  m_result.reset();
  trelon::MSG_LOBBY_ROULETTE_TURN_REQUEST request;
  net->SendToLobby(request);
}

void CLottery::OnRouletteTurnReply(const trelon::MSG_LOBBY_ROULETTE_TURN_REPLY& reply) {
  const int32_t result = reply.result.GetSigned();
  if (result < 0) {
    // Waiting out the 10 s would tell the player the server never answered.
    engine::log("CLottery: turn refused, result %08x", static_cast<uint32_t>(result));
    if (m_state == Spinning) {
      popupOnParent(
          Kestov::string_format2_t("抽奖失败, ERRORCODE=%08x", static_cast<uint32_t>(result)).c_str());
      OnClosedAction();
    }
    return;
  }
  // A reply without a prize sets no result, so the spin goes on until the waiting phase times out.
  if (reply.prize->goods.size() == 0 || !m_details) return;
  // This is already the type of the next turn; the badge and gifts show it once the pointer has
  // stopped.
  m_turnType = reply.nextTurnType;
  const trelon::TGD_GOODS_ITEM& won = reply.prize->goods[0];
  const auto& wheel = m_details->wheelPrizes->goods;
  size_t target = 0;
  // The reply names the prize, not a slot, so the slot is found by type and amount. Of two equal
  // slots the first is taken.
  while (target < wheel.size() && !(wheel[target].type == won.type && wheel[target].amount == won.amount))
    ++target;
  if (target == wheel.size()) {
    engine::log("CLottery: the prize (type %d, amount %d) is on no slot of the wheel", won.type.Get(),
                won.amount.Get());
    return;
  }
  // The wheel has slots 0 to 11, and a match beyond them was never drawn.
  if (target > 11) return;
  m_targetSlot = static_cast<int>(target);
  m_resultReceived = true;
  m_result.reset(new trelon::MSG_LOBBY_ROULETTE_TURN_REPLY(reply));
}

void CLottery::update(float dt) {
  if (m_state != Spinning) return;
  switch (m_phase) {
    case SpeedingUp:
      updateRotateOnStart(dt);
      break;
    case WaitingForResult:
      updateRotateOnWaitting(dt);
      if (m_state != Spinning) return;  // closed on the time-out
      break;
    case SlowingDown:
      updateRotateOnStoping(dt);
      break;
    default:
      break;
  }
  // Runs after the phase step, so the lit slot is worked out with this frame's speed.
  setLitSlotFromPointer();
}

void CLottery::updateRotateOnStart(float dt) {
  m_phaseTime += dt;
  // The factor grows with the square of the time: 1 at the start, 2.5 after 0.5 s and the limit of
  // 7 after 1 s, which ends this phase.
  const float speed = std::min(7.0f, 1 + 6 * m_phaseTime * m_phaseTime);
  if (m_spinAction) m_spinAction->setSpeed(speed);
  if (speed >= 7) {
    m_phase = WaitingForResult;
    m_phaseTime = 0;
  }
}

void CLottery::updateRotateOnWaitting(float dt) {
  m_phaseTime += dt;
  if (m_resultReceived) {
    // The pointer turns at full speed for at least 1 s, then until the target slot is lit. Slowing
    // down thus starts from a known place on the wheel.
    if (m_phaseTime >= 1 && m_litSlot == m_targetSlot) {
      m_phase = SlowingDown;
      m_phaseTime = 0;
      // The endless rotation must end before its angle is read and the last turn is started.
      m_pPointer->stopAllActions();
      const float angle = FinalTurnDegrees(m_pPointer->getRotation(), m_targetSlot);
      // The callback is part of the sequence, so it comes when the rotation is complete, however
      // the speed changes on the way.
      startSpin(engine::Sequence::create(engine::RotateBy::create(3, angle),
                                         engine::CallFunc::create([this] { OnRotateAniFinished(); })),
                7);
    }
    return;
  }
  // The ten seconds count from full speed, not from the click.
  if (m_phaseTime >= 10) {
    popupOnParent("请求超时，请重试！！");
    OnClosedAction();
  }
}

void CLottery::updateRotateOnStoping(float dt) {
  m_phaseTime += dt;
  // The factor falls fast at first: 7 at the start and 3.5 after 0.33 s. The formula would reach 0
  // at 1.32 s, so the floor of 0.3 keeps the last turn moving to its end.
  if (m_spinAction) m_spinAction->setSpeed(std::max(0.3f, 7 - 7 * std::sqrt(m_phaseTime / 1.32f)));
}

// Adds a lead to the angle, wraps it and divides by the 30 degrees of a slot. At 62 degrees, a
// speed of 7 gives 92 / 30 = slot 3, and a speed of 1 gives 67 / 30 = slot 2.
int CLottery::LitSlotFor(float rotation, float speed) {
  // Fast, the eye sees the pointer ahead of where it is.
  int lit = ((static_cast<int>(rotation) + (speed > 3 ? 30 : 5)) % 360) / 30;
  // The remainder of a negative angle is negative: -40 at low speed gives -35 / 30 = -1, which
  // becomes slot 11.
  if (lit < 0) lit += 12;
  return lit;
}

float CLottery::FinalTurnDegrees(float rotation, int target) {
  // Turns the pointer from where it is to the middle of the target slot. For slot 3 at 65 degrees
  // this is 90 + 360 - 65 = 385, which ends at 450, the same direction as 90. The dropped fraction
  // of the angle shifts the end by less than a degree.
  return static_cast<float>((target * 30 + 360) - static_cast<int>(rotation) % 360);
}

void CLottery::setLitSlotFromPointer() {
  const int lit = LitSlotFor(m_pPointer->getRotation(), m_spinAction ? m_spinAction->getSpeed() : 0);
  // Acts on a change of slot, so the flash and sound come once per slot and not once per frame.
  if (lit != m_litSlot) {
    m_litSlot = lit;
    ShowItemLight();
  }
}

void CLottery::ShowItemLight() {
  engine::Sprite* light = (m_litSlot >= 0 && m_litSlot < 12) ? m_highlights[m_litSlot] : nullptr;
  if (light) {
    // Ends a fade still running from the last pass, which would otherwise change the opacity at
    // the same time.
    light->stopAllActions();
    light->setOpacity(255);
    // The fade takes 1 s divided by the speed: about 0.14 s at 7, and half a second at the minimum
    // of 2.
    const float speed = m_spinAction ? std::max(2.0f, m_spinAction->getSpeed()) : 2.0f;
    light->runAction(engine::Speed::create(
        engine::Sequence::create(engine::EaseOut::create(engine::FadeTo::create(1.0f, 50), 2),
                                 engine::FadeTo::create(0, 0)),
        speed));
  }
  IGameEngine::shareGameEngine()->PlaySndEffect("GameSound/lotteryEff.mp3");
}

void CLottery::OnRotateAniFinished() {
  // Any of the three ready states lets OnGoClick start a turn; whether it costs gold is decided
  // there by m_turnType.
  m_state = FreeReady;
  m_phase = Stopped;
  if (m_pGlow) m_pGlow->setVisible(true);
  updateGoReq(m_turnType);
  updateRightGift(m_turnType);
  if (!m_result) return;
  CLotteryPrize* prize = CLotteryPrize::create(*m_result->prize);
  if (!prize) return;
  // Gold stays locked until this callback runs. It captures nothing, so it does not depend on the
  // panel.
  prize->setCallback([] {
    IUser::shareLocalUser()->unlockGold();
    INetManage::shareNetMgr()->DispatchUserCoinChangedEvent();
  });
  addChild(prize, 100);
}

void CLottery::OnCloseClick() {
  // A spin has to finish first, and m_closing keeps a second click from starting the animation
  // again.
  if (m_state == Spinning || m_closing) return;
  m_closing = true;
  m_pContent->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.3f, Point(Win().width / 2 - 200, Win().height / 2)),
                            engine::ScaleTo::create(0.3f, 0)),
      engine::CallFunc::create([this] { OnClosedAction(); })));
}

void CLottery::OnClosedAction() {
  // The callback or the removal may release the last other reference, so this one keeps the panel
  // alive to the end of the method.
  engine::RefPtr<CLottery> keep(this);
  // Leaving Spinning is what tells update that the panel was closed in the waiting phase.
  m_state = NoDetails;
  IUser::shareLocalUser()->unlockGold();
  INetManage::shareNetMgr()->DispatchUserCoinChangedEvent();
  if (m_closeCallback) m_closeCallback();
  removeFromParentAndCleanup(true);
}
