// The quick-phrase dialog of a table: a scrolling list of canned phrases from
// which a seated player sends one to the table.
//
// Tapping a phrase sends the table's phrase request (id and text) and closes
// the dialog; the phrase shows only when the server's notification comes back.
// A drag of more than 30 pixels up or down scrolls the list instead of sending
// (the item under the finger lets go); a phrase scrolled out of the list's
// view cannot be tapped. The dialog claims every touch while shown; a touch
// that ends outside it, or the back key, closes it. The table opens it at
// touch priority -1000 and z-order 1000.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

struct Phrase {
  int id = 0;
  std::string text;
};

// One phrase of the list: 550 x 60, highlighted while pressed. Its touch
// delegate does not swallow, so that the scroll view sees the drag too.
class CPhraseItem : public engine::LayerColor {
 public:
  using ClickCallback = std::function<void(const Phrase&)>;

  static CPhraseItem* create(const Phrase& phrase);

  using engine::LayerColor::init;
  virtual bool init(const Phrase& phrase);

  void registerWithTouchDispatcher() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  void SetClickCallback(const ClickCallback& callback) { m_callback = callback; }
  // The view the item is scrolled in: a touch outside it is not the item's.
  void SetClipView(engine::ScrollView* view) { m_pClipView = view; }
  const Phrase& GetPhrase() const { return m_phrase; }
  bool IsPressed() const { return m_bPressed; }

 private:
  void setHighlighted(bool on);

  Phrase m_phrase;
  bool m_bPressed = false;
  ClickCallback m_callback;
  engine::ScrollView* m_pClipView = nullptr;  // an ancestor: outlives the item's touches
};

class CPhraseChatDlg : public KeyBackLayerT<CBaseLayer> {
 public:
  // With the eight built-in phrases.
  static CPhraseChatDlg* create();
  static CPhraseChatDlg* create(const std::vector<Phrase>& phrases);
  static const std::vector<Phrase>& BuiltInPhrases();

  using CBaseLayer::init;
  virtual bool init(const std::vector<Phrase>& phrases);

  // Sends the phrase to the table and closes the dialog.
  void SendPhrase(const Phrase& phrase);

  void setTouchPriority(int priority) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::ScrollView* GetScrollView() const { return m_pScrollView; }
  const std::vector<CPhraseItem*>& GetItems() const { return m_items; }

 private:
  engine::Size m_size{650, 450};
  std::vector<Phrase> m_phrases;
  engine::ScrollView* m_pScrollView = nullptr;
  std::vector<CPhraseItem*> m_items;  // children of the scroll view's container
};
