/*
 * Draws single prizes as sprites and shows a won list on a sheet that closes itself. Filling an
 * item replaces what an earlier fill added, so the same item can be given new goods. The richer
 * items leave the picture and the big-prize badge to the base and add their own text and marks.
 * The sheet runs timed actions on its prizes and on their common group, then calls its callback
 * and leaves its parent.
 */
#include "component/lottery/LotteryItem.h"

#include "GameEngine/IGameEngine.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace lottery {

// Whole-number division drops the rest: 25000 gold reads 2万 and a coupon amount of 250 reads 2个.
// Gold of 9999 is still written in full.
std::string SlotText(const trelon::TGD_GOODS_ITEM& goods) {
  const int amount = goods.amount;
  switch (goods.type) {
    case trelon::GOODS_RED_PACKET:
      return string_format2_t("%d个", amount);
    case trelon::GOODS_VIP_DAYS:
      return string_format2_t("%d天", amount);
    case trelon::GOODS_GOLD:
      return amount > 9999 ? string_format2_t("%d万", amount / 10000) : string_format2_t("%d", amount);
    case trelon::GOODS_COUPON:
      return string_format2_t("%d个", amount / 100);
    default:
      return string_format2_t("%d", amount);
  }
}

std::string AmountText(const trelon::TGD_GOODS_ITEM& goods, const char* vipWord) {
  const int amount = goods.amount;
  switch (goods.type) {
    case trelon::GOODS_RED_PACKET:
      return string_format2_t("%d个", amount);
    case trelon::GOODS_VIP_DAYS:
      return string_format2_t("%d%s", amount, vipWord);
    case trelon::GOODS_COUPON:
      return string_format2_t("%d个", amount / 100);
    case trelon::GOODS_GOLD:
      return amount < 10000 ? string_format2_t("%d金币", amount)
                            : string_format2_t("%d万金币", amount / 10000);
    default:
      return string_format2_t("%d", amount);
  }
}

}  // namespace lottery

namespace {

engine::Sprite* Frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

}  // namespace

bool CLotteryItem::init() { return engine::Sprite::init(); }

// The members do not own the sprites, so they are set to null once removal may have freed them; a
// second call then does nothing.
void CLotteryItem::clearPicture() {
  if (m_pPicture) m_pPicture->removeFromParentAndCleanup(true);
  if (m_pBadge) m_pBadge->removeFromParentAndCleanup(true);
  m_pPicture = nullptr;
  m_pBadge = nullptr;
}

void CLotteryItem::setData(const trelon::TGD_GOODS_ITEM& goods) {
  clearPicture();
  m_pPicture = engine::Sprite::create(string_format2_t("common/prize/prize%d.png", goods.picture.Get()));
  if (m_pPicture) addChild(m_pPicture);
  if (goods.bigPrize) {
    m_pBadge = Frame("lottery_bigprize.png");
    if (m_pBadge) addChild(m_pBadge, 1);
  }
}

CDaySp* CDaySp::create(int32_t day) {
  using Init = bool (CDaySp::*)(int32_t);
  return engine::createWith<CDaySp>(static_cast<Init>(&CDaySp::init), day);
}

bool CDaySp::init(int32_t day) {
  if (!engine::Sprite::init()) return false;
  // A negative day becomes 0 because the atlas starts at '0' and the minus sign comes before it in
  // the character table.
  engine::LabelAtlas* number = engine::LabelAtlas::create(string_format2_t("%d", day < 0 ? 0 : day),
                                                          "lobby/lottery/lottery_num.png", 21, 26, '0');
  number->setAnchorPoint(Point(0, 0.5f));
  addChild(number);
  float width = number->getContentSize().width;
  float height = number->getContentSize().height;
  if (engine::Sprite* word = Frame("lottery_day.png")) {
    word->setAnchorPoint(Point(0, 0.5f));
    word->setPosition(Point(width, 0));
    addChild(word);
    width += word->getContentSize().width;
    if (word->getContentSize().height > height) height = word->getContentSize().height;
  }
  // The middle line can be set only now, when the taller of number and word is known. The content
  // size lets a caller centre the whole by its anchor, as CLotteryItemEx does.
  for (engine::Node* child : getChildren()) child->setPositionY(height / 2);
  setContentSize(engine::Size(width, height));
  return true;
}

