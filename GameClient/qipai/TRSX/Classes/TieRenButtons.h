// The TRSX local player's rows: bid (CTieRenCallBtn), bet (CTieRenChipinBtn) and the
// two-button type row (CTieRenCardBtn), on the family's layouts with the TRSX
// pictures.
#pragma once

#include "BankerButtonRows.h"

namespace TRSX {

class CTieRenCallBtn : public nnfamily::CRowT<nnfamily::CBidRow, nnfamily::CRowEventT<CTieRenCallBtn>> {
 public:
  typedef nnfamily::CRowEventT<CTieRenCallBtn> TieRenCallBtnEvent;
  static CTieRenCallBtn* create() { return engine::createWith<CTieRenCallBtn>(&CTieRenCallBtn::init); }
  bool init() override { return initRow("game/tierensanxiang/btn/"); }
};

class CTieRenChipinBtn : public nnfamily::CRowT<nnfamily::CBetRow, nnfamily::CRowEventT<CTieRenChipinBtn>> {
 public:
  typedef nnfamily::CRowEventT<CTieRenChipinBtn> TieRenChipinBtnEvent;
  static CTieRenChipinBtn* create() { return engine::createWith<CTieRenChipinBtn>(&CTieRenChipinBtn::init); }
  bool init() override { return initRow("game/tierensanxiang/btn/"); }
};

class CTieRenCardBtn : public nnfamily::CRowT<nnfamily::CTypeRow, nnfamily::CRowEventT<CTieRenCardBtn>> {
 public:
  typedef nnfamily::CRowEventT<CTieRenCardBtn> TieRenCardEvent;
  static CTieRenCardBtn* create(int type) {
    return engine::createWith<CTieRenCardBtn>(&CTieRenCardBtn::initWithType, type);
  }
  bool initWithType(int type) { return initTieRenRow(type); }
};

}  // namespace TRSX
