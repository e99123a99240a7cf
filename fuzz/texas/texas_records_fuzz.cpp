// Every Hold'em record reader over arbitrary bytes: no read beyond the payload, and
// whatever is accepted writes back to a record that reads and writes identically,
// and to the bytes it was read from as far as both go (bytes past the layout are
// not read, so not written; pot lists a short record does not reach are written empty).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "HoldemRecords.h"
#include "android/log_capture.h"

namespace {

// Whether an accepted record writes back to the bytes it was read from.
template <class R>
bool WritesBack(const R&) {
  return true;
}
bool WritesBack(const Holdem::SetPotValue& record) { return !record.cutShort; }

template <class R>
void RoundTrip(const uint8_t* data, size_t size) {
  R record;
  if (!record.Read(data, size)) return;
  const std::vector<uint8_t> written = record.Write();
  R again;
  if (!again.Read(written.data(), written.size())) std::abort();
  if (again.Write() != written) std::abort();
  const size_t common = std::min(written.size(), size);
  if (WritesBack(record) &&
      !std::equal(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(common), data)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  using namespace Holdem;
  RoundTrip<SitDownRequest>(data, size);
  RoundTrip<StandUpRequest>(data, size);
  RoundTrip<ChipPurchaseRequest>(data, size);
  RoundTrip<AniFinishedNotify>(data, size);
  RoundTrip<DoActionRequest>(data, size);
  RoundTrip<HelloToMe>(data, size);
  RoundTrip<SitOnSeatResponse>(data, size);
  RoundTrip<ChipPurchaseAsk>(data, size);
  RoundTrip<ChipPurchaseResponse>(data, size);
  RoundTrip<StandUpResponse>(data, size);
  RoundTrip<PreDeliverStage>(data, size);
  RoundTrip<DeliverStage>(data, size);
  RoundTrip<ResultStage>(data, size);
  RoundTrip<NeedAction>(data, size);
  RoundTrip<ActionExecuted>(data, size);
  RoundTrip<SetPotValue>(data, size);
  RoundTrip<StartNextGameCountdown>(data, size);

  HelloToMe hello;
  if (hello.Read(data, size) && hello.BoardCount() > kBoardCards) std::abort();
  DeliverStage deliver;
  if (size >= 1 && deliver.Read(data, size - 1)) {
    uint8_t board[kBoardCards] = {};
    int count = static_cast<int>(data[size - 1] % 9) - 1;  // -1..7
    const int before = count;
    std::vector<uint8_t> dealt;
    if (deliver.ApplyTo(board, count, dealt)) {
      if (count < 0 || count > kBoardCards || dealt.size() > kBoardCards) std::abort();
    } else if (count != before) {
      std::abort();
    }
  }
  return 0;
}
