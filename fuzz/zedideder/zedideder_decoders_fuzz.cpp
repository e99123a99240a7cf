// The ZedIdeDer decoders over arbitrary bytes: no read outside the board's
// tables, and what decodes re-encodes to the same bytes and decodes the same.
//
// The first byte picks the frame (chair or view 0 or 1) and a point; the rest
// is read as a path, as a layout (its first 33 bytes) and as a stored layout
// value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChessboardTables.h"
#include "GameLogic.h"
#include "LayoutStorage.h"
#include "android/log_capture.h"

using namespace ZedIdeDer;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Points(uint8_t selector, const std::string& bytes) {
  const int chair = selector & 1;
  for (size_t i = 0; i + 1 < bytes.size() && i < 16; i += 2) {
    SMALL_POINT p;
    const int64_t x = static_cast<int8_t>(bytes[i]);
    const int64_t y = static_cast<int8_t>(bytes[i + 1]);
    if (!GameLogic::MakePoint(x, y, p)) continue;
    Check(IsInsideBoard(p));
    const SMALL_POINT view = GameLogic::LogicToView(chair, p);
    Check(IsInsideBoard(view));
    Check(GameLogic::ViewToLogic(chair, view) == p);
    (void)TraitsAt(view);
    (void)RailwaysAt(view);
  }
}

void Paths(uint8_t selector, const std::string& bytes) {
  std::vector<SMALL_POINT> path;
  if (!GameLogic::DecodePath(bytes, path)) {
    Check(path.empty());
    return;
  }
  Check(path.size() * 2 == bytes.size());
  for (SMALL_POINT p : path) Check(IsInsideBoard(p));
  Check(GameLogic::EncodePath(path) == bytes);
  // The frame change a table applies keeps every point on the board.
  std::vector<SMALL_POINT> view;
  for (SMALL_POINT p : path) view.push_back(GameLogic::LogicToView(selector & 1, p));
  std::vector<SMALL_POINT> again;
  Check(GameLogic::DecodePath(GameLogic::EncodePath(view), again) && again.size() == path.size());
}

void Layouts(uint8_t selector, const std::string& bytes) {
  const std::string layout = bytes.substr(0, kLayoutCellCount);
  const int view = selector & 1;
  std::vector<GameLogic::Placement> placements;
  if (!GameLogic::LayoutPlacements(view, layout, placements)) {
    Check(placements.empty());
    return;
  }
  // Written back cell by cell, the placements give the same layout.
  std::string written(kLayoutCellCount, '\0');
  for (const GameLogic::Placement& placement : placements) {
    Check(IsInsideBoard(placement.point) && TraitsAt(placement.point) != 0);
    Check(IsKnownChess(placement.chess));
    const SMALL_POINT cell = GameLogic::LogicToView(view, placement.point);
    int index = -1;
    for (int i = 0; i < kLayoutCellCount; ++i) {
      if (LAYOUT_POINTS[i] == cell) index = i;
    }
    Check(index >= 0 && written[index] == 0);
    written[index] = static_cast<char>(placement.chess);
  }
  Check(written == layout);
  if (GameLogic::IsValidLayout(layout)) Check(placements.size() == kPiecesPerSide);
}

void StoredLayouts(const std::string& bytes) {
  std::string decoded;
  if (!LayoutStorage::DecodeHex(bytes, bytes.size() / 2, decoded)) {
    Check(bytes.size() % 2 == 1 && decoded.empty());
    return;
  }
  const std::string text = LayoutStorage::EncodeHex(decoded);
  std::string again;
  Check(LayoutStorage::DecodeHex(text, decoded.size(), again) && again == decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Points(selector, bytes);
  Paths(selector, bytes);
  Layouts(selector, bytes);
  StoredLayouts(bytes);
  return 0;
}
