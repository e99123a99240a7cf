// Where a mahjong table puts things, as plain functions of the window.
//
// Positions are table pixels, origin bottom left. W, H: the window; s: the
// screen scale (shorter side / 768); w: the width scale (longer side / 1024).
// Views: 0 the local seat at the bottom, 1 right, 2 top, 3 left.
//
// Discard rows hold 10, 8 and 6 tiles; every row also steps one tile along,
// so each row starts one tile further in than the one before and the three
// rows form a centred block. Discards past the 24th go on in rows of six.
#pragma once

#include <string>
#include <vector>

namespace MJCore {

struct Point {
  float x = 0, y = 0;
};
inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

struct Screen {
  float W = 1024, H = 768, s = 1, w = 1;
};

// What a rule set changes in the seat layout.
struct SeatLayoutParams {
  Point seat0HeadBK{107, 181};  // unscaled; multiplied by s
  float seat1MeldStep = 95;     // unscaled; multiplied by s
  float seat3MeldStep = 95;     // unscaled; multiplied by s
  float sideReadyDown = 250;    // ready marks of views 1 and 3 below the top, times s
  Point handShift[4];           // added to the first hand slot, times s
  // Discards past the 24th all lie on the first spot of a fourth row,
  // instead of going on in rows of six.
  bool pileOverflow = false;
  // Two seats face each other: view 1 is laid out as the top seat (view 2).
  bool facing = false;
  float seat2MeldStep = 113;  // unscaled; multiplied by s
  // The top seat's head background from (W/2, H), times s or, with
  // topHeadUnscaled, as it stands.
  Point topHeadBK{287, -90};
  bool topHeadUnscaled = false;
};

// Row of discard i; the column is written to `column`.
int GetPushCardLine(int index, int& column, bool pileOverflow = false);

class SeatLayout {
 public:
  SeatLayout(const Screen& screen, int view, const SeatLayoutParams& params = {});

  // The view laid out (a facing seat 1 is laid out as view 2).
  int view() const { return view_; }
  Point GetReadyPos() const;
  Point GetHeadBKPos() const;
  Point GetHandCardPos() const;
  Point GetOPCardDis() const;
  Point GetHandCardDis(bool apart) const;
  Point GetPushCardPos(int index) const;
  Point GetPushCardSignPos() const;
  int GetCardDepth(int index) const;

  struct Slot {
    Point pos;
    int z = 0;
  };
  // Melds then hand tiles from GetHandCardPos; with 3k+2 tiles and `apart`
  // the last tile (the drawn one) stands off by the extra gap.
  void LayoutHand(int meldCount, int tileCount, bool apart, std::vector<Slot>& melds,
                  std::vector<Slot>& tiles) const;

 private:
  Screen sc_;
  int view_;
  SeatLayoutParams params_;
};

// The flower counter beside a head background, from the background's top-left
// corner, not scaled: the flower icon, and the multiply sign the count follows.
Point HuaIconOffset(int view);
Point HuaMultiplyOffset(int view);

// ---- the table background ----

// Chair of view position i for direction d (the local chair): (i + d) mod 4, 0..3.
int CalcChairId(int i, int d);
// The countdown text: whole seconds left, two digits.
std::string CountdownText(float remaining);

// ---- the operation bar ----

enum BarButton { kBarPass, kBarHu, kBarTing, kBarXiao, kBarGang, kBarPeng, kBarChi };
struct BarSlot {
  BarButton button;
  float x;
};
// Buttons by exact operation value, right to left from winW - 100 at y 200:
// the second stands 150 left of pass, each later one 170 further; a bar
// drawn at scale k places and steps by k times these.
std::vector<BarSlot> BarButtons(const std::vector<int>& ops, float winW, float k = 1);
const char* BarButtonImage(BarButton button);  // with one "%s" for the style
const char* ButtonStyleWord(int style);        // 0 Light, 1 Dark, 2 Hollow, else Light
const int kBarY = 200;

// The chooser of several variants: (243n + 30) x 170, entries 243 apart.
struct ChooserGeometry {
  float width, height;
  Point anchorPos;  // anchor (0.5, 0): over the pressed button, inside the window
};
ChooserGeometry Chooser(int entries, Point buttonPos, float winW);
inline Point ChooserEntryPos(int i) { return {65.f + 243.f * i, 85.f}; }

// ---- the ting panel ----

struct HuPanelGeometry {
  float frameWidth, innerWidth, viewWidth, viewX, contentWidth;
  bool arrows;
};
HuPanelGeometry HuPanel(int tiles);
// The scroll offsets the arrows move to, never past the first or last tile.
float HuPanelScrollLeft(float offsetX, const HuPanelGeometry& g);
float HuPanelScrollRight(float offsetX, const HuPanelGeometry& g);

}  // namespace MJCore
