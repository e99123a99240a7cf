// CWaitingLayer: the full-window waiting layer (a turning spinner and a short
// text) shown while a request is outstanding. It swallows every touch while
// visible and stays until its owner removes it.
#pragma once

#include <string>

#include "UI/BaseLayer.h"
#include "engine/Label.h"

class CWaitingLayer : public CBaseLayer {
 public:
  static CWaitingLayer* create(const char* text);

  virtual bool init(const char* text);
  void setText(const char* text);
  engine::LabelTTF* getLabel() const { return m_pLabel; }

 private:
  using CBaseLayer::init;
  engine::LabelTTF* m_pLabel = nullptr;
};
