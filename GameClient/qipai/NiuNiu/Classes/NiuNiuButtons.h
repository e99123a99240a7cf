// The NiuNiu local player's rows: bid (CNiuNiuCallBtn), bet (CNiuNiuChipinBtn) and
// hand type (CNiuNiuCardBtn), on the family's layouts with the NiuNiu pictures.
#pragma once

#include "BankerButtonRows.h"

class CNiuNiuCallBtn : public nnfamily::CRowT<nnfamily::CBidRow, nnfamily::CRowEventT<CNiuNiuCallBtn>> {
 public:
  typedef nnfamily::CRowEventT<CNiuNiuCallBtn> NiuNiuCallBtnEvent;
  static CNiuNiuCallBtn* create() { return engine::createWith<CNiuNiuCallBtn>(&CNiuNiuCallBtn::init); }
  bool init() override { return initRow("game/niuniu/btn/"); }
};

class CNiuNiuChipinBtn : public nnfamily::CRowT<nnfamily::CBetRow, nnfamily::CRowEventT<CNiuNiuChipinBtn>> {
 public:
  typedef nnfamily::CRowEventT<CNiuNiuChipinBtn> NiuNiuChipinBtnEvent;
  static CNiuNiuChipinBtn* create() { return engine::createWith<CNiuNiuChipinBtn>(&CNiuNiuChipinBtn::init); }
  bool init() override { return initRow("game/niuniu/btn/"); }
};

class CNiuNiuCardBtn : public nnfamily::CRowT<nnfamily::CTypeRow, nnfamily::CRowEventT<CNiuNiuCardBtn>> {
 public:
  typedef nnfamily::CRowEventT<CNiuNiuCardBtn> NiuNiuCardEvent;
  // type: the local hand's NN_CARD_TYPE; 11..13 get their own declaration button.
  static CNiuNiuCardBtn* create(int type) {
    return engine::createWith<CNiuNiuCardBtn>(&CNiuNiuCardBtn::initWithType, type);
  }
  bool initWithType(int type) { return initNiuNiuRow(type); }
};
