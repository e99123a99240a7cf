/*
 * Shows two items, relief gold and the membership offer, and keeps them current by throwing the
 * pieces away and building them again. init() builds once and then registers its listeners; the
 * tip flag and coin events, and a successful relief reply, all end in updateData(). The figures
 * are read from the local user on each build and again on a click, so the dialog stores none of
 * them itself. A click either sends the relief request or offers a recharge, and the outcome comes
 * back through OnJiujiReply().
 */
#include "ZhushouLayer.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/IDataStorage.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "util/ClientEvents.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

constexpr uint32_t kRoleService = 1013;

// Only OK leads to the payment; with another answer nothing is done here.
void OfferRecharge(engine::Node* parent, const std::string& text) {
  CTipDialog::popupWithOKCancel(
      parent, text.c_str(),
      [](CTipDialog::EventType event) {
        if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
      },
      0, 0, 400);
}

}  // namespace

// The callbacks registered in init() capture this and are tied to m_weakHost, so the tie is cut
// when the dialog goes.
CZhushouLayer::~CZhushouLayer() { m_weakHost.Unlink(); }

bool CZhushouLayer::init() {
  if (!CLobbyDialog::init()) return false;
  Build();
  INetManage* net = INetManage::shareNetMgr();
  gameengine::ListenTyped<trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY>(
      *net, &m_weakHost, [this](trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY& reply) { OnJiujiReply(reply); });
  // The event's arguments are ignored, because updateData() reads the current figures from the
  // local user. One callback can therefore serve both events.
  const auto rebuild = [this](int32_t, int32_t, int64_t, int64_t) { updateData(); };
  net->AddListener(Kestov::CLIENT_EVENT_TIPFLAGS_CHANGED, rebuild, &m_weakHost, 0);
  net->AddListener(Kestov::CLIENT_EVENT_COINS_CHANGED, rebuild, &m_weakHost, 0);
  return true;
}

void CZhushouLayer::updateData() {
  // The pieces are rebuilt inside the same content layer: it carries the
  // closing animation, whose end removes the dialog.
  m_pContent->removeAllChildrenWithCleanup(true);
  // The old button went with the other children. Build() sets the pointer again only if the item's
  // background loads, so without this line GetJiujiButton() could return a freed button.
  m_pJiujiBtn = nullptr;
  Build();
}

void CZhushouLayer::Build() {
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  const float cx = win.width / 2;
  AddPicture(m_pContent, "UserInfo/bk.png", Point(cx, win.height / 2), s);
  AddPicture(m_pContent, "zhushou/title.png", Point(cx, win.height / 2 + 220 * s), s);
  // The item is scaled as a whole, which is why the positions and font sizes inside createJiuji()
  // and createVip() are plain numbers without s. An item whose background is missing is left out
  // and the rest is still built.
  if (engine::Node* jiuji = createJiuji()) {
    jiuji->setScale(s);
    jiuji->setPosition(Point(cx, win.height / 2 + 110 * s));
    m_pContent->addChild(jiuji);
  }
  if (engine::Node* vip = createVip()) {
    vip->setScale(s);
    vip->setPosition(Point(cx, win.height / 2 - 20 * s));
    m_pContent->addChild(vip);
  }
  AddCloseButton();
}

