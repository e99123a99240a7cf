// CUserInfo: the profile dialog: avatar (changed through the host), nickname
// editing, sex choice, gold with a recharge button, VIP state with the VIP
// payment, and the player's number. A new nickname and a new sex are sent to
// the role service without waiting for an answer.
//
// CUserNameLabelTTF: the nickname field; every insertion cuts the whole text to
// a display width of 12 (a multi-byte character counts 2).
#pragma once

#include <string>

#include "LobbyPanel.h"
#include "engine/TextField.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CHeadGold;

class CUserNameLabelTTF : public engine::TextFieldTTF {
 public:
  static constexpr int kWidth = 12;
  static CUserNameLabelTTF* textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize);
  void insertText(const char* text, size_t len) override;
};

class CUserInfo : public CLobbyDialog, public engine::TextFieldDelegate {
 public:
  ENGINE_CREATE_FUNC(CUserInfo)
  ~CUserInfo() override;
  bool init() override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  void OnHeadClick();
  void OnMaleClick() { SendSexChanged(trelon::USER_SEX_MALE); }
  void OnFemaleClick() { SendSexChanged(trelon::USER_SEX_FEMALE); }
  void OnPayClick();
  void OnVipPayClick();
  void SendUserNameChanged();
  void SendSexChanged(trelon::UserSex sex);
  void UpdateSex();

  bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t len) override;

  CUserNameLabelTTF* GetNameField() const { return m_pNameField; }
  CButton* GetMaleButton() const { return m_pMale; }
  CButton* GetFemaleButton() const { return m_pFemale; }

 protected:
  engine::Point ClosePoint() const override;

 private:
  Kestov::WeakHost m_weakHost;
  CUserNameLabelTTF* m_pNameField = nullptr;
  CButton* m_pMale = nullptr;
  CButton* m_pFemale = nullptr;
  CHeadGold* m_pGold = nullptr;
};