void CLotteryItemEx::clearMarks() {
  for (engine::Node* node : std::initializer_list<engine::Node*>{m_pAmount, m_pDay, m_pCanTake, m_pTaken}) {
    if (node) node->removeFromParentAndCleanup(true);
  }
  m_pAmount = nullptr;
  m_pDay = nullptr;
  m_pCanTake = nullptr;
  m_pTaken = nullptr;
}

// Draw order stacks the parts: the can-take mark at -1 lies behind, then the picture at 0, the
// badge at 1, the texts at 2 and the taken mark at 3. canTake() and taken() read the mark
// pointers, so clearing them first ties both answers to the latest call.
void CLotteryItemEx::setData(const trelon::TGD_GOODS_ITEM& goods, bool canTake, bool taken) {
  clearMarks();
  if (canTake) {
    m_pCanTake = Frame("lottery_can_pick.png");
    if (m_pCanTake) addChild(m_pCanTake, -1);
  }
  CLotteryItem::setData(goods);
  m_pAmount = engine::LabelTTF::create(lottery::AmountText(goods, "天会员"), "arial", 24);
  m_pAmount->setPosition(Point(0, -50));
  addChild(m_pAmount, 2);
  m_pDay = CDaySp::create(goods.day);
  m_pDay->setAnchorPoint(Point(0.5f, 0.5f));
  m_pDay->setPosition(Point(0, 50));
  addChild(m_pDay, 2);
  if (taken) {
    m_pTaken = Frame("lottery_have_picked.png");
    if (m_pTaken) addChild(m_pTaken, 3);
  }
}

void CLotteryItemWithText::setData(const trelon::TGD_GOODS_ITEM& goods) {
  CLotteryItem::setData(goods);
  if (m_pAmount) m_pAmount->removeFromParentAndCleanup(true);
  m_pAmount = engine::LabelTTF::create(lottery::AmountText(goods, "天"), "arial", 24);
  m_pAmount->setColor(engine::Color3B::BLACK);
  m_pAmount->setPosition(Point(0, -70));
  addChild(m_pAmount, 2);
}

CLotteryPrize* CLotteryPrize::create(const trelon::TGD_GOODS_LIST& won) {
  using Init = bool (CLotteryPrize::*)(const trelon::TGD_GOODS_LIST&);
  return engine::createWith<CLotteryPrize>(static_cast<Init>(&CLotteryPrize::init), won);
}

bool CLotteryPrize::init(const trelon::TGD_GOODS_LIST& won) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150), win.width, win.height)) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchPriority(-1000);
  const Point centre(win.width / 2, win.height / 2);
  engine::Node* group = engine::Node::create();
  // Opacity has to cascade through the group and through each item, or the final fade would miss
  // the pictures and texts.
  group->setCascadeOpacityEnabled(true);
  addChild(group);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "lobby/lottery/award/zhuanpanAnimation.csb");
  if (engine::Armature* armature = engine::Armature::create("zhuanpanAnimation")) {
    armature->setPosition(centre);
    armature->getAnimation()->play("Animation3", -1, -1, 0);
    group->addChild(armature);
  }
  const float n = static_cast<float>(won.goods.size());
  for (size_t k = 0; k < won.goods.size(); ++k) {
    CLotteryItemWithText* item = CLotteryItemWithText::create();
    item->setData(won.goods[k]);
    item->setCascadeOpacityEnabled(true);
    // Neighbours stand 250 apart around the centre: two prizes land at -125 and +125 from it,
    // three at -250, 0 and +250.
    item->setPosition(Point(centre.x - 125 * (n - 1) + 250 * static_cast<float>(k), centre.y));
    item->setScale(0);
    group->addChild(item, 1);
    // Grow for 0.7 s, hold for 1.3 s, then shrink towards the top left corner for 0.5 s: the move
    // starts at 2.0 s, just as the group begins its 0.5 s fade.
    item->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.7f, 2)), engine::DelayTime::create(1.3f),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.5f),
                              engine::MoveTo::create(0.5f, Point(50, win.height - 50)))));
  }
  IGameEngine::shareGameEngine()->PlaySndEffect("GameSound/lotteryPrizeEff.mp3");
  // An empty list still gets here, so the sheet closes after 2.5 s even with nothing to show.
  group->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f),
                                            engine::CallFunc::create([this] { onCloseEvent(); })));
  return true;
}

void CLotteryPrize::onCloseEvent() {
  // The callback or the removal may drop the last reference, so this one keeps the layer alive
  // until the method returns.
  engine::RefPtr<CLotteryPrize> keep(this);
  if (m_callback) m_callback();
  removeFromParentAndCleanup(true);
}
