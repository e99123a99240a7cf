/*
 * Covers the window with a half-dark sheet, plays an animation picked by the reward's type and
 * shows a text over it. init does all of this in one pass and ends by starting the timer that
 * removes the pop-up. Gold gets a sound and falling coins, coupons an armature animation, and
 * other types the text alone. Animations are added at order 1 and the text at order 2, so coins
 * fall behind the words.
 */
#include "component/rewardeffect/PrizeCoin.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/ServiceClock.h"
#include "UI/Animate/AnimatePacker.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

constexpr int kCoins = 80;

}  // namespace

CPrizeCoin* CPrizeCoin::create(int type, int amount, const char* text) {
  using Init = bool (CPrizeCoin::*)(int, int, const char*);
  return engine::createWith<CPrizeCoin>(static_cast<Init>(&CPrizeCoin::init), type, amount, text);
}

std::string CPrizeCoin::DefaultText(int type, int amount) {
  switch (type) {
    case trelon::GOODS_GOLD:
      return string_format2_t("恭喜您获得%d金币奖励", amount);
    case trelon::GOODS_COUPON:
      // Coupon amounts are hundredths, and %g drops trailing zeros: 250 reads 2.5 and 300 reads 3.
      return string_format2_t("恭喜您获得%g个岚禾券奖励", amount / 100.0);
    case trelon::GOODS_RED_PACKET:
      return string_format2_t("恭喜您获得%d个红包奖励", amount);
    case trelon::GOODS_VIP_DAYS:
      return string_format2_t("恭喜您获得%d天会员奖励", amount);
    default:
      return "未知的奖励";
  }
}

bool CPrizeCoin::init(int type, int amount, const char* text) {
  if (type == trelon::GOODS_GOLD) IGameEngine::shareGameEngine()->PlaySndEffect("GameSound/goldEff.mp3");
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 95), win.width, win.height)) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  if (type == trelon::GOODS_GOLD) {
    createGoldAni();
  } else if (type == trelon::GOODS_COUPON) {
    createLanheTicketAni();
  }
  // A null and an empty text both fall back to the type's own; the pointer is tested before it is
  // read.
  const std::string shown = text && *text ? std::string(text) : DefaultText(type, amount);
  const Point centre(win.width / 2, win.height / 2);
  m_pText = engine::LabelTTF::create(shown, "arial", 26);
  if (engine::Sprite* tip = engine::Sprite::create("common/coinAni/coinTipBk.png")) {
    tip->setPosition(centre);
    addChild(tip, 2);
    // As a child of the tip picture the label is placed in that picture's space, so its centre is
    // half the picture's size and not the window's centre.
    m_pText->setPosition(Point(tip->getContentSize().width / 2, tip->getContentSize().height / 2));
    tip->addChild(m_pText);
  } else {
    m_pText->setPosition(centre);
    addChild(m_pText, 2);
  }
  // Long enough for the slowest coin: a delay of at most 0.799 s plus moves of 0.8, 0.5333 and 0.8
  // s ends after about 2.93 s.
  runAction(engine::Sequence::create(engine::DelayTime::create(3.2f), engine::RemoveSelf::create(true)));
  return true;
}

// Each coin gets two actions that run side by side: an endless spin and one timed path of wait,
// fall, bounce and fall away.
void CPrizeCoin::createGoldAni() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const long width = static_cast<long>(win.width);
  AnimatePacker* packer = Singleton<AnimatePacker>::getInstance();
  for (int i = 0; i < kCoins; ++i) {
    // Made without a picture; the spin animation supplies the frames. If the animation is missing,
    // that is logged and the coin still runs its path.
    engine::Sprite* coin = engine::Sprite::create();
    // The remainder picks one of seven animations, coinAni0 to coinAni6.
    const std::string name = string_format2_t("coinAni%ld", gameengine::RandomDraw() % 7);
    if (engine::Animate* spin = packer->getAnimate(name.c_str())) {
      coin->runAction(engine::RepeatForever::create(spin));
    } else {
      engine::log("CPrizeCoin: no animation %s", name.c_str());
    }
    // The width was cut to a whole number, so a window under one unit wide gives 0, and a
    // remainder by 0 must not be taken.
    const float x = width > 0 ? static_cast<float>(gameengine::RandomDraw() % width) : 0;
    // Starts 100 above the top edge, out of sight while its delay runs.
    coin->setPosition(Point(x, win.height + 100));
    addChild(coin, 1);
    // Spreads the starts in steps of a millisecond: a remainder of 250 waits 0.25 s.
    const float delay = static_cast<float>(gameengine::RandomDraw() % 800) / 1000.0f;
    // Falls to the bottom edge, rises to a third of the window's height while slowing down, then
    // speeds up until it is 100 below the edge. x stays the same, so the path is vertical.
    coin->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(0.8f, Point(x, 0)),
        engine::EaseOut::create(engine::MoveTo::create(0.5333f, Point(x, win.height / 3)), 2),
        engine::EaseIn::create(engine::MoveTo::create(0.8f, Point(x, -100)), 2)));
  }
}

void CPrizeCoin::createLanheTicketAni() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("common/coinAni/lanhequan.csb");
  engine::Armature* armature = engine::Armature::create("lanhequan");
  // Without the armature the pop-up still shows its text and removes itself on time.
  if (!armature) return;
  armature->setPosition(Point(win.width / 2, win.height / 2));
  armature->getAnimation()->play("Animation1", 0, 0, 1);
  addChild(armature, 1);
}
