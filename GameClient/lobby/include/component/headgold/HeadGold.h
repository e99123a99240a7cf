// CHeadGold: a gold amount with a coin icon, on the lobby's user bar; and
// CGameHeadGold, the variant under every game seat (no background, smaller
// icon and text).
//
// The amount reads "%d", or from 100000 on (while the ten-thousand display is
// on, the default) the whole number of ten thousands followed by "万". The
// label is rewritten and the widget laid out again only when that text
// changes, so the shown amount is always the one that produced the text.
//
// Layout is by alignment (0 left, 1 centre, 2 right, the engine's text
// alignment): CHeadGold lays out only when left-aligned; CGameHeadGold for
// left and centre. Other alignments leave the children where they are.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

enum HeadCoinType { HeadCoinType_Gold = 0, HeadCoinType_None = 1 };

class CHeadGold : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CHeadGold)

  bool init() override;

  // Without force an amount equal to the shown one returns at once.
  void SetNum(int amount, bool force);
  void SetShowWan(bool show);
  // 0 shows the gold icon, any other type removes it.
  void SetShowCoinType(int type);
  void SetAlign(int alignment);
  void SetBkVisible(bool visible);

  virtual void updateData();

  int GetShownNum() const { return m_nShowNum; }
  int GetAlign() const { return m_nAlign; }
  engine::LabelTTF* GetLabel() const { return m_pLabel; }
  engine::Sprite* GetIcon() const { return m_pIcon; }
  engine::Sprite* GetBkStrip() const { return m_pBkStrip; }
  engine::Sprite* GetBkEnd() const { return m_pBkEnd; }

  // The text of an amount as the widget shows it.
  static std::string FormatNum(int amount, bool showWan);

 protected:
  // Puts a new gold icon in (anchored at its left middle), replacing none.
  void createIcon(const char* file);

  engine::Sprite* m_pBkStrip = nullptr;
  engine::Sprite* m_pBkEnd = nullptr;
  engine::Sprite* m_pIcon = nullptr;
  engine::LabelTTF* m_pLabel = nullptr;
  int m_nShowNum = 0;
  int m_nAlign = 1;
  float m_fIconWidth = 44;
  bool m_bShowWan = true;
  int m_nCoinType = HeadCoinType_Gold;
};

class CGameHeadGold : public CHeadGold {
 public:
  ENGINE_CREATE_FUNC(CGameHeadGold)

  bool init() override;
  void updateData() override;
  // What a seat shows by the player's head show type: 1 the match score, 2 the
  // card-and-board score (both with the coin icon hidden), any other the gold.
  void SetNumByShowType(int showType, int gold, int matchScore, int qipaiScore);
};
