// The local player's button rows of NiuNiu and TRSX: the bid row (rob the banker
// with 0..4), the bet row (5..25) and the type row (the declarations of a hand; in
// NiuNiu also the hint and the running sum of the picked cards).
//
// A row reports a click as an event carrying the button index to the one callback
// its owner set; the owner turns the index into a request. The layouts live here
// once; each game names its rows and events on top:
//
//   class CNiuNiuCallBtn : public nnfamily::CRowT<nnfamily::CBidRow, nnfamily::CRowEventT<CNiuNiuCallBtn>>
//   {...};
//
// Bid row: qiang0..qiang4 at x = -330, -165, 0, 165, 330 of a row standing at
// (W/2, 225 s), scale s; OnQiangPass .. OnQiang4 report 0..4.
// Bet row: chip5..chip25 at the same x of a row at (W/2, 220 s); OnChip5 .. OnChip25
// report 0..4.
// Type row: OnWuNiuClick 0, OnYouNiuClick 1, OnZhadanClick 3, OnWuhuaniuClick 4,
// OnWuxiaoniuClick 5, OnTipClick the row's tip code. The NiuNiu variant stays at the
// origin with its pieces in window coordinates; the TRSX variant has two buttons only.
#pragma once

#include <string>
#include <vector>

#include "UI/Button.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace nnfamily {

// A row's click. Each game's rows have their own event class (Tag is the row), so a
// receiver can tell them apart by class.
template <class Tag>
class CRowEventT : public engine::Event {
 public:
  explicit CRowEventT(int index) : m_nIndex(index) {}
  int m_nIndex;
};

// The buttons of a row; a click is passed on by Fire.
class CBankerRow : public engine::Layer {
 public:
  const std::vector<CButton*>& GetButtons() const { return m_buttons; }

 protected:
  virtual void Fire(int index) = 0;
  // A button of one picture, press style 2, clicking on event 2, added to the row.
  CButton* AddButton(const std::string& image, const engine::Point& at, engine::SEL_MenuHandler handler,
                     float scale);
  // Stands the row at `origin` with scale s; its children are placed around (0, 0).
  void StandAt(const engine::Point& origin, float scale);

  std::vector<CButton*> m_buttons;
};

class CBidRow : public CBankerRow {
 public:
  void OnQiangPass(engine::Ref*) { Fire(0); }
  void OnQiang1(engine::Ref*) { Fire(1); }
  void OnQiang2(engine::Ref*) { Fire(2); }
  void OnQiang3(engine::Ref*) { Fire(3); }
  void OnQiang4(engine::Ref*) { Fire(4); }

 protected:
  // folder: "game/niuniu/btn/" or "game/tierensanxiang/btn/".
  bool initRow(const std::string& folder);
};

class CBetRow : public CBankerRow {
 public:
  void OnChip5(engine::Ref*) { Fire(0); }
  void OnChip10(engine::Ref*) { Fire(1); }
  void OnChip15(engine::Ref*) { Fire(2); }
  void OnChip20(engine::Ref*) { Fire(3); }
  void OnChip25(engine::Ref*) { Fire(4); }

 protected:
  bool initRow(const std::string& folder);
};

class CTypeRow : public CBankerRow {
 public:
  void OnWuNiuClick(engine::Ref*) { Fire(0); }
  void OnYouNiuClick(engine::Ref*) { Fire(1); }
  void OnZhadanClick(engine::Ref*) { Fire(3); }
  void OnWuhuaniuClick(engine::Ref*) { Fire(4); }
  void OnWuxiaoniuClick(engine::Ref*) { Fire(5); }
  void OnTipClick(engine::Ref*) { Fire(m_nTipCode); }

  // Shows the marks of the picked cards: the first, the second, then with a third the
  // third and the sum of all. Only the NiuNiu variant has the labels.
  void UpdateMark(const std::vector<int>& marks);

  int GetTipCode() const { return m_nTipCode; }
  // The four mark labels (null in the TRSX variant).
  engine::LabelTTF* GetMarkLabel(int i) const { return (i >= 0 && i < 4) ? m_pMarks[i] : nullptr; }

 protected:
  // NiuNiu: background, hint button, the declaration button chosen by the hand type
  // (13 five-small, 12 five-flower, 11 bomb, else niu) with its tip code, no niu, and
  // the four labels.
  bool initNiuNiuRow(int type);
  // TRSX: the type is not used; tip code 2; "meiniu" reports 1 and "youniu" 0 (the
  // pictures and the handlers are crossed, as the game's artwork expects).
  bool initTieRenRow(int type);

  engine::LabelTTF* m_pMarks[4] = {nullptr, nullptr, nullptr, nullptr};
  int m_nTipCode = 2;
};

// The owner's callback on top of a layout. Event must be constructible from the index.
template <class Layout, class Event>
class CRowT : public Layout {
 public:
  typedef void (engine::Ref::*Callback)(Event* event);

  template <class T>
  void SetCallBack(T* target, void (T::*callback)(Event*)) {
    m_pTarget = target;
    m_pCallback = static_cast<Callback>(callback);
  }
  void SetCallBack(engine::Ref* target, Callback callback) {
    m_pTarget = target;
    m_pCallback = callback;
  }

 protected:
  void Fire(int index) override {
    Event event(index);
    if (m_pTarget && m_pCallback) (m_pTarget->*m_pCallback)(&event);
  }

 private:
  engine::Ref* m_pTarget = nullptr;  // not owned: the owner holds the row
  Callback m_pCallback = nullptr;
};

}  // namespace nnfamily