// Returns the item without a parent, for Build() to place, and sets m_pJiujiBtn on the way.
engine::Node* CZhushouLayer::createJiuji() {
  engine::Sprite* item = engine::Sprite::create("zhushou/item_bg.png");
  if (!item) return nullptr;
  IUser* user = IUser::shareLocalUser();
  uint8_t most = 0;
  uint8_t left = 0;
  int32_t amount = 0;
  int32_t vipAmount = 0;
  user->getSuccourInfo(most, left, amount, vipAmount);
  const int32_t limit = IDataStorage::shareDataStorage()->getJiuJiLimit();
  if (engine::Sprite* icon = AddPicture(item, "zhushou/item_jiuji.png", Point(0, 0), 1)) {
    icon->setAnchorPoint(Point(0, 0));
  }
  AddText(item, string_format2_t("金币少于%d可领取", limit), 22, Point(0, 1), Point(225, 97),
          engine::Color3B(219, 110, 255));
  std::string text = string_format2_t("每次可领%d金币，会员领%d金币\r\n", amount, vipAmount);
  text += left != 0 ? string_format2_t("今天还可领取%d次", left) : std::string("今天已经领完啦！");
  AddText(item, text, 20, Point(0, 1), Point(114, 60), engine::Color3B(255, 255, 255));
  m_pJiujiBtn = CButtonWithRedSign::create("zhushou/jiuji_btn.png");
  m_pJiujiBtn->m_nPressStyle = 2;
  m_pJiujiBtn->setPosition(Point(530, 55));
  m_pJiujiBtn->SetSignPos(Point(145, 65));
  m_pJiujiBtn->SetSignScale(0.8f);
  // The sign needs both the claimable flag and gold strictly below the limit, the same comparison
  // OnJiujiClick() makes. With a limit of 3000, gold of 2999 can show it and gold of 3000 cannot.
  m_pJiujiBtn->EnableRedSign(user->getTipFlags().reliefClaimable && user->getGold() < limit);
  m_pJiujiBtn->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnJiujiClick(); });
  item->addChild(m_pJiujiBtn);
  return item;
}

engine::Node* CZhushouLayer::createVip() {
  engine::Sprite* item = engine::Sprite::create("zhushou/item_bg.png");
  if (!item) return nullptr;
  IUser* user = IUser::shareLocalUser();
  const bool vip = user->IsVip();
  if (engine::Sprite* icon = AddPicture(item, "zhushou/item_vip.png", Point(0, 0), 1)) {
    icon->setAnchorPoint(Point(0, 0));
  }
  const std::string text = vip ? string_format2_t("每充值1元即可享受1天会员特权!\n您的会员将在%s到期",
                                                  user->getVipExpireText().c_str())
                               : std::string("每充值1元即可享受1天会员特权！");
  AddText(item, text, 20, Point(0, 1), Point(114, 60), engine::Color3B(255, 255, 255));
  CButton* button = AddButton(item, vip ? "common/renewVip.png" : "common/buyVip.png", Point(530, 55), 1,
                              [this] { OnVipClick(); });
  AddVipButtonLight(button, vip ? "common/renewVip_light.png" : "common/buyVip_light.png");
  return item;
}

// Reads the figures afresh instead of relying on those drawn at the last build. Sending changes
// nothing on the screen; the item is redrawn when the reply or one of the events arrives.
void CZhushouLayer::OnJiujiClick() {
  IUser* user = IUser::shareLocalUser();
  uint8_t most = 0;
  uint8_t left = 0;
  int32_t amount = 0;
  int32_t vipAmount = 0;
  user->getSuccourInfo(most, left, amount, vipAmount);
  const int32_t gold = user->getGold();
  const int32_t limit = IDataStorage::shareDataStorage()->getJiuJiLimit();
  if (left > 0 && gold < limit) {
    trelon::MSG_ROLE_RELIEF_RECEIVE_REQUEST request;
    INetManage::shareNetMgr()->Send(kRoleService, request);
    return;
  }
  // No claims left is tested first, so a player who also has too much gold is told about the
  // claims. In the other branch claims remain, so the gold must have been at or above the limit.
  if (left == 0) {
    OfferRecharge(this, "很遗憾！您已经没有领取救济次数了，是否快速充值？");
  } else {
    OfferRecharge(this, string_format2_t("%d金币以上无法领取救济金，您是否需要快速充值？", limit));
  }
}

void CZhushouLayer::OnVipClick() { IAgent::sharedAgent()->GoPayVip(); }

// A negative result leaves the dialog as it is. The figures are not taken from the reply: the
// rebuild reads the local user, which must already hold the new ones.
void CZhushouLayer::OnJiujiReply(const trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY& reply) {
  if (reply.result.GetSigned() < 0) return;
  updateData();
}

// The offsets are not multiplied by the lobby scale: a window of 1280 by 720 gives (1030, 670).
engine::Point CZhushouLayer::ClosePoint() const {
  const engine::Size win = LobbyWinSize();
  return Point(win.width - 250, win.height - 50);
}
