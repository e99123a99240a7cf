/*
 * Shows a panel of mark buttons over the running scene and writes the chosen number on one piece.
 * The static create builds the marker and adds it to the scene, while init lays out the buttons
 * through addItem, which records each one with its number so that markButton can find it. Each
 * button's handler calls onMark, which notes the mark and takes the marker off the scene, so one
 * marker serves one choice.
 */
#include "ChessMarker.h"

#include "Chess.h"
#include "ZHZCommon.h"

namespace ZedIdeDer {

namespace {

// Positions are in the panel's own coordinates and pair with kMarks by row and column:
// kMarks[1][0] = 18 goes to (75, 319).
const float kColumns[4] = {75, 143, 211, 279};
const float kRows[4] = {396, 319, 249, 179};
// Row by row; 0 after the first row is no item.
const int kMarks[4][4] = {{1, 2, 3, 4}, {18, 17, 16, 15}, {14, 13, 12, 11}, {21, 22, 23, 0}};
// Indexed by mark - 11, so mark 11 takes font_pai_b and mark 18 takes font_40_b. A change of order
// here changes which face a stored mark number stands for.
const char* const kRankFaces[8] = {"font_pai_b", "font_lian_b", "font_ying_b", "font_tuan_b",
                                   "font_lv_b",  "font_shi_b",  "font_jun_b",  "font_40_b"};
const char* const kBombFaces[3] = {"font_bomb_c", "font_bomb_b", "font_bomb_a"};

}  // namespace

ChessMarker* ChessMarker::create(Chess* chess) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr || chess == nullptr) return nullptr;
  ChessMarker* marker = new ChessMarker();
  // A failed init is answered with a plain delete, which is right only because autorelease has not
  // been called yet; a release still pending would free the marker twice.
  if (!marker->init(chess)) {
    delete marker;
    return nullptr;
  }
  marker->autorelease();
  scene->addChild(marker, 10);
  return marker;
}

bool ChessMarker::init(Chess* chess) {
  const Screen s = ZHZ_screen();
  if (!initWithColor(engine::Color4B(0, 0, 0, 0), s.W, s.H)) return false;
  m_chess = chess;
  m_panel = engine::Sprite::create(ZHZ_resPath("mark/pannel.png"));
  if (m_panel == nullptr) return false;
  m_panel->setPosition(s.cx, s.cy);
  addChild(m_panel);

  CButton* clear = ui_createButton("mark/clear.png", BUTTON_ORANGE);
  clear->setPosition(m_panel->getContentSize().width / 2, 55);
  clear->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { onMark(0); });
  m_panel->addChild(clear);
  m_items.push_back(std::make_pair(0, clear));

  const int arm = ChessSuitOf(chess->chess());
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int mark = kMarks[row][column];
      const engine::Point at(kColumns[column], kRows[row]);
      if (mark >= 1 && mark <= 4) {
        addItem(mark, ZHZ_resPathFormat("mark/s_%d.png", mark), std::string(), at);
      } else if (mark >= 11 && mark <= 18) {
        addItem(mark, ZHZ_resPath("chess/bg1.png"), ZHZ_resPathFormat("chess/%s.png", kRankFaces[mark - 11]),
                at);
      } else if (mark >= 21 && mark <= 23) {
        CButton* bomb = addItem(mark, ZHZ_resPath("chess/bg0.png"),
                                ZHZ_resPathFormat("chess/%s.png", kBombFaces[mark - 21]), at);
        // 21 air, 22 navy, 23 army: only the piece's own arm can be a bomb of it.
        if (24 - mark != arm) {
          // An army piece has arm 1, so only mark 23 passes (24 - 23 = 1). The other two bombs
          // keep their place but are disabled, and their face sprites are greyed.
          bomb->setEnabled(false);
          for (engine::Node* child : bomb->getChildren()) child->setColor(engine::Color3B(100, 100, 100));
        }
      }
    }
  }
  return true;
}

CButton* ChessMarker::addItem(int mark, const std::string& background, const std::string& face,
                              const engine::Point& at) {
  CButton* button = CButton::create(background.c_str());
  button->m_nPressStyle = 2;
  if (!face.empty()) {
    if (engine::Sprite* sprite = engine::Sprite::create(face)) {
      const engine::Size size = button->getContentSize();
      sprite->setPosition(size.width / 2, size.height / 2);
      button->addChild(sprite);
    }
  }
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, mark](CButton::BtEvent) { onMark(mark); });
  m_panel->addChild(button);
  m_items.push_back(std::make_pair(mark, button));
  return button;
}

bool ChessMarker::hitTest(engine::Touch* touch) {
  const engine::Point p = m_panel->convertTouchToNodeSpace(touch);
  const engine::Size& size = m_panel->getContentSize();
  return p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height;
}

CButton* ChessMarker::markButton(int mark) const {
  for (const auto& item : m_items) {
    if (item.first == mark) return item.second;
  }
  return nullptr;
}

void ChessMarker::onMark(int mark) {
  // Leaving the scene can drop the last reference to the marker while this method and the button
  // callback that called it are still running.
  engine::RefPtr<ChessMarker> self(this);
  // The piece may have left the board while the panel was open. m_chess still holds it then, but
  // it has no parent and is not marked.
  if (m_chess->getParent() != nullptr) m_chess->setMark(mark);
  removeFromParentAndCleanup(true);
}

}  // namespace ZedIdeDer
