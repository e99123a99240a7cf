#include "BaseMJBtn.h"

#include "MJOffers.h"
#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

using namespace engine;

void MJTipFrameInfo(SPRITE9_INFO& info, const char* folder) {
  static const char* const kPieces[9] = {"topLeft.png",    "topMid.png",    "topRight.png",
                                         "midLeft.png",    "mid.png",       "midRight.png",
                                         "bottomLeft.png", "bottomMid.png", "bottomRight.png"};
  info.keepLayout = 0;
  for (int i = 0; i < 9; ++i) info.images[i] = std::string(folder) + kPieces[i];
}

bool BaseMJBtn::init(const std::vector<MJ_OPERATE>& offers) {
  if (!Layer::init()) return false;
  offers_ = offers;
  std::vector<int> ops;
  for (const MJ_OPERATE& o : offers) ops.push_back(o.op);
  float winW = Director::getInstance()->getWinSize().width;
  for (const MJCore::BarSlot& slot : MJCore::BarButtons(ops, winW)) {
    CButton* button = CButton::create(GetResPath(MJCore::BarButtonImage(slot.button)).c_str());
    button->m_nPressStyle = 2;
    button->setPosition(Point(slot.x, MJCore::kBarY));
    MJCore::BarButton which = slot.button;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, which](CButton::BtEvent) {
      switch (which) {
        case MJCore::kBarPass:
          OnPassClick();
          break;
        case MJCore::kBarHu:
          OnHuClick();
          break;
        case MJCore::kBarTing:
          OnTingClick();
          break;
        case MJCore::kBarXiao:
          OnXiaoClick();
          break;
        case MJCore::kBarGang:
          OnGangClick();
          break;
        case MJCore::kBarPeng:
          OnPengClick();
          break;
        case MJCore::kBarChi:
          OnChiClick();
          break;
      }
    });
    addChild(button);
    buttons_[slot.button] = button;
  }
  return true;
}

void BaseMJBtn::CallFunc(const MJ_OPERATE& choice) {
  if (callback_) callback_(choice);
}

std::string BaseMJBtn::GetResPath(const char* pattern) const {
  return Kestov::string_format2_t(pattern, MJCore::ButtonStyleWord(GetButtonStyle()));
}

CButton* BaseMJBtn::GetButton(MJCore::BarButton button) const { return buttons_[button]; }

void BaseMJBtn::OnPassClick() { CallFunc({0, 0}); }
void BaseMJBtn::OnHuClick() { CallFunc(MJCore::HuChoice(offers_)); }
void BaseMJBtn::OnTingClick() { CallFunc({256, 0}); }
void BaseMJBtn::OnXiaoClick() { CallFunc({512, 0}); }
void BaseMJBtn::OnGangClick() { OnGroupClick(MJCore::kOpGangMask, MJCore::kBarGang); }
void BaseMJBtn::OnPengClick() { OnGroupClick(MJCore::kOpPeng, MJCore::kBarPeng); }
void BaseMJBtn::OnChiClick() { OnGroupClick(MJCore::kOpChiMask, MJCore::kBarChi); }

void BaseMJBtn::OnGroupClick(int mask, MJCore::BarButton which) {
  std::vector<MJ_OPERATE> entries = MJCore::GroupEntries(offers_, mask);
  if (entries.empty()) return;
  if (entries.size() == 1) {
    CallFunc(entries[0]);
    return;
  }
  if (chooser_ != nullptr) {
    chooser_->removeFromParent();
    chooser_ = nullptr;
    return;
  }
  MJMultiSelectLayer* chooser = MJMultiSelectLayer::create(entries, this);
  if (chooser == nullptr) return;
  CButton* button = buttons_[which];
  Point at = button != nullptr ? button->getPosition() : Point(0, 0);
  MJCore::ChooserGeometry g = MJCore::Chooser(static_cast<int>(entries.size()), {at.x, at.y},
                                              Director::getInstance()->getWinSize().width);
  chooser->ignoreAnchorPointForPosition(false);
  chooser->setAnchorPoint(Point(0.5f, 0));
  chooser->setPosition(Point(g.anchorPos.x, g.anchorPos.y));
  chooser->SetResultCallback([this](const MJ_OPERATE& choice) { CallFunc(choice); });
  addChild(chooser);
  chooser_ = chooser;
}

MJMultiSelectLayer* MJMultiSelectLayer::create(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar) {
  MJMultiSelectLayer* layer = new MJMultiSelectLayer();
  if (layer->init(entries, bar)) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool MJMultiSelectLayer::init(const std::vector<MJ_OPERATE>& entries, BaseMJBtn* bar) {
  if (!Layer::init() || bar == nullptr) return false;
  entries_ = entries;
  MJCore::ChooserGeometry g = MJCore::Chooser(static_cast<int>(entries.size()), {0, 0}, 0);
  Size size(g.width, g.height);
  SPRITE9_INFO info;
  MJTipFrameInfo(info, "common/tip/");
  info.size = size;
  CSprite9* frame = CSprite9::create(info);
  if (frame != nullptr) {
    frame->setAnchorPoint(Point(0, 0));
    frame->setPosition(Point(0, 0));
    addChild(frame);
  }
  setContentSize(size);
  for (size_t i = 0; i < entries.size(); ++i) {
    MJCore::Point at = MJCore::ChooserEntryPos(static_cast<int>(i));
    Node* meld = bar->CreateMJOPCard(0, static_cast<uint8_t>(entries[i].card), entries[i].op);
    if (meld != nullptr) {
      meld->setPosition(Point(at.x, at.y));
      addChild(meld);
    }
    CButton* pick = CButton::create("game/common/mahjong/MJBtn/btn_chi_card.png");
    pick->setPosition(Point(at.x + 70, at.y));
    MJ_OPERATE entry = entries[i];
    pick->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, entry](CButton::BtEvent) {
      if (callback_) callback_(entry);
    });
    addChild(pick);
    buttons_.push_back(pick);
  }
  return true;
}
