/*
 * Builds the settings dialog as a scrolling list of rows, each with a text and mostly a button or
 * a switch. init reads the current mute states into the switches, and a later flip writes the
 * opposite of the switch state straight back to the engine, so the dialog keeps no copy of its
 * own. The web rows build their address through WebPage, which depends on a host shared by the
 * whole process. Rows must all be added before RecalcPos, and RecalcPos must run before the scroll
 * view is positioned.
 */
#include "SettingLayer.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "UI/Button.h"
#include "UI/SwitchButton.h"
#include "protocol/trelon_messages.h"
#include "util/StringFormat.h"

using engine::Point;

namespace {

// One host for the process, created on first use, so it can be set before a dialog exists. It
// stays empty until SetWebHost is called.
std::string& WebHostSetting() {
  static std::string host;
  return host;
}

}  // namespace

void CSettingLayer::SetWebHost(const std::string& host) { WebHostSetting() = host; }

// Falls back to the agent's update address when no host was set. A host without a scheme gets the
// http one, and trailing slashes are dropped because the path formats begin with one: "abc/" loses
// its slash before "/Api/..." is appended. pathFormat must hold one %d, which takes the
// application id.
std::string CSettingLayer::WebPage(const char* pathFormat) {
  IAgent* agent = IAgent::sharedAgent();
  std::string host = WebHostSetting();
  if (host.empty()) host = agent->GetUpdateAddr();
  if (host.find("://") == std::string::npos) host = "http://" + host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + Kestov::string_format2_t(pathFormat, agent->GetAppId());
}

bool CSettingLayer::init() {
  if (!CLobbyDialog::init()) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  AddPicture(m_pContent, "UserInfo/bk.png", Point(win.width / 2, win.height / 2), s);
  AddPicture(m_pContent, "setting/title.png", Point(win.width / 2, win.height / 2 + 220 * s), s);
  AddCloseButton();

  m_pList = engine::Layer::create();
  m_pList->setAnchorPoint(Point(0, 0));
  m_pList->setScale(s);
  IAgent* agent = IAgent::sharedAgent();
  IGameEngine* services = IGameEngine::shareGameEngine();
  // Rows are stacked upwards, so this first one ends up at the bottom and the music switch, added
  // last, at the top.
  AddRow(Kestov::string_format2_t("当前版本：%s", agent->GetVersion()).c_str());
  AddButton(AddRow("切换账号"), "setting/btn_logoff.png", Point(525, 28), 1,
            [this] { OnSwitchAccountClick(); });
  AddButton(AddRow("关于"), "setting/btn_next.png", Point(525, 28), 1, [this] { OnAboutClick(); });
  AddButton(AddRow("常见问题"), "setting/btn_next.png", Point(525, 28), 1, [this] { OnHelpClick(); });
  AddSwitch(AddRow("语聊"), !services->IsVoiceChatMute(), menu_selector(CSettingLayer::OnVoiceChatClick));
  AddSwitch(AddRow("音效"), !services->IsSndEffectMute(), menu_selector(CSettingLayer::OnSndEffectClick));
  AddSwitch(AddRow("音乐"), !services->IsBGMusicMute(), menu_selector(CSettingLayer::OnBGMusicClick));
  RecalcPos();

  m_pScroll = engine::ScrollView::create(engine::Size(1024 * s, 420 * s), m_pList);
  m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_pScroll->setBounceable(true);
  m_pScroll->setTouchEnabled(true);
  m_pScroll->setPosition(Point(win.width / 2 - 310 * s, 140 * s));
  m_pContent->addChild(m_pScroll);
  // The lowest offset brings the top of the list into view; without it the dialog would open on
  // the version row. It depends on the content size set by RecalcPos.
  m_pScroll->setContentOffset(m_pScroll->minContainerOffset());
  return true;
}

engine::Node* CSettingLayer::AddRow(const char* text) {
  engine::Sprite* row = engine::Sprite::create("setting/item_bg.png");
  // Without its picture the row still exists as an empty sprite, so callers can attach a button to
  // the result unchecked.
  if (!row) row = engine::Sprite::create();
  row->setAnchorPoint(Point(0, 0));
  AddText(row, text, 30, Point(0, 0.5f), Point(20, 28), engine::Color3B(255, 255, 255));
  m_pList->addChild(row);
  m_rows.push_back(row);
  return row;
}

CSwitchButton* CSettingLayer::AddSwitch(engine::Node* row, bool on, engine::SEL_MenuHandler handler) {
  CSwitchButton* button =
      CSwitchButton::create("setting/btn_bg.png", "setting/btn_on.png", "setting/btn_off.png");
  if (!button) return nullptr;
  button->setAnchorPoint(Point(0, 0.5f));
  button->setPosition(Point(450, 28));
  // The state is set before the handler is attached, so showing the stored setting cannot write it
  // back.
  button->setOnOff(on, false);
  button->setOnChangedEvent(this, handler);
  row->addChild(button);
  return button;
}

// Places rows from the bottom with a gap of 10 below, between and above them. With rows 60 high
// they sit at 10, 80, 150 and so on, and seven rows give a list height of 500.
void CSettingLayer::RecalcPos() {
  float y = 10;
  for (engine::Node* row : m_rows) {
    row->setPosition(Point(0, y));
    y += row->getContentSize().height + 10;
  }
  m_pList->setContentSize(engine::Size(1024, y));
}

// The sender must be a CSwitchButton, as the cast is unchecked. Switch on means not muted, hence
// the negation here and in the two handlers below.
void CSettingLayer::OnBGMusicClick(engine::Ref* sender) {
  IGameEngine::shareGameEngine()->SetBGMusicMute(!static_cast<CSwitchButton*>(sender)->isSwitchOn());
}

void CSettingLayer::OnSndEffectClick(engine::Ref* sender) {
  IGameEngine::shareGameEngine()->SetSndEffectMute(!static_cast<CSwitchButton*>(sender)->isSwitchOn());
}

void CSettingLayer::OnVoiceChatClick(engine::Ref* sender) {
  IGameEngine::shareGameEngine()->SetVoiceChatMute(!static_cast<CSwitchButton*>(sender)->isSwitchOn());
}

void CSettingLayer::OnHelpClick() {
  IAgent::sharedAgent()->OnOpenURL(WebPage("/Api/Web/help.html?appCode=%d").c_str());
}

void CSettingLayer::OnAboutClick() {
  IAgent::sharedAgent()->OnOpenURL(WebPage("/Api/Web/about.html?appCode=%d").c_str());
}

// The logout goes to the lobby in either case. Without platform login the dialog then stays open;
// otherwise the stored login is reset before the new one starts. Removal comes last because it may
// destroy this object.
void CSettingLayer::OnSwitchAccountClick() {
  trelon::MSG_LOBBY_LOGOUT_REQUEST logout;
  INetManage::shareNetMgr()->SendToLobby(logout);
  IAgent* agent = IAgent::sharedAgent();
  if (!agent->IsSupportPlatformLogin()) return;
  agent->ResetLogin();
  agent->GoLogin();
  removeFromParentAndCleanup(true);
}

engine::Point CSettingLayer::ClosePoint() const {
  const engine::Size win = LobbyWinSize();
  return Point(win.width - 150, win.height - 50);
}
