/*
 * Lays out the parsed runs in one pass, each label starting where the one before it ended. There
 * is no line wrapping, and a markup without runs gives a node of size 0 by 0.
 */
#include "component/hypertext/HyperText.h"

#include <algorithm>
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"

CHyperText* CHyperText::create(const char* text, int length, float fontSize) {
  const CHyperSerializer serializer(text, length);
  return create(serializer, fontSize);
}

CHyperText* CHyperText::create(const CHyperSerializer& serializer, float fontSize) {
  using Init = bool (CHyperText::*)(const CHyperSerializer&, float);
  return engine::createWith<CHyperText>(static_cast<Init>(&CHyperText::init), serializer, fontSize);
}

bool CHyperText::init(const CHyperSerializer& serializer, float fontSize) {
  if (!engine::NodeRGBA::init()) return false;
  float x = 0;
  float height = 0;
  for (int i = 0; i < serializer.GetCount(); ++i) {
    // Not null inside the count, because AddElement drops null items.
    const CHyperItemBase* run = serializer.GetElement(i);
    engine::LabelTTF* label = engine::LabelTTF::create(run->m_strText, "arial", fontSize);
    label->setColor(run->m_color);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(x, 0));
    addChild(label);
    // Widths of 30 and 50 put the second label at 30 and make the row 80 wide.
    x += label->getContentSize().width;
    height = std::max(height, label->getContentSize().height);
  }
  setContentSize(engine::Size(x, height));
  return true;
}
