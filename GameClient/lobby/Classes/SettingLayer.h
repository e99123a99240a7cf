// CSettingLayer: the lobby's settings dialog. From the top: switches for
// background music, sound effects and voice chat (stored at once), the help
// and about web pages, account switching and the client version.
#pragma once

#include <string>
#include <vector>

#include "LobbyPanel.h"

class CSwitchButton;

class CSettingLayer : public CLobbyDialog {
 public:
  ENGINE_CREATE_FUNC(CSettingLayer)
  bool init() override;

  void OnBGMusicClick(engine::Ref* sender);
  void OnSndEffectClick(engine::Ref* sender);
  void OnVoiceChatClick(engine::Ref* sender);
  void OnHelpClick();
  void OnAboutClick();
  void OnSwitchAccountClick();

  // The web page of a path on the platform's web host, with the application id.
  static std::string WebPage(const char* pathFormat);
  // The platform's web host (by default the agent's update host).
  static void SetWebHost(const std::string& host);

  const std::vector<engine::Node*>& GetRows() const { return m_rows; }
  engine::ScrollView* GetScrollView() const { return m_pScroll; }

 protected:
  engine::Point ClosePoint() const override;

 private:
  engine::Node* AddRow(const char* text);
  CSwitchButton* AddSwitch(engine::Node* row, bool on, engine::SEL_MenuHandler handler);
  void RecalcPos();

  engine::Layer* m_pList = nullptr;
  engine::ScrollView* m_pScroll = nullptr;
  std::vector<engine::Node*> m_rows;
};
