/*
 * Lays out the button rows and ties each picture to the handler that reports its index through
 * Fire. The bid and bet rows are placed in row units and scaled as a whole by StandAt, while the
 * type rows stay unscaled at the origin and scale each piece themselves. The NiuNiu type row also
 * chooses its declaration button and hint code from the hand type, and owns the labels that
 * UpdateMark fills.
 */
#include "BankerButtonRows.h"

#include "GameEngine/IGameEngine.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

namespace nnfamily {

using engine::Point;

namespace {

float ScreenScale() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
engine::Size WinSize() { return engine::Director::getInstance()->getWinSize(); }

// Offsets before scaling: in a row scaled by 0.5 the last button stands 165 to the right of the
// centre.
const float kRowX[5] = {-330, -165, 0, 165, 330};

}  // namespace

// Buttons are kept in the order they are added, so the order of calls in an init method fixes the
// indices seen through GetButtons.
CButton* CBankerRow::AddButton(const std::string& image, const Point& at, engine::SEL_MenuHandler handler,
                               float scale) {
  CButton* button = CButton::create(image.c_str());
  button->m_nPressStyle = 2;
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, this, handler);
  button->setPosition(at);
  button->setScale(scale);
  addChild(button);
  m_buttons.push_back(button);
  return button;
}

void CBankerRow::StandAt(const Point& origin, float scale) {
  // A zero content size scales the row about its origin, where its buttons are laid.
  setContentSize(engine::Size(0, 0));
  setPosition(origin);
  setScale(scale);
}

bool CBidRow::initRow(const std::string& folder) {
  if (!engine::Layer::init()) return false;
  const float s = ScreenScale();
  // The row carries the scale, so its buttons are added with scale 1; giving them s as well would
  // apply it twice.
  StandAt(Point(WinSize().width / 2, 225 * s), s);
  const engine::SEL_MenuHandler handlers[5] = {
      menu_selector(CBidRow::OnQiangPass), menu_selector(CBidRow::OnQiang1), menu_selector(CBidRow::OnQiang2),
      menu_selector(CBidRow::OnQiang3), menu_selector(CBidRow::OnQiang4)};
  for (int i = 0; i < 5; ++i) {
    AddButton(Kestov::string_format2_t("%sqiang%d.png", folder.c_str(), i), Point(kRowX[i], 0), handlers[i],
              1);
  }
  return true;
}

bool CBetRow::initRow(const std::string& folder) {
  if (!engine::Layer::init()) return false;
  const float s = ScreenScale();
  StandAt(Point(WinSize().width / 2, 220 * s), s);
  const engine::SEL_MenuHandler handlers[5] = {
      menu_selector(CBetRow::OnChip5), menu_selector(CBetRow::OnChip10), menu_selector(CBetRow::OnChip15),
      menu_selector(CBetRow::OnChip20), menu_selector(CBetRow::OnChip25)};
  for (int i = 0; i < 5; ++i) {
    // The picture is named by the amount but the handler reports the position: i = 2 loads chip15
    // and reports 2.
    AddButton(Kestov::string_format2_t("%schip%d.png", folder.c_str(), 5 * (i + 1)), Point(kRowX[i], 0),
              handlers[i], 1);
  }
  return true;
}

bool CTypeRow::initNiuNiuRow(int type) {
  if (!engine::Layer::init()) return false;
  const float s = ScreenScale();
  const float w = WinSize().width;
  setPosition(Point(0, 0));
  engine::Sprite* background = engine::Sprite::create("game/niuniu/btn/niu_bk.png");
  // The background is optional: without its picture the buttons and labels are still built.
  if (background) {
    background->setPosition(Point(w / 2, 230 * s));
    background->setScale(s);
    addChild(background);
  }
  AddButton("game/niuniu/btn/tipniu.png", Point(w / 2 - 215 * s, 230 * s),
            menu_selector(CTypeRow::OnTipClick), s);
  const char* picture = "game/niuniu/btn/youniu.png";
  engine::SEL_MenuHandler handler = menu_selector(CTypeRow::OnYouNiuClick);
  // Stands for hand types other than 11 to 13. This code differs from the 1 that the niu button
  // reports, so the owner can tell the hint from a declaration; for the three special hands the
  // hint reports the same index as the button beside it.
  m_nTipCode = 2;
  if (type == 13) {
    picture = "game/niuniu/btn/wuxiaoniu.png";
    handler = menu_selector(CTypeRow::OnWuxiaoniuClick);
    m_nTipCode = 5;
  } else if (type == 12) {
    picture = "game/niuniu/btn/wuhuaniu.png";
    handler = menu_selector(CTypeRow::OnWuhuaniuClick);
    m_nTipCode = 4;
  } else if (type == 11) {
    picture = "game/niuniu/btn/zhadan.png";
    handler = menu_selector(CTypeRow::OnZhadanClick);
    m_nTipCode = 3;
  }
  AddButton(picture, Point(w / 2 + 393 * s, 119 * s), handler, s);
  AddButton("game/niuniu/btn/meiniu.png", Point(w / 2 + 393 * s, 42 * s),
            menu_selector(CTypeRow::OnWuNiuClick), s);
  const float x[4] = {-132, -38, 55, 150};
  for (int i = 0; i < 4; ++i) {
    // The first three labels take the marks of the picked cards and the fourth their sum. They
    // start empty until UpdateMark is called.
    m_pMarks[i] = engine::LabelTTF::create("", "arial", 30 * s);
    m_pMarks[i]->setColor(engine::Color3B(255, 231, 101));
    m_pMarks[i]->setPosition(Point(w / 2 + x[i] * s, 230 * s));
    addChild(m_pMarks[i]);
  }
  return true;
}

// Creates no labels, so UpdateMark does nothing on this row.
bool CTypeRow::initTieRenRow(int /*type*/) {
  if (!engine::Layer::init()) return false;
  const float s = ScreenScale();
  const float w = WinSize().width;
  setPosition(Point(0, 0));
  m_nTipCode = 2;
  AddButton("game/tierensanxiang/btn/meiniu.png", Point(w / 2 + 393 * s, 119 * s),
            menu_selector(CTypeRow::OnYouNiuClick), s);
  AddButton("game/tierensanxiang/btn/youniu.png", Point(w / 2 + 393 * s, 42 * s),
            menu_selector(CTypeRow::OnWuNiuClick), s);
  return true;
}

void CTypeRow::UpdateMark(const std::vector<int>& marks) {
  // The four labels are created together, so the first one answers for them all.
  if (!m_pMarks[0]) return;
  // Clearing first removes the marks of cards that are no longer picked.
  for (engine::LabelTTF* label : m_pMarks) label->setString("");
  if (!marks.empty()) m_pMarks[0]->setString(Kestov::string_format2_t("%d", marks[0]));
  if (marks.size() >= 2) m_pMarks[1]->setString(Kestov::string_format2_t("%d", marks[1]));
  if (marks.size() > 2) {
    m_pMarks[2]->setString(Kestov::string_format2_t("%d", marks[2]));
    // The sum appears from the third mark on: 10, 3 and 7 show 20, while two marks leave it blank.
    int sum = 0;
    for (int mark : marks) sum += mark;
    m_pMarks[3]->setString(Kestov::string_format2_t("%d", sum));
  }
}

}  // namespace nnfamily
