// The layout dialog of ZedIdeDer (load a stored layout onto the board, or save
// the board's layout into one of three slots) and the highlight of the layout
// cells on which the selected piece may be laid.
#pragma once

#include <string>
#include <vector>

#include "ChessDefines.h"
#include "LayoutStorage.h"
#include "MyDialog.h"
#include "engine/extensions.h"

namespace ZedIdeDer {

class LayoutShop : public MyDialogBase {
 public:
  static constexpr int kId = 16;
  enum Mode { LOAD = 0, SAVE = 1 };

  static LayoutShop* createForLoad();
  static LayoutShop* createForSave(const std::string& layout);
  // Builds the dialog and adds it to the running scene; null without one.
  static LayoutShop* createAndShow(int mode, const std::string& layout = std::string());

  int getId() const override { return kId; }
  int getExcludedMask() const override { return 0; }

  static LayoutStorage loadItem(int slot);
  static void saveItem(int slot, const std::string& layout);

  // Saves into the slot (save mode) or raises EventD 52 with the slot's layout
  // (load mode), then closes.
  void onClickPanel(CButton* panel);
  void onClickExit();

  int mode() const { return m_mode; }
  CButton* slotPanel(int slot) const { return slot >= 0 && slot < 3 ? m_panels[slot] : nullptr; }
  const std::string& slotLayout(int slot) const { return m_slots[slot].layout(); }
  CButton* backButton() const { return m_back; }

 private:
  bool init(int mode);

  int m_mode = LOAD;
  std::string m_toSave;
  CButton* m_panels[3] = {nullptr, nullptr, nullptr};
  LayoutStorage m_slots[3];
  CButton* m_back = nullptr;
};

class LayoutTiles {
 public:
  // One tile per layout cell where a piece of the arm may be laid.
  void show(engine::Node* parent, int arm);
  void clear();
  size_t size() const { return m_tiles.size(); }
  const std::vector<engine::DrawNode*>& tiles() const { return m_tiles; }

 private:
  std::vector<engine::DrawNode*> m_tiles;
};

}  // namespace ZedIdeDer
