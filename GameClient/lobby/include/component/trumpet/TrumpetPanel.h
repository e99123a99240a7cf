// TrumpetPanel: the broadcast banner at the top of the lobby and of every
// table. It plays the process's TrumpetQueue one entry after another.
//
// Idle, its content waits above the strip. On the first frame that finds an
// entry it slides down (1 s) and shows it: the item waits 2 s, scrolls left
// by its overflow o = max(0, item width - text width) at 100 units a second,
// is held max(1, 2 - o / 100) s, and then the next entry rises in from below
// (1 s, then 1 s still before it scrolls) or, with the queue empty, the
// banner slides up out of view (1 s), leaving the last item in place until the
// next start. Several banners share the one queue: an entry is shown by the
// banner that pops it first.
//
// A player broadcast reads name + "：" in yellow, then the text in white; a
// plain announcement is one label in (255, 240, 190); a markup announcement is
// a CHyperText. Every text is drawn at 24 x s, s being the banner's height
// over that of its left background image.
#pragma once

#include "engine/ClippingNode.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/extensions.h"

class TrumpetPanel : public engine::ClippingNode {
 public:
  static TrumpetPanel* create(const engine::Size& size);

  using engine::ClippingNode::init;
  virtual bool init(const engine::Size& size);
  void update(float dt) override;

  void start();
  void switchToNext();
  void CheckNext();
  void stop();
  // Pops the oldest entry into a new item node (empty when the queue is).
  engine::Node* createItem();

  bool IsRunning() const { return m_bRunning; }
  float GetScale() const { return m_fScale; }
  float GetTextWidth() const { return m_fTextWidth; }
  engine::Node* GetContent() const { return m_pContent; }
  engine::ClippingNode* GetTextArea() const { return m_pTextArea; }
  engine::Node* GetCurrentItem() const { return m_pItem; }

 private:
  float overflowOf(engine::Node* item) const;

  float m_fScale = 1;
  engine::Node* m_pContent = nullptr;
  engine::ClippingNode* m_pTextArea = nullptr;
  float m_fTextWidth = 0;
  engine::Node* m_pItem = nullptr;  // a child of the text area while shown
  bool m_bRunning = false;
};
