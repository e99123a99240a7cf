/*
 * Computes where a mahjong table's pieces go as plain arithmetic on the window size and scales,
 * with no drawing and no stored state beyond a SeatLayout's own parameters. A SeatLayout fixes one
 * seat's view, and its methods turn that view into positions, steps and depths. Hand layout chains
 * them: the start point, then one step per meld, then one per tile. The free functions place the
 * operation bar, its chooser and the scrolling ting panel, and depend only on their arguments.
 */
#include "MJLayout.h"

#include <algorithm>

#include "util/StringFormat.h"
#include "util/Checked.h"

namespace MJCore {

// Rows start at discards 0, 10 and 18, so 12 gives row 1, column 2. Without pileOverflow, 31 gives
// column (31 - 24) % 6 = 1 in row 3 + 7 / 6 = 4. A negative index falls back to the first spot.
int GetPushCardLine(int index, int& column, bool pileOverflow) {
  if (index < 0) {
    column = 0;
    return 0;
  }
  if (index < 10) {
    column = index;
    return 0;
  }
  if (index < 18) {
    column = index - 10;
    return 1;
  }
  if (index < 24) {
    column = index - 18;
    return 2;
  }
  if (pileOverflow) {
    column = 0;
    return 3;
  }
  column = (index - 24) % 6;
  return 3 + (index - 24) / 6;
}

// The facing swap happens once here, so every method below sees view 2 for that seat and takes the
// top seat's parameters, handShift[2] included.
SeatLayout::SeatLayout(const Screen& screen, int view, const SeatLayoutParams& params)
    : sc_(screen), view_(params.facing && view == 1 ? 2 : view), params_(params) {}

Point SeatLayout::GetReadyPos() const {
  const float W = sc_.W, H = sc_.H, s = sc_.s;
  switch (view_) {
    case 0:
      return {W / 2, H / 2 - 100 * s};
    case 1:
      return {W - 250 * s, H - params_.sideReadyDown * s};
    case 2:
      return {W / 2, H - 150 * s};
    default:
      return {250 * s, H - params_.sideReadyDown * s};
  }
}

Point SeatLayout::GetHeadBKPos() const {
  const float W = sc_.W, H = sc_.H, s = sc_.s;
  switch (view_) {
    case 0:
      return {params_.seat0HeadBK.x * s, params_.seat0HeadBK.y * s};
    case 1:
      return {W - 53 * s, H / 2 + 115 * s};
    case 2: {
      const float k = params_.topHeadUnscaled ? 1 : s;
      return {W / 2 + params_.topHeadBK.x * k, H + params_.topHeadBK.y * k};
    }
    default:
      return {53 * s, H / 2 + 115 * s};
  }
}

// The start lies at one end of the row, and the steps run from it: view 0 goes right, 1 up, 2 left
// and 3 down. The side views use w for x, so their distance from the edge follows the width scale,
// while y offsets use s.
Point SeatLayout::GetHandCardPos() const {
  const float W = sc_.W, H = sc_.H, s = sc_.s, w = sc_.w;
  const Point shift = params_.handShift[view_ >= 0 && view_ < 4 ? view_ : 0];
  Point at;
  switch (view_) {
    case 0:
      at = {W / 2 - 473 * s, 56 * s};
      break;
    case 1:
      at = {W - 149 * w, H / 2 - 129 * s};
      break;
    case 2:
      at = {W / 2 + 213 * s, H - 42 * s};
      break;
    default:
      at = {173 * w, H / 2 + 283 * s};
      break;
  }
  return {at.x + shift.x * s, at.y + shift.y * s};
}

Point SeatLayout::GetOPCardDis() const {
  const float s = sc_.s;
  switch (view_) {
    case 0:
      return {215 * s, 0};
    case 1:
      return {0, params_.seat1MeldStep * s};
    case 2:
      return {-params_.seat2MeldStep * s, 0};
    default:
      return {0, -params_.seat3MeldStep * s};
  }
}

Point SeatLayout::GetHandCardDis(bool apart) const {
  const float s = sc_.s;
  switch (view_) {
    case 0:
      return {70 * s + (apart ? 10.f : 0.f), 0};
    case 1:
      return {0, 28 * s + (apart ? 10 * s : 0.f)};
    case 2:
      return {-37 * s - (apart ? 5 * s : 0.f), 0};
    default:
      return {0, -28 * s - (apart ? 10 * s : 0.f)};
  }
}

// Adding r to c gives each row its one-tile inset. In view 0, discard 12 has r = 1 and c = 2, so
// it sits at x = W/2 - 167s + 111s and y = 177s + 45s.
Point SeatLayout::GetPushCardPos(int index) const {
  const float W = sc_.W, H = sc_.H, s = sc_.s, w = sc_.w;
  int c = 0;
  int r = GetPushCardLine(index, c, params_.pileOverflow);
  switch (view_) {
    case 0:
      return {W / 2 - 167 * s + 37 * s * (r + c), 177 * s + 45 * s * r};
    case 1:
      return {W - 275 * w - 48 * s * r, H / 2 - 112 * s + 31 * s * (r + c)};
    case 2:
      return {W / 2 + 165 * s - 37 * s * (r + c), H - 126 * s - 45 * s * r};
    default:
      return {274 * w + 48 * s * r, H / 2 + 167 * s - 31 * s * (r + c)};
  }
}

Point SeatLayout::GetPushCardSignPos() const {
  const float W = sc_.W, H = sc_.H, s = sc_.s;
  switch (view_) {
    case 0:
      return {W / 2, 200 * s};
    case 1:
      return {W - 250 * s, H / 2 + 100 * s};
    case 2:
      return {W / 2, H - 130 * s};
    default:
      return {250 * s, H / 2 + 100 * s};
  }
}

// In view 0 each row further from the player drops by 10 and each column adds 1: discard 12 gets
// 30 - 10 + 2 = 22. In view 1 depth falls as the index rises.
int SeatLayout::GetCardDepth(int index) const {
  switch (view_) {
    case 0: {
      int c = 0;
      int r = GetPushCardLine(index, c, params_.pileOverflow);
      return 30 - 10 * r + c;
    }
    case 1:
      return 100 - index;
    default:
      return 0;
  }
}

void SeatLayout::LayoutHand(int meldCount, int tileCount, bool apart, std::vector<Slot>& melds,
                            std::vector<Slot>& tiles) const {
  melds.clear();
  tiles.clear();
  Point at = GetHandCardPos();
  // Hand tiles continue from where the next meld would stand, and their depth index counts on from
  // the melds.
  for (int i = 0; i < meldCount; ++i) {
    melds.push_back({at, GetCardDepth(i)});
    at = at + GetOPCardDis();
  }
  bool gap = false;
  for (int j = 0; j < tileCount; ++j) {
    tiles.push_back({at, GetCardDepth(meldCount + j)});
    // The gap is switched on at the second-to-last tile, before stepping, so it widens only the
    // step to the last one. With 14 tiles that is j = 12.
    if (j == tileCount - 2 && tileCount % 3 == 2 && apart) gap = true;
    at = at + GetHandCardDis(gap);
  }
}

Point HuaIconOffset(int view) {
  static const Point kOffsets[4] = {{116, -123}, {-19, 66}, {-34, -26}, {71, 83}};
  return view >= 0 && view < 4 ? kOffsets[view] : Point{};
}

Point HuaMultiplyOffset(int view) {
  static const Point kOffsets[4] = {{149, -130}, {14, 59}, {-32, -54}, {104, 76}};
  return view >= 0 && view < 4 ? kOffsets[view] : Point{};
}

// C++ remainders keep the sign, so the extra + 4 brings a negative sum back into range: i = 0, d =
// -1 gives -1, then 3.
int CalcChairId(int i, int d) { return ((i + d) % 4 + 4) % 4; }

std::string CountdownText(float remaining) {
  int whole = remaining > 0 ? Kestov::ClampTo<int>(remaining) : 0;
  return Kestov::string_format2_t("%02d", whole);
}

// The order is fixed whatever the order of ops, duplicates yield one button, and an absent button
// takes no space. For ops {8, 128}, winW 1024 and k 1, pass is at 924, hu at 774 and peng at 604.
// A caller that drops a returned slot leaves its place empty.
std::vector<BarSlot> BarButtons(const std::vector<int>& ops, float winW, float k) {
  auto has = [&](std::initializer_list<int> values) {
    for (int op : ops)
      for (int v : values)
        if (op == v) return true;
    return false;
  };
  std::vector<BarSlot> slots;
  float x = winW - 100 * k;
  slots.push_back({kBarPass, x});
  struct Candidate {
    BarButton button;
    std::initializer_list<int> values;
  };
  const Candidate order[] = {{kBarHu, {128}},          {kBarTing, {256}}, {kBarXiao, {512}},
                             {kBarGang, {16, 32, 64}}, {kBarPeng, {8}},   {kBarChi, {1, 2, 4}}};
  float step = 150 * k;
  for (const Candidate& c : order) {
    if (!has(c.values)) continue;
    x -= step;
    step = 170 * k;
    slots.push_back({c.button, x});
  }
  return slots;
}

const char* BarButtonImage(BarButton button) {
  switch (button) {
    case kBarPass:
      return "game/common/mahjong/MJBtn/%s/btn_0.png";
    case kBarChi:
      return "game/common/mahjong/MJBtn/%s/btn_1.png";
    case kBarPeng:
      return "game/common/mahjong/MJBtn/%s/btn_2.png";
    case kBarHu:
      return "game/common/mahjong/MJBtn/%s/btn_3.png";
    case kBarGang:
      return "game/common/mahjong/MJBtn/%s/btn_4.png";
    case kBarTing:
      return "game/common/mahjong/MJBtn/%s/btn_5.png";
    case kBarXiao:
      return "game/common/mahjong/MJBtn/%s/btn_6.png";
  }
  return "";
}

const char* ButtonStyleWord(int style) {
  switch (style) {
    case 1:
      return "Dark";
    case 2:
      return "Hollow";
    default:
      return "Light";
  }
}

// Two entries make a width of 516. With winW 1024 and a button at 924, x starts at 904 and is
// pulled back to 1024 - 258 = 766. The left limit is applied last so that it wins. Width and
// height don't depend on the position or winW.
ChooserGeometry Chooser(int entries, Point buttonPos, float winW) {
  ChooserGeometry g;
  g.width = 243.f * entries + 30.f;
  g.height = 170.f;
  float x = buttonPos.x - 20.f;
  // A chooser wider than the window keeps its left edge on the window's.
  x = std::min(x, winW - g.width / 2);
  x = std::max(x, g.width / 2);
  g.anchorPos = {x, buttonPos.y + 100.f};
  return g;
}

// Up to seven tiles the view fits the content exactly; beyond that the frame stops growing and the
// content scrolls. Ten tiles give 1100 of content behind a 760 view. A negative count is treated
// as zero.
HuPanelGeometry HuPanel(int tiles) {
  HuPanelGeometry g;
  int n = std::max(tiles, 0);
  g.arrows = n > 7;
  g.frameWidth = g.arrows ? 921.f : 110.f * n + 129.f;
  g.innerWidth = g.arrows ? 804.f : 110.f * n + 12.f;
  g.viewWidth = g.arrows ? 760.f : 110.f * n;
  g.viewX = g.arrows ? 23.f : 12.f;
  g.contentWidth = 110.f * n;
  return g;
}

// Offsets run from 0 at the first tile down to viewWidth - contentWidth at the last. Each press
// moves one view width, cut at that range: with ten tiles, right goes from 0 to -340 and left
// returns to 0.
float HuPanelScrollLeft(float offsetX, const HuPanelGeometry& g) {
  return std::min(offsetX + g.viewWidth, 0.f);
}

float HuPanelScrollRight(float offsetX, const HuPanelGeometry& g) {
  return std::max(offsetX - g.viewWidth, -(g.contentWidth - g.viewWidth));
}

}  // namespace MJCore
