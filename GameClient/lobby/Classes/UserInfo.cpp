/*
 * Shows the local user's profile and sends edits of the name and sex to the role service. The sex
 * is changed locally at once and then sent, while a name is only sent and the local user is left
 * alone here. Name editing starts with a tap on the field and ends with a newline or a tap
 * elsewhere, both of which detach the keyboard and go through SendUserNameChanged. Payment and
 * avatar changes are handed to the agent.
 */
#include "UserInfo.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "util/ClientEvents.h"
#include "util/StringFormat.h"
#include "util/Utf8.h"

using engine::Point;

namespace {

// Both role requests in this dialog, name and sex, are addressed to this service.
constexpr uint32_t kRoleService = 1013;
const engine::Color3B kPale(255, 252, 220);

}  // namespace

// ---- CUserNameLabelTTF ----

CUserNameLabelTTF* CUserNameLabelTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                               const std::string& fontName, float fontSize) {
  using Init = bool (CUserNameLabelTTF::*)(const std::string&, const std::string&, float);
  // The cast fixes which initWithPlaceHolder overload is passed on, as its address alone would be
  // ambiguous if there are several.
  return engine::createWith<CUserNameLabelTTF>(static_cast<Init>(&CUserNameLabelTTF::initWithPlaceHolder),
                                               placeholder, fontName, fontSize);
}

// The base class inserts first, then the whole text is cut to kWidth rather than just the new
// piece, so the limit also holds when text arrives in several parts. The string is set again only
// if the cut changed it.
void CUserNameLabelTTF::insertText(const char* text, size_t len) {
  engine::TextFieldTTF::insertText(text, len);
  const std::string cut = Kestov::utf8_to_limited_printable_chars(getString(), kWidth);
  if (cut != getString()) setString(cut);
}

// ---- CUserInfo ----

CUserInfo::~CUserInfo() { m_weakHost.Unlink(); }

bool CUserInfo::init() {
  if (!CLobbyDialog::init()) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  const float cx = win.width / 2;
  const float cy = win.height / 2;
  IUser* user = IUser::shareLocalUser();
  AddPicture(m_pContent, "UserInfo/bk.png", Point(cx, cy), s);
  AddPicture(m_pContent, "UserInfo/bk2.png", Point(cx, cy), s);

  m_pNameField = CUserNameLabelTTF::textFieldWithPlaceHolder("", "arial", 30 * s);
  m_pNameField->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  m_pNameField->setAnchorPoint(Point(0, 0.5f));
  m_pNameField->setPosition(Point(cx + 14 * s, cy + 83 * s));
  m_pNameField->setString(user->getName());
  // As the delegate, this dialog gets to see the newline that ends the editing.
  m_pNameField->setDelegate(this);
  m_pContent->addChild(m_pNameField);

  // Creates the two sex buttons for the first time; later calls replace them.
  UpdateSex();

  m_pGold = CHeadGold::create();
  m_pGold->SetShowWan(false);
  m_pGold->SetAlign(0);
  m_pGold->SetBkVisible(false);
  m_pGold->setScale(s);
  m_pGold->setPosition(Point(cx + 16 * s, cy - 50 * s));
  m_pGold->SetNum(user->getGold(), true);
  m_pContent->addChild(m_pGold);
  AddButton(m_pContent, "UserInfo/buyBtn.png", Point(cx + 280 * s, cy - 50 * s), s, [this] { OnPayClick(); });

  // Membership decides the layout. A member sees the expiry text with the renew button to its
  // right, at +230; for others the text is empty and the buy button moves left to +78, into the
  // free space.
  const bool vip = user->IsVip();
  AddText(m_pContent, vip ? user->getVipExpireText() : std::string(), 26 * s, Point(0, 0.5f),
          Point(cx, cy - 139 * s), kPale);
  CButton* vipButton = AddButton(m_pContent, vip ? "common/renewVip.png" : "common/buyVip.png",
                                 vip ? Point(cx + 230 * s, cy - 139 * s) : Point(cx + 78 * s, cy - 139 * s),
                                 s, [this] { OnVipPayClick(); });
  AddVipButtonLight(vipButton, vip ? "common/renewVip_light.png" : "common/buyVip_light.png");

  if (CAsynUserHead* avatar = CAsynUserHead::create(user->getFaceAddr(), user->getFaceLocalAddr())) {
    avatar->setPosition(Point(cx - 203 * s, cy + 19 * s));
    m_pContent->addChild(avatar);
  }
  // The frame sits at the avatar's position and is added after it, so it takes the tap for
  // changing the head. It is there even if the avatar could not be created.
  CButton* frame = AddButton(m_pContent, "UserInfo/head_bg.png", Point(cx - 203 * s, cy + 19 * s), s,
                             [this] { OnHeadClick(); });
  frame->m_nPressStyle = 0;
  // The cast gives the format's %d the int it expects, whatever the type of the id.
  engine::LabelTTF* number =
      AddText(m_pContent, Kestov::string_format2_t("编号:%d", static_cast<int>(user->getId())), 26 * s,
              Point(0.5f, 0.5f), Point(cx - 203 * s, cy - 92 * s), kPale);
  number->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  AddCloseButton();

  INetManage* net = INetManage::shareNetMgr();
  const auto refresh = [this](int32_t, int32_t, int64_t, int64_t) { UpdateSex(); };
  for (int32_t event : {Kestov::CLIENT_EVENT_BASEINFO_CHANGED, Kestov::CLIENT_EVENT_COINS_CHANGED,
                        Kestov::CLIENT_EVENT_VIP_CHANGED}) {
    // The callback captures this, so the listeners are tied to m_weakHost, which the destructor
    // unlinks.
    net->AddListener(event, refresh, &m_weakHost, 0);
  }
  return true;
}

