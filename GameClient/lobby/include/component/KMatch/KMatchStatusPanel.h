// CKMatchStatusPanel: the small in-table panel of a running knock-out match, with
// the match name and, once a stage has begun, the player's rank.
//
// Use (the table base):
//   CKMatchStatusPanel* panel = CKMatchStatusPanel::create(nullptr);  // default picture
//   panel->setPosition(...);
//   panel->setCallback([table] { /* open CKMatchRulePanel */ });
//   table->addChild(panel);
// It listens to MSG_KMATCH_NOTIFY_RULES and MSG_KMATCH_NOTIFY_STAGE_BEGIN itself
// from construction to destruction. It draws nothing and claims no touch until the
// first rules notification; a tap on its picture calls the callback.
#pragma once

#include <functional>
#include <string>

#include "GameEngine/Catalogue.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

class CKMatchStatusPanel : public engine::Layer {
 public:
  static constexpr const char* kDefaultImage = "game/common/TableMatch/MatchBg.png";

  // image: the background picture, or null for the default.
  static CKMatchStatusPanel* create(const char* image);
  CKMatchStatusPanel();
  ~CKMatchStatusPanel() override;

  virtual bool init(const char* image);
  void setCallback(const std::function<void()>& callback) { m_callback = callback; }

  void OnKMatchNotifyRules(const trelon::MSG_KMATCH_NOTIFY_RULES& rules);
  void OnKMatchNotifyStateBegin(const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& stage);
  void OnPumpRulePanel();

  // The text cut to display width 16, followed by ".." when it was cut.
  static std::string GetShortName(const std::string& text);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* getBackground() const { return m_pBg; }
  engine::LabelTTF* getNameLabel() const { return m_pName; }
  const std::string& getMatchName() const { return m_matchName; }

 private:
  using engine::Layer::init;
  bool isInsideBackground(engine::Touch* touch) const;

  std::string m_image = kDefaultImage;
  std::string m_matchName;
  engine::Sprite* m_pBg = nullptr;
  engine::LabelTTF* m_pName = nullptr;
  std::function<void()> m_callback;
  Kestov::WeakHost m_weakHost;
};
