/*
 * Draws the three stored layouts as small boards on a full-screen dialog; a click on one either
 * overwrites it with the layout given at creation or hands it to the listeners of EventD. Both
 * entry points go through createAndShow, which builds the dialog with init and adds it to the
 * running scene. The slots are read once in init, so the picture and the layout handed out come
 * from the same copy. LayoutTiles works apart from the dialog and marks layable cells on a parent
 * the caller gives.
 */
#include "LayoutShop.h"

#include "Chess.h"
#include "ChessboardTables.h"
#include "GameLogic.h"
#include "ZHZCommon.h"

namespace ZedIdeDer {

namespace {

const char* const kSlotNames[LayoutStorage::kSlotCount] = {"普通型", "进攻型", "防御型"};

CButton* MakeButton(const std::string& image) {
  CButton* button = CButton::create(ZHZ_resPath(image.c_str()).c_str());
  button->m_nPressStyle = 2;
  return button;
}

}  // namespace

LayoutShop* LayoutShop::createForLoad() { return createAndShow(LOAD); }

LayoutShop* LayoutShop::createForSave(const std::string& layout) { return createAndShow(SAVE, layout); }

LayoutShop* LayoutShop::createAndShow(int mode, const std::string& layout) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return nullptr;
  LayoutShop* shop = new LayoutShop();
  shop->m_toSave = layout;
  // A failed init is deleted by hand because the dialog is not in the autorelease pool yet; later
  // the scene's reference keeps it alive.
  if (!shop->init(mode)) {
    delete shop;
    return nullptr;
  }
  shop->autorelease();
  scene->addChild(shop, 10);
  return shop;
}

LayoutStorage LayoutShop::loadItem(int slot) { return LayoutStorage::load(LayoutStorage::SlotKey(slot)); }

void LayoutShop::saveItem(int slot, const std::string& layout) {
  LayoutStorage::save(LayoutStorage::SlotKey(slot), layout);
}

bool LayoutShop::init(int mode) {
  const Screen s = ZHZ_screen();
  if (!initWithColor(engine::Color4B(0, 0, 0, 0), s.W, s.H)) return false;
  m_mode = mode == SAVE ? SAVE : LOAD;

  if (engine::Sprite* background = engine::Sprite::create(ZHZ_resPath("bg.jpg"))) {
    background->setAnchorPoint(engine::Point(0, 0));
    const engine::Size size = background->getContentSize();
    if (size.width > 0 && size.height > 0) {
      background->setScaleX(s.W / size.width);
      background->setScaleY(s.H / size.height);
    }
    addChild(background);
  }
  // h stays 0 when the bar image is missing; title, back button and panels are placed from it, so
  // they then shift up.
  float h = 0;
  if (engine::Sprite* bar = engine::Sprite::create(ZHZ_resPath("layout/title_bg.png"))) {
    bar->setAnchorPoint(engine::Point(0, 1));
    bar->setPosition(0, s.H);
    const engine::Size size = bar->getContentSize();
    if (size.width > 0) bar->setScaleX(s.W / size.width);
    h = size.height;
    addChild(bar);
  }
  if (engine::Sprite* title = engine::Sprite::create(
          ZHZ_resPath(m_mode == SAVE ? "layout/title_save.png" : "layout/title_load.png"))) {
    title->setPosition(s.cx, s.H - h / 2);
    addChild(title);
  }
  m_back = MakeButton("layout/back.png");
  m_back->setPosition(67, s.H - h / 2);
  m_back->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { onClickExit(); });
  addChild(m_back);

  for (int i = 0; i < LayoutStorage::kSlotCount; ++i) {
    m_slots[i] = loadItem(i);
    CButton* panel = MakeButton("layout/panel.png");
    // Three panels of 394 fill 1182, and half of the height left below the bar goes under the
    // lowest one. With s.H = 1280 and h = 98 nothing is left, so the centres are 197, 591 and 985:
    // slot 0 is at the bottom.
    panel->setPosition(s.cx, 197 + (s.H - h - 1182) / 2 + 394 * i);
    panel->setButtonEvent(CButton::BtEvent_ReleasedInside,
                          [this, panel](CButton::BtEvent) { onClickPanel(panel); });
    const engine::Size size = panel->getContentSize();
    engine::LabelTTF* name = engine::LabelTTF::create(kSlotNames[i], "arial", 30);
    name->setColor(engine::Color3B(161, 231, 232));
    name->setPosition(size.width / 2, 354);
    panel->addChild(name);
    const std::string& layout = m_slots[i].layout();
    for (size_t k = 0; k < layout.size() && k < static_cast<size_t>(kLayoutCellCount); ++k) {
      const CHESS piece = static_cast<CHESS>(layout[k]);
      if (piece == 0) continue;
      if (Chess* chess = Chess::create(0, piece, LAYOUT_POINTS[k])) {
        // Moves a board point into the panel's own coordinates: x = s.cx lands on 274, and y drops
        // by 188.
        chess->setPosition(ZHZ_convertToCCP(LAYOUT_POINTS[k]) + engine::Point(274 - s.cx, -188));
        panel->addChild(chess);
      }
    }
    addChild(panel);
    m_panels[i] = panel;
  }
  return true;
}

void LayoutShop::onClickPanel(CButton* panel) {
  int slot = 0;
  for (int i = 0; i < LayoutStorage::kSlotCount; ++i) {
    if (m_panels[i] == panel) slot = i;
  }
  // The event carries the address of a string inside this dialog, so the dialog must outlive the
  // dispatch even if a listener removes it; a listener that needs the layout later has to copy it.
  engine::RefPtr<LayoutShop> self(this);
  if (m_mode == SAVE) {
    saveItem(slot, m_toSave);
  } else {
    Events().DispatchEvent(EVENT_LAYOUT_SLOT_LOADED, reinterpret_cast<int64_t>(&m_slots[slot].layout()));
  }
  removeFromParentAndCleanup(true);
}

void LayoutShop::onClickExit() { removeFromParentAndCleanup(true); }

// ---- LayoutTiles ----

void LayoutTiles::show(engine::Node* parent, int arm) {
  clear();
  const CHESS probe = MakeChess(arm, 2);
  for (int i = 0; i < kLayoutCellCount; ++i) {
    if (!GameLogic::IsLayable(LAYOUT_POINTS[i], probe)) continue;
    engine::DrawNode* tile = engine::DrawNode::create();
    const engine::Point corners[4] = {engine::Point(0, 0), engine::Point(50.9f, 0),
                                      engine::Point(50.9f, 51.9f), engine::Point(0, 51.9f)};
    tile->drawPolygon(corners, 4, engine::Color4F(0, 1, 0, 0.5f), 0, engine::Color4F(0, 0, 0, 0));
    tile->setContentSize(engine::Size(50.9f, 51.9f));
    tile->setAnchorPoint(engine::Point(0.5f, 0.5f));
    tile->setPosition(ZHZ_convertToCCP(LAYOUT_POINTS[i]));
    parent->addChild(tile, 1);
    m_tiles.push_back(tile);
  }
}

// m_tiles holds plain pointers and the parent owns the tiles, so this must run while the parent
// still has them; a repeated call does nothing.
void LayoutTiles::clear() {
  for (engine::DrawNode* tile : m_tiles) tile->removeFromParentAndCleanup(true);
  m_tiles.clear();
}

}  // namespace ZedIdeDer
