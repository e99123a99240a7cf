// Every TYG reader of server bytes over arbitrary input: nothing is read beyond the
// bytes given, and what comes out keeps its promises: hands are the leading bytes,
// seats are chairs or empty, a cut nickname is a prefix that splits no character,
// every two-card hand has one of the 29 names, a trend column has banker or door
// wins, never both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TYGProtocol.h"
#include "android/log_capture.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsHandEffect(const std::string& name) {
  for (const char* effect : TYG::kHandEffects) {
    if (name == effect) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  using namespace TYG;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const Hand hand = ReadHand(bytes);
  for (size_t i = 0; i < 2; ++i) Check(hand.cards[i] == (i < size ? data[i] : 0));

  uint16_t codes[kTrendRows][kTrendColumns];
  ReadTrend(bytes, codes);
  bool flags[kTrendRows][kTrendColumns] = {};
  TYGLogic::setwinerdate(flags, codes);
  for (int column = 0; column < kTrendColumns; ++column) {
    const bool door = flags[1][column] || flags[2][column] || flags[3][column];
    Check(!(flags[0][column] && door));
    if (codes[0][column] == 0) Check(!flags[0][column]);
  }

  Check(ReadQueue(bytes).size() == size);

  int seats[kSeats];
  ReadSeats(bytes, seats);
  for (int seat : seats) Check(seat == -1 || IsChair(seat));

  bool doors[kDoors];
  ReadDoorsNonZero(bytes, doors);
  ReadDoorsOne(bytes, doors);

  const std::string cut = CutNickName(bytes);
  if (size <= 12) {
    Check(cut == bytes);
  } else {
    const size_t kept = cut.size() - 3;
    Check(kept <= 12 && cut.compare(kept, 3, "...") == 0 && bytes.compare(0, kept, cut, 0, kept) == 0);
    Check((data[kept] & 0xC0) != 0x80 || kept == 0);
  }

  for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
    const std::string name = TYGLogic::getCardPoint(data[i], data[i + 1], false);
    Check(IsHandEffect(name));
    const std::string voice = TYGLogic::getCardPoint(data[i], data[i + 1], true);
    Check(voice.compare(0, 28, "GameSound/tuiyiguo/CrdModle/") == 0);
    Check((TYGLogic::getCard(data[i]) == " ") == !IsGameCard(data[i]));
  }
  return 0;
}
