/*
 * Fills a full-size panel in init() from a single reading of the local user's membership: the
 * status sentence, the pay button's picture and its light all follow that one flag. Below the
 * status come the privileges, laid out as a grid from the table of names and icons. The pay button
 * passes straight on to the agent, which runs the payment.
 */
#include "VipLayer.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/IUser.h"
#include "UI/Button.h"
#include "util/StringFormat.h"

using engine::Point;

const CVipLayer::Privilege CVipLayer::kPrivileges[6] = {
    {"炫耀会员图标", "vip/VIP_ICON1.png"}, {"游戏帮助", "vip/VIP_ICON2.png"},
    {"尊贵红名", "vip/VIP_ICON3.png"},     {"救济金翻倍", "vip/VIP_ICON4.png"},
    {"会员签到奖励", "vip/VIP_ICON5.png"}, {"麻将查听", "vip/VIP_ICON6.png"}};

// A false return comes before anything is placed, so m_pStatus and m_pPay are then still null.
bool CVipLayer::init() {
  if (!initFrame("vip/vip_title.png")) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  const float cx = win.width / 2;
  const float cy = win.height / 2;
  engine::Layer* content = m_pContentLayer;
  AddPicture(content, "vip/vip_state_bg.png", Point(cx + 165 * s, cy + 190 * s), s);
  AddPicture(content, "vip/icon_bg_light.png", Point(cx + 185 * s, cy - 110 * s), s);
  AddPicture(content, "vip/icon_bg.png", Point(cx + 185 * s, cy - 110 * s), s);
  AddPicture(content, "vip/icon_bg.png", Point(cx + 185 * s, cy - 355 * s), s);

  IUser* user = IUser::shareLocalUser();
  const bool vip = user->IsVip();
  const std::string status =
      vip ? Kestov::string_format2_t("您的会员将在%s到期。\n每充值1元即可享受1天会员特权！",
                                     user->getVipExpireText().c_str())
          : std::string("好可惜您还不是会员，不能享受以下特权！\n每充值1元即可享受1天会员特权！");
  m_pStatus = AddText(content, status, 26 * s, Point(0, 0.5f), Point(cx - 150 * s, cy + 190 * s),
                      engine::Color3B(223, 215, 175));
  m_pPay = AddButton(content, vip ? "common/renewVip.png" : "common/buyVip.png",
                     Point(cx + 410 * s, cy + 190 * s), s, [this] { OnPayClick(); });
  AddVipButtonLight(m_pPay, vip ? "common/renewVip_light.png" : "common/buyVip_light.png");

  for (int i = 0; i < 6; ++i) {
    // i % 3 picks the column and i / 3 the row. For i = 4 both are 1, which gives (cx + 181 * s,
    // cy - 222 * s).
    const Point at(cx - 34 * s + 215 * s * (i % 3), cy + 20 * s - 242 * s * (i / 3));
    AddPicture(content, "vip/vipicon_bk.png", at, s);
    AddPicture(content, kPrivileges[i].icon, at + Point(0, 10 * s), s);
    engine::LabelTTF* name = AddText(content, kPrivileges[i].name, 20 * s, Point(0.5f, 0.5f),
                                     at - Point(0, 60 * s), engine::Color3B(255, 255, 255));
    name->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  }
  // Anchor (1, 0) puts the picture's lower right corner on the point, so it stands on the panel's
  // lower edge and reaches left from cx - 140 * s.
  if (engine::Sprite* girl = AddPicture(content, "vip/girl.png", Point(cx - 140 * s, 0), s)) {
    girl->setAnchorPoint(Point(1, 0));
  }
  return true;
}

void CVipLayer::OnPayClick() { IAgent::sharedAgent()->GoPayVip(); }
