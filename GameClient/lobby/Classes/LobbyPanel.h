// What the lobby's panels share.
//
// CLobbyDialog: a small modal dialog: a window-sized dimmed layer (black at
// 150) that takes every touch, registered with the back-key registry, with a
// content layer holding every visible piece. Closing shrinks the content to a
// tenth over 0.3 s while its centre moves to the dialog's close point; then
// the closed callback runs (once) and the dialog removes itself. A second close
// request while closing is ignored.
//
// CLobbyFullPanel: a full-screen panel that slides in and out (AniLayerT) with
// the common frame: background, title light, title and back button. The back
// key and the back button close it once it is open and not already closing.
#pragma once

#include <functional>

#include "UI/util/AniLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

class CButton;

class CLobbyDialog : public KeyBackLayerT<engine::LayerColor> {
 public:
  using ClosedCallback = std::function<void()>;

  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onBackKeyClicked() override { DoClose(); }

  void SetClosedCallback(const ClosedCallback& callback) { m_closedCallback = callback; }
  void OnCloseClick() { DoClose(); }
  void DoClose();
  bool IsClosing() const { return m_bClosing; }
  engine::Layer* GetContentLayer() const { return m_pContent; }

 protected:
  // Where the content's centre goes while the dialog closes.
  virtual engine::Point ClosePoint() const = 0;
  void OnClosedAction();
  // The close button "common/closeBtn.png" at (W / 2 + 380, H / 2 + 260).
  CButton* AddCloseButton();

  engine::Layer* m_pContent = nullptr;
  bool m_bClosing = false;
  ClosedCallback m_closedCallback;
};

class CLobbyFullPanel : public KeyBackLayerT<AniLayerT<engine::LayerColor>> {
 public:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch*, engine::Event*) override {}
  void onBackKeyClicked() override { OnCloseClick(); }
  void OnCloseClick();

 protected:
  // The frame into the content layer: "vip/bk.jpg", the title light, the
  // title picture and the back button "vip/back.png".
  bool initFrame(const char* title);
};

// A picture scaled by s at a point of the parent; null (nothing added) when it
// cannot be loaded.
engine::Sprite* AddPicture(engine::Node* parent, const char* file, const engine::Point& position, float scale,
                           int zOrder = 0);
// A label of the font "arial".
engine::LabelTTF* AddText(engine::Node* parent, const std::string& text, float size,
                          const engine::Point& anchor, const engine::Point& position,
                          const engine::Color3B& colour);
// A button with press style 2 calling the handler on a click.
CButton* AddButton(engine::Node* parent, const char* file, const engine::Point& position, float scale,
                   const std::function<void()>& onClick, int zOrder = 0);
// The light of a VIP button: fades out over 1 s and in over 1 s forever.
void AddVipButtonLight(engine::Node* button, const char* file);
float LobbyScale();
float LobbyScaleW();
engine::Size LobbyWinSize();
