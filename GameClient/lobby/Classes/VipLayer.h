// CVipLayer: the VIP panel: the member's state, the VIP payment and the six
// member privileges. Built once; it does not follow VIP changes while open.
#pragma once

#include "LobbyPanel.h"

class CVipLayer : public CLobbyFullPanel {
 public:
  struct Privilege {
    const char* name;
    const char* icon;
  };
  static const Privilege kPrivileges[6];

  ENGINE_CREATE_FUNC(CVipLayer)
  bool init() override;
  void OnPayClick();

  engine::LabelTTF* GetStatusLabel() const { return m_pStatus; }
  CButton* GetPayButton() const { return m_pPay; }

 private:
  engine::LabelTTF* m_pStatus = nullptr;
  CButton* m_pPay = nullptr;
};
