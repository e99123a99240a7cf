/*
 * Builds the Zhangjiakou table widgets out of sprites and buttons. A meld asks MeldEntries for its
 * tiles and their order, then lays them out for one of four views; the chooser draws such melds as
 * its variants, and the bar supplies images, scale and the hu record to the shared offer bar. The
 * panel of a deal stage turns clicks into a selection, and the yes or no button ends in one call
 * of the answer callback. Its owner reads the picked tiles from the panel, which sends nothing.
 * The raw pointers kept in the members point to child nodes.
 */
#include "ZJKMJWidgets.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "engine/Director.h"
#include "util/StringFormat.h"

using namespace engine;

namespace ZJKMJ {

namespace {

float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }

}  // namespace

// ---- tile ----

void ZJKMJCard::ShowCornerMark(const char* image) {
  // The old mark goes first, so a tile carries one mark at most. If the image fails to load, the
  // tile is left with none and mark_ stays null.
  ClearCornerMark();
  mark_ = Sprite::create(image);
  if (mark_ == nullptr) return;
  const Size size = getContentSize();
  mark_->setAnchorPoint(Point(1, 1));
  mark_->setPosition(Point(size.width, size.height));
  addChild(mark_, 5);
}

void ZJKMJCard::ClearCornerMark() {
  if (mark_ == nullptr) return;
  // The mark is a child node, so it must leave the parent before the pointer is dropped; the null
  // then tells EnlargeCornerMark and the next clear that nothing is there.
  mark_->removeFromParent();
  mark_ = nullptr;
}

void ZJKMJCard::EnlargeCornerMark() {
  if (mark_ != nullptr) mark_->setScale(2.0f);
}

// ---- meld ----

bool ZJKMJOPCard::init(int view, const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) {
  if (!Sprite::init()) return false;
  view_ = view;
  op_ = op;
  Point at(0, 0);
  int z = 10;
  const std::vector<Entry> entries = MeldEntries(op, showMarked, reveal);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The first three tiles step along the row; the fourth jumps back over the second. In view 0
    // they stand at x 0, 70 and 140, and the fourth at (70, 22), 22 above the second. In view 1
    // the second is at y 30 and the fourth at 44; in view 3 they are at -30 and -18.
    if (i == 3) {
      // The fourth tile of a gang lies on the second.
      switch (view) {
        case 0:
          at = Point(70, 22);
          break;
        case 1:
          at.y = 44;
          z = 11;
          break;
        case 2:
          at = Point(-37, 13);
          break;
        default:
          at.y = -18;
          break;
      }
    }
    const Entry& e = entries[i];
    ZJKMJCard* tile = ZJKMJCard::create(DrawnTile(e, reveal), view, MJCore::kOper);
    if (tile != nullptr) {
      if (e.mark == kKouMark) tile->ShowKouMark();
      if (e.mark == kMingMark) tile->ShowMingMark();
      tile->setAnchorPoint(Point(0, 0));
      tile->setPosition(at);
      addChild(tile, z);
      cards_.push_back(tile);
    }
    // The position advances even when a tile could not be created, so the others keep their places
    // and cards_ may be shorter than the entries.
    switch (view) {
      case 0:
        at.x += 70;
        break;
      case 1:
        at.y += 30;
        // In view 1 the tiles climb the screen, so z falls 10, 9, 8 and a lower tile covers the
        // one above it. The fourth tile takes 11 to lie over them all.
        --z;
        break;
      case 2:
        at.x -= 37;
        break;
      default:
        at.y -= 30;
        break;
    }
  }
  // A meld with nothing to draw has no size.
  setContentSize(cards_.empty() ? Size(0, 0) : cards_[0]->getContentSize());
  return true;
}

void ZJKMJOPCard::EnlargeCornerMark() {
  for (ZJKMJCard* tile : cards_) tile->EnlargeCornerMark();
}

// ---- bar and chooser ----

bool MJMultiSelectLayer::init(const std::vector<trelon::ZJKMJ_OPERATE>& offers) {
  // Variants are drawn as view 0 with marked tiles kept and revealed, so offers that differ just
  // in their set-aside tiles can be told apart.
  return MJOfferChooser<trelon::ZJKMJ_OPERATE>::init(
      offers, [](const trelon::ZJKMJ_OPERATE& o) { return ZJKMJOPCard::create(0, o, true, true); });
}

std::string ZJKMJBtn::ButtonImage(MJCore::BarButton button) const {
  return Kestov::string_format2_t(MJCore::BarButtonImage(button), "Light");
}

float ZJKMJBtn::ButtonScale() const { return S(); }

trelon::ZJKMJ_OPERATE ZJKMJBtn::HuChoice() const {
  trelon::ZJKMJ_OPERATE hu;
  hu.op = MJCore::kOpHu;
  return hu;
}

// ---- set-aside and shown-wind panel ----

