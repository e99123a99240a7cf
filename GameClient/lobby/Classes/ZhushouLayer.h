// CZhushouLayer: the assistant dialog: relief gold (claimable while the gold is
// below the configured limit and claims are left today) and the VIP offer. It
// rebuilds itself from the local user whenever the relief figures, the tip
// flags or the gold change; a rebuild during the closing animation leaves that
// animation running, so the dialog is still removed and its closed callback
// called once.
#pragma once

#include "LobbyPanel.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CButtonWithRedSign;

class CZhushouLayer : public CLobbyDialog {
 public:
  ENGINE_CREATE_FUNC(CZhushouLayer)
  ~CZhushouLayer() override;
  bool init() override;

  // Rebuilds every visible piece from the current figures.
  void updateData();
  void OnJiujiClick();
  void OnVipClick();

  CButtonWithRedSign* GetJiujiButton() const { return m_pJiujiBtn; }

 protected:
  engine::Point ClosePoint() const override;

 private:
  void Build();
  engine::Node* createJiuji();
  engine::Node* createVip();
  void OnJiujiReply(const trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY& reply);

  Kestov::WeakHost m_weakHost;
  CButtonWithRedSign* m_pJiujiBtn = nullptr;
};