// A button's picture is chosen when it is created, so both are removed and built anew from the
// user's current sex. For a male user the left button gets check.png and the right one check2.png,
// otherwise the reverse.
void CUserInfo::UpdateSex() {
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  if (m_pMale) m_pMale->removeFromParentAndCleanup(true);
  if (m_pFemale) m_pFemale->removeFromParentAndCleanup(true);
  const bool male = IUser::shareLocalUser()->IsMale();
  m_pMale = AddButton(m_pContent, male ? "UserInfo/check.png" : "UserInfo/check2.png",
                      Point(win.width / 2 + 25 * s, win.height / 2 + 10 * s), s, [this] { OnMaleClick(); });
  m_pFemale =
      AddButton(m_pContent, male ? "UserInfo/check2.png" : "UserInfo/check.png",
                Point(win.width / 2 + 141 * s, win.height / 2 + 10 * s), s, [this] { OnFemaleClick(); });
}

void CUserInfo::SendSexChanged(trelon::UserSex sex) {
  IUser* user = IUser::shareLocalUser();
  const trelon::UserSex current = user->IsMale() ? trelon::USER_SEX_MALE : trelon::USER_SEX_FEMALE;
  // Choosing the sex already set sends nothing.
  if (sex == current) return;
  // The local user must change before UpdateSex below, which reads the sex from there; otherwise
  // the old choice would be drawn again. The reply of the server is not awaited.
  user->setSex(sex);
  trelon::MSG_ROLE_CHANGE_SEX_REQUEST request;
  request.sex = sex;
  INetManage::shareNetMgr()->Send(kRoleService, request);
  UpdateSex();
}

void CUserInfo::SendUserNameChanged() {
  const char* current = IUser::shareLocalUser()->getName();
  const std::string typed = m_pNameField->getString();
  // An empty name is not sent; the field goes back to the current one.
  if (typed.empty()) {
    m_pNameField->setString(current);
    return;
  }
  // Compares the text, not the pointer, so opening and leaving the field without a change sends no
  // request.
  if (typed == current) return;
  trelon::MSG_ROLE_CHANGE_NAME_REQUEST request;
  request.nickName = typed;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

// Only a newline arriving on its own ends the editing. Returning true keeps it out of the name,
// while false lets the field insert the text as usual.
bool CUserInfo::onTextFieldInsertText(engine::TextFieldTTF*, const char* text, size_t len) {
  if (len == 1 && text[0] == '\n') {
    m_pNameField->detachWithIME();
    SendUserNameChanged();
    return true;
  }
  return false;
}

void CUserInfo::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  // The tap area around the name, larger than the text so that a short name is easy to hit. At a
  // scale of 1 it runs from 10 to 310 right of the centre and from 58 to 113 above it; the label
  // starts at (14, 83).
  const engine::Rect field(win.width / 2 + 10 * s, win.height / 2 + 58 * s, 300 * s, 55 * s);
  if (field.containsPoint(touch->getLocation())) {
    m_pNameField->attachWithIME();
    return;
  }
  // A tap elsewhere submits the name only while the field is being edited, so further taps do not
  // send it again.
  if (m_pNameField->isAttachedWithIME()) {
    m_pNameField->detachWithIME();
    SendUserNameChanged();
  }
}

void CUserInfo::OnHeadClick() { IAgent::sharedAgent()->GoChangeHead(); }

void CUserInfo::OnPayClick() { IAgent::sharedAgent()->GoPay(); }

void CUserInfo::OnVipPayClick() {
  // The VIP payment starts only after OK, unlike OnPayClick, which goes to the agent directly. The
  // handler captures nothing, so it does not depend on this dialog still existing.
  CTipDialog::popupWithOKCancel(
      this, "每充值1元即可享受1天会员特权！\n是否快速充值？",
      [](CTipDialog::EventType event) {
        if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPayVip();
      },
      0, 0, 400);
}

engine::Point CUserInfo::ClosePoint() const { return Point(50, LobbyWinSize().height - 50); }