bool ZJKMJKouPanel::init(int type, const std::string& tiles, int limit) {
  // An unknown type or a missing background makes init fail, since every other part of the panel
  // hangs on bg_.
  if (!Layer::init() || (type != Kou && type != Ming)) return false;
  type_ = type;
  limit_ = limit;
  const Size win = Director::getInstance()->getWinSize();
  bg_ = Sprite::create("game/zjkmj/kou/BG.png");
  if (bg_ == nullptr) return false;
  bg_->setPosition(Point(win.width / 2, win.height / 2 - 150));
  addChild(bg_);
  const float bgW = bg_->getContentSize().width;
  bool hasWind = false;
  // As many tiles as the server gave, four at most.
  const size_t count = std::min<size_t>(tiles.size(), 4);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = static_cast<uint8_t>(tiles[i]);
    hasWind = hasWind || IsWind(byte);
    ZJKMJCard* card = ZJKMJCard::create(byte, 0, MJCore::kHand);
    if (card == nullptr) continue;
    // Tiles start at x 116 and step by 107: 116, 223, 330, 437. A tile that cannot be created
    // leaves its slot empty.
    const Point at(116 + 107.f * i, 138);
    card->setAnchorPoint(Point(0, 0));
    card->setPosition(at);
    bg_->addChild(card);
    cards_.push_back(card);
    // The clickable mask lies over the tile at the same spot and passes that tile to
    // OnCardClicked. Without its image the tile is still shown but cannot be picked.
    if (CButton* mask = CButton::createOrNull("game/zjkmj/kou/btn_mask.png")) {
      mask->setAnchorPoint(Point(0, 0));
      mask->setPosition(at);
      mask->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, card](CButton::BtEvent) { OnCardClicked(card); });
      bg_->addChild(mask);
    }
  }
  std::string prompt;
  if (type == Kou)
    prompt = limit == -1 ? "请选择是否需要扣牌" : Kestov::string_format2_t("请选择最多%d张扣牌", limit);
  else
    prompt = hasWind ? "请选择明风的牌" : "无风可明";
  prompt_ = LabelTTF::create(prompt, "arial", 24);
  prompt_->setAnchorPoint(Point(0.5f, 0));
  prompt_->setHorizontalAlignment(TextHAlignment::CENTER);
  prompt_->setColor(Color3B(111, 42, 9));
  prompt_->setPosition(Point(bgW / 2, 285));
  bg_->addChild(prompt_);
  auto button = [this](const char* image, float x, bool yes) {
    CButton* b = CButton::createOrNull(image);
    if (b == nullptr) return b;
    b->m_nPressStyle = 2;
    b->setPosition(Point(x, 68));
    b->setButtonEvent(CButton::BtEvent_ReleasedInside,
                      [this, yes](CButton::BtEvent) { yes ? OnYes() : OnNo(); });
    bg_->addChild(b);
    return b;
  };
  if (type == Kou) {
    yes_ = button("game/zjkmj/kou/KouYes.png", bgW / 2 + 100, true);
    no_ = button("game/zjkmj/kou/KouNo.png", bgW / 2 - 100, false);
  } else if (hasWind) {
    // For type 1 the yes button exists just when a wind is among the tiles; otherwise yes_ stays
    // null and the no button stands alone in the middle.
    yes_ = button("game/zjkmj/kou/MingYes.png", bgW / 2 + 100, true);
    no_ = button("game/zjkmj/kou/MingNo.png", bgW / 2 - 100, false);
  } else {
    no_ = button("game/zjkmj/kou/MingNo.png", bgW / 2, false);
  }
  return true;
}

// A click toggles a tile. A set-aside pick is turned face down and marked, and undone in full by
// the second click; a wind pick uses the LaiZi flag as its highlight. Clicks after the answer are
// ignored, so the selection stays as it was answered.
void ZJKMJKouPanel::OnCardClicked(ZJKMJCard* card) {
  if (card == nullptr || answered_) return;
  auto at = std::find(selection_.begin(), selection_.end(), card);
  if (type_ == Kou) {
    if (at != selection_.end()) {
      card->OpenCard();
      card->ClearCornerMark();
      selection_.erase(at);
      return;
    }
    // The size is cast to int because limit_ can be -1: compared as unsigned, -1 would become a
    // huge number and allow every pick. With limit 2 and two tiles picked, a third click does
    // nothing until one is put back.
    if (static_cast<int>(selection_.size()) >= limit_) return;  // limit -1 picks nothing
    card->CloseCard();
    card->ShowKouMark();
    selection_.push_back(card);
    return;
  }
  if (at != selection_.end()) {
    card->SetIsLaiZi(false);
    selection_.erase(at);
    return;
  }
  if (!IsWind(card->GetCard())) return;
  // With two tiles of 0x31 on the panel, picking the second while the first is selected has no
  // effect.
  for (ZJKMJCard* picked : selection_)
    if (picked->GetCard() == card->GetCard()) return;
  card->SetIsLaiZi(true);
  selection_.push_back(card);
}

void ZJKMJKouPanel::OnYes() {
  // A later stage's set-aside and a shown wind need a picked tile.
  if (limit_ != -1 && selection_.empty()) return;
  Answer(true);
}

void ZJKMJKouPanel::OnNo() { Answer(false); }

void ZJKMJKouPanel::Answer(bool yes) {
  // One answer per panel: a panel left open after it takes no second one.
  if (answered_) return;
  // Set before the callback runs, so a click arriving from within it is already refused.
  answered_ = true;
  if (answer) answer(yes);
}

std::string ZJKMJKouPanel::SelectedTiles() const {
  std::string out;
  for (ZJKMJCard* card : selection_) out.push_back(static_cast<char>(card->GetCard()));
  return out;
}

std::string ZJKMJKouPanel::Tiles() const {
  std::string out;
  for (ZJKMJCard* card : cards_) out.push_back(static_cast<char>(card->GetCard()));
  return out;
}

}  // namespace ZJKMJ
