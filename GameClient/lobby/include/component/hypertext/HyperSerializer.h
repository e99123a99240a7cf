// Colour markup: the text of a markup announcement as coloured runs.
//
// The markup is an XML document whose root element holds one element per run,
// in reading order; each element's text is the run's text (an element without
// text is an empty run). The element names the colour:
//   text     the colour of its attribute c (below)
//   Black (0,0,0)  Blue (0,0,255)  Cyan (0,255,255)  Green (0,128,0)
//   Magenta (255,0,255)  Red (255,0,0)  White (255,255,255)  Yellow (255,255,0)
// Any other element is skipped. The attribute c is one of the eight names, or
// "#" and one to six hexadecimal digits read as 0xRRGGBB; a missing attribute
// or any other value is white. A text that is not well-formed XML gives no runs.
//
//   <m><Red>a</Red><text c="#00ff00">b</text></m>   -> a in red, b in green
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

class CHyperItemBase {
 public:
  enum ItemType { ItemType_Text = 1 };

  virtual ~CHyperItemBase() = default;
  // The run written back as markup.
  virtual std::string GetSerializered() const = 0;

  int m_nType = ItemType_Text;
  std::string m_strText;
  engine::Color3B m_color{255, 255, 255};
};

class CHyperItemText : public CHyperItemBase {
 public:
  CHyperItemText(const std::string& text, const engine::Color3B& colour);
  // <text c="#RRGGBB">text</text>, the text escaped for XML.
  std::string GetSerializered() const override;
};

class CHyperSerializer {
 public:
  CHyperSerializer() = default;
  // Reads length bytes of markup (null reads nothing).
  CHyperSerializer(const char* text, int length);

  // The run at the index, null past the end.
  CHyperItemBase* GetElement(int index) const;
  void AddElement(std::unique_ptr<CHyperItemBase> item);
  int GetCount() const { return static_cast<int>(m_items.size()); }

  // The colour of an attribute value as 0xRRGGBB (white for null).
  static uint32_t GetColor(const char* name);

 private:
  std::vector<std::unique_ptr<CHyperItemBase>> m_items;
};
