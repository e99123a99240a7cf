// The Chinese chess table's panels other than the side views: the start menu,
// the endgame list, the background with its title, the rule card, the help
// panel, the request dialogs, the colour-choice and push-button bars and the
// end panel. Each reports what the user chose through a callback with an event
// number and decides nothing: the table (ChessGame.h) acts and removes it.
//
// The layout-based panels (start menu, list, background, rule card, dialogs,
// end panel) look their children up by name; a layout without one of them
// loads but that child does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/UILayout.h"

class CButton;

namespace CCHESS {

class CChessGame;

using PanelEvent = std::function<void(int)>;

// Start menu: 0 the endgame list, 1 take up a hosted endgame, 2 a regular
// game, 3 leave. Takes every touch.
class CChessGameStart : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CChessGameStart)
  bool init() override;
  void SetGameStart(const PanelEvent& callback) { m_callback = callback; }
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  engine::ui::Widget* GetLayout() const { return m_layout; }
  void Press(int event);

 private:
  engine::ui::Widget* m_layout = nullptr;
  PanelEvent m_callback;
};

// The endgame list: 76 cells of two endgames each (1..151); choosing one calls
// the table's InitGaming with its board index. Event 0 is back.
class CChessCrack : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
 public:
  static CChessCrack* create(CChessGame* table);
  bool initWithTable(CChessGame* table);
  void SetCarck(const PanelEvent& callback);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

  static constexpr unsigned kCellCount = 76;
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView*) override { return kCellCount; }
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView* view) override;
  // The button's action: starts the endgame of the tag while a cell is marked.
  void GoGame(int tag);
  bool IsCellMarked() const { return m_marked; }
  engine::TableView* GetTableView() const { return m_tableView; }

 private:
  CChessGame* m_table = nullptr;
  engine::ui::Widget* m_layout = nullptr;
  engine::TableView* m_tableView = nullptr;
  PanelEvent m_callback;
  bool m_marked = false;
  int m_pendingTag = -1;
};

// Background, board picture and title; event 0 is back.
class CChessBK : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CChessBK)
  bool init() override;
  void SetBkBack(const PanelEvent& callback) { m_callback = callback; }
  void SetTitleWords(const std::string& text);
  std::string GetTitleWords() const;
  void Press(int event);

 private:
  engine::ui::Widget* m_layout = nullptr;
  PanelEvent m_callback;
};

// The rule card shown when a game starts; event 0 is sure.
class CChessTop : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CChessTop)
  ~CChessTop() override;
  bool init() override;
  void SetRule(const PanelEvent& callback);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  void Press(int event);

 private:
  engine::ui::Widget* m_layout = nullptr;
  PanelEvent m_callback;
};

// The help panel; the close button and the back key remove it.
class CChessRulePanel : public KeyBackLayerT<CBaseLayer> {
 public:
  // Null without a title or a text.
  static CChessRulePanel* create(const char* title, const char* text);
  using CBaseLayer::init;
  bool initWithText(const char* title, const char* text);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  engine::ScrollView* GetScrollView() const { return m_scroll; }
  CButton* GetCloseButton() const { return m_close; }

 private:
  engine::ScrollView* m_scroll = nullptr;
  CButton* m_close = nullptr;
};

// Dialogs: kinds 0, 1, 2 confirm give up, draw, take back (events 0 cancel,
// 1 sure); 3, 4, 5 answer a request (2 refuse, 3 agree); 6 a notice (4 back).
class CChessRequire : public engine::Layer {
 public:
  enum Event { kCancel = 0, kSure = 1, kRefuse = 2, kAgree = 3, kBack = 4 };
  ENGINE_CREATE_FUNC(CChessRequire)
  ~CChessRequire() override;
  bool init() override;
  void SetRequire(const PanelEvent& callback, int kind, const std::string& text);
  void SetTimerRefuse(const std::string& text);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  int GetKind() const { return m_kind; }
  std::string GetText() const;
  std::string GetTimerRefuse() const;
  void Press(int event);

 private:
  engine::ui::Widget* m_layout = nullptr;
  PanelEvent m_callback;
  int m_kind = -1;
};

// A bar of three widget-set buttons at (W/2, 220 fy).
class CChessButtonBar : public engine::Layer {
 public:
  void SetCallBack(const PanelEvent& callback) { m_callback = callback; }
  CButton* GetButton(int index) const { return index >= 0 && index < 3 ? m_buttons[index] : nullptr; }
  void Click(int index);

 protected:
  bool initBar(const char* const images[3], float scale);

 private:
  CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  PanelEvent m_callback;
};

// Colour choice: 0 change table, 1 red, 2 black.
class CChessCallBtn : public CChessButtonBar {
 public:
  static CChessCallBtn* Create();
};

// Give up 0, draw 1, take back 2.
class CChessPushBtn : public CChessButtonBar {
 public:
  static CChessPushBtn* Create();
  void SetBtnEnabled(int index, bool enabled);
  bool IsBtnEnabled(int index) const;
};

// What the end panel shows.
struct ChessEndData {
  std::string names[2];
  int results[2] = {0, 0};
  int boardIndex = 0;
  float delay = 1.5f;
};

// The end panel: 0 continue, 1 back, 2 change table, 4 continue the endgame.
class CChessGameEnd : public engine::LayerColor {
 public:
  ENGINE_CREATE_FUNC(CChessGameEnd)
  bool init() override;
  void SetGameEnd(const ChessEndData& data, const PanelEvent& callback);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  engine::ui::Widget* GetLayout() const { return m_layout; }
  void Press(const std::string& button);
  // What "againBtn" reports: 0 for the regular game, 4 for an endgame.
  int GetAgainEvent() const { return m_againEvent; }

 private:
  engine::ui::Widget* m_layout = nullptr;
  PanelEvent m_callback;
  int m_againEvent = 0;
};

// Layout helpers the panels share.
engine::ui::Widget* LoadLayout(engine::Node* parent, const char* path, int order);
engine::ui::Widget* LayoutChild(engine::ui::Widget* layout, const char* name);
// Whether a child of that name is shown.
bool LayoutChildShown(engine::ui::Widget* layout, const char* name);
std::string LayoutText(engine::ui::Widget* layout, const char* name);

}  // namespace CCHESS
