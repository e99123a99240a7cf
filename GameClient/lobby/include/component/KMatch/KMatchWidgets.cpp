/*
 * Supplies the building blocks that the match panels and pop-ups share: picture paths, window
 * geometry, labels, framed panels and the stage ladder. The ladder is made in two steps: LadderFor
 * picks which qualifier counts to show and which to mark, and CreateStageLadder turns that choice
 * into a row of nodes. Most of the functions return new nodes that are not attached yet, so the
 * caller has to add them.
 */
#include "component/KMatch/KMatchWidgets.h"

#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "util/StringFormat.h"

namespace kmatch {

std::string TablePicture(const char* name) { return std::string("game/common/TableKMatch/") + name; }

engine::Size WinSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Point WinCenter() {
  const engine::Size win = WinSize();
  return engine::Point(win.width / 2, win.height / 2);
}

engine::LabelTTF* MakeLabel(const std::string& text, float size, const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", size);
  label->setColor(colour);
  return label;
}

CSprite9* CreateTipPanel(const engine::Size& size) {
  SPRITE9_INFO info;
  info.size = size;
  const char* pieces[9] = {"topLeft",  "topMid",     "topRight",  "midLeft",    "mid",
                           "midRight", "bottomLeft", "bottomMid", "bottomRight"};
  // The names run row by row from the top left, and info.images takes them in that order.
  for (int i = 0; i < 9; ++i) info.images[i] = std::string("common/tip/") + pieces[i] + ".png";
  return CSprite9::create(info);
}

// The caller keeps ownership of the sheet and must pass a non-empty onClose. The close button is
// returned so that the caller can adjust it further.
CButton* BuildSheetFrame(engine::LayerColor* sheet, const std::function<void()>& onClose) {
  const engine::Size win = WinSize();
  const engine::Point centre = WinCenter();
  sheet->setColor(engine::Color3B(0, 0, 0));
  sheet->setOpacity(127);
  sheet->setContentSize(win);

  if (CSprite9* panel = CreateTipPanel(engine::Size(835, 465))) {
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(centre);
    sheet->addChild(panel);
  }

  CButton* close = CButton::create("lobby/gameRoom/matchInfoClose.png");
  close->m_nPressStyle = 2;
  // The panel reaches 417.5 by 232.5 from the centre, so the button's middle lies 17.5 inside its
  // top right corner on both axes.
  close->setPosition(centre + engine::Point(400, 215));
  close->setButtonEvent(CButton::BtEvent_ReleasedInside, [onClose](CButton::BtEvent) { onClose(); });
  sheet->addChild(close, 10);
  return close;
}

// Picks up to five consecutive counts, starting skipBack before the round but early enough to fill
// five places. With 8 counts, skipBack 3 and highlightBack 1, round 5 shows indexes 2 to 6 and
// marks index 4, the third place. Round 7 would start at 4, but the second test stops skipping at
// 3, so 3 to 7 are shown. Lists of five or fewer are shown whole.
LadderEntries LadderFor(const KMATCH_STATE& state, int32_t skipBack, int32_t highlightBack) {
  LadderEntries out;
  const int32_t length = static_cast<int32_t>(state.qualifiers.size());
  // The round is the server's: 64 bits, so that no round overflows the offsets.
  const int64_t round = state.round;
  for (int32_t i = 0; i < length; ++i) {
    if (out.counts.size() >= 5) continue;
    if (i < round - skipBack && i + 5 < length) continue;
    out.counts.push_back(state.qualifiers[static_cast<size_t>(i)]);
    // The mark is a place in the shortened list, not an index into the qualifiers. It keeps its
    // initial value when the wanted round is not among those shown.
    if (i == round - highlightBack) out.highlighted = static_cast<int>(out.counts.size()) - 1;
  }
  return out;
}

engine::Node* CreateStageLadder(const KMATCH_STATE& state, int32_t skipBack, int32_t highlightBack) {
  const LadderEntries entries = LadderFor(state, skipBack, highlightBack);
  engine::Node* row = engine::Node::create();
  float x = 0;
  for (size_t j = 0; j < entries.counts.size(); ++j) {
    const engine::Point at(x, 0);
    if (engine::Sprite* box = engine::Sprite::create(TablePicture("matchStageBk.png"))) {
      box->setAnchorPoint(engine::Point(0, 0.5f));
      box->setPosition(at);
      row->addChild(box);
    }
    if (static_cast<int>(j) == entries.highlighted) {
      if (engine::Sprite* light = engine::Sprite::create(TablePicture("matchStageHighLight.png"))) {
        light->setAnchorPoint(engine::Point(0, 0.5f));
        light->setPosition(at);
        row->addChild(light);
      }
    }
    engine::LabelTTF* number =
        MakeLabel(Kestov::string_format2_t("%d", entries.counts[j]), 30, engine::Color3B(74, 24, 5));
    number->setPosition(engine::Point(x + 34, 0));
    row->addChild(number);
    // A link follows every box but the last, so five entries make a row of 4 * 132 + 65 = 593, and
    // an empty list one of width 0.
    if (j + 1 < entries.counts.size()) {
      if (engine::Sprite* link = engine::Sprite::create(TablePicture("matchStageLink.png"))) {
        link->setAnchorPoint(engine::Point(0, 0.5f));
        link->setPosition(engine::Point(x + 65, 0));
        row->addChild(link, 1);
      }
      x += 132;
    } else {
      x += 65;
    }
  }
  // The full width is needed before the anchor can centre the row in the window, whatever the
  // number of boxes.
  row->setContentSize(engine::Size(x, 0));
  row->setAnchorPoint(engine::Point(0.5f, 0.5f));
  row->setPosition(engine::Point(WinSize().width / 2, 200));
  return row;
}

std::string AtlasDigits(int32_t value) {
  if (value < 0) {
    // The atlases hold the digits only.
    engine::log("kmatch: negative number %d drawn as 0", value);
    value = 0;
  }
  return Kestov::string_format2_t("%d", value);
}

engine::LabelAtlas* MakeStageNumber(const char* atlas, int32_t value) {
  // Each digit takes a cell of 80 by 75, counted from '0'. A minus sign comes before '0' in the
  // character set and has no cell.
  return engine::LabelAtlas::create(AtlasDigits(value), TablePicture(atlas), 80, 75, '0');
}

}  // namespace kmatch
