/*
 * Ties the generic offer bar and its chooser to MJ_OPERATE records: the bar turns buttons into
 * styled image paths and choices into records, and the chooser asks the bar that opened it to draw
 * each entry as a meld.
 */
#include "BaseMJBtn.h"

#include "MJOffers.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

void MJTipFrameInfo(SPRITE9_INFO& info, const char* folder) {
  static const char* const kPieces[9] = {"topLeft.png",    "topMid.png",    "topRight.png",
                                         "midLeft.png",    "mid.png",       "midRight.png",
                                         "bottomLeft.png", "bottomMid.png", "bottomRight.png"};
  info.keepLayout = 0;
  // The folder is joined without a separator, so it has to end in a slash.
  for (int i = 0; i < 9; ++i) info.images[i] = std::string(folder) + kPieces[i];
}

std::string BaseMJBtn::GetResPath(const char* pattern) const {
  return Kestov::string_format2_t(pattern, MJCore::ButtonStyleWord(GetButtonStyle()));
}

std::string BaseMJBtn::ButtonImage(MJCore::BarButton button) const {
  return GetResPath(MJCore::BarButtonImage(button));
}

MJ_OPERATE BaseMJBtn::HuChoice() const { return MJCore::HuChoice(offers_); }

BaseMJBtn::Chooser* BaseMJBtn::CreateChooser(const std::vector<MJ_OPERATE>& entries) {
  return MJMultiSelectLayer::create(entries, this);
}

MJMultiSelectLayer* MJMultiSelectLayer::create(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar) {
  return MJInitCreate<MJMultiSelectLayer>(entries, bar);
}

bool MJMultiSelectLayer::init(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar) {
  if (bar == nullptr) return false;
  // The lambda keeps a plain pointer, so the bar must outlive any use of it by the chooser. The
  // card is cut to its low byte: 0x125 would arrive as 0x25.
  return MJOfferChooser<MJ_OPERATE>::init(entries, [bar](const MJ_OPERATE& o) {
    return bar->CreateMJOPCard(0, static_cast<uint8_t>(o.card), o.op);
  });
}
