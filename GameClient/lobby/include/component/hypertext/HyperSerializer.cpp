#include "component/hypertext/HyperSerializer.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kWhite = 0xffffff;

struct NamedColour {
  const char* name;
  uint32_t rgb;
};

const NamedColour kColours[] = {
    {"Black", 0x000000},   {"Blue", 0x0000ff}, {"Cyan", 0x00ffff},  {"Green", 0x008000},
    {"Magenta", 0xff00ff}, {"Red", 0xff0000},  {"White", 0xffffff}, {"Yellow", 0xffff00},
};

// The colour of an element name or attribute value; false when it names none.
bool namedColour(const char* name, uint32_t* rgb) {
  for (const NamedColour& c : kColours) {
    if (std::strcmp(name, c.name) == 0) {
      *rgb = c.rgb;
      return true;
    }
  }
  return false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#" and one to six hexadecimal digits, nothing else.
bool hexColour(const char* value, uint32_t* rgb) {
  if (value[0] != '#') return false;
  const size_t digits = std::strlen(value + 1);
  if (digits == 0 || digits > 6) return false;
  uint32_t v = 0;
  for (size_t i = 1; i <= digits; ++i) {
    const int d = hexDigit(value[i]);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  *rgb = v;
  return true;
}

engine::Color3B toColour(uint32_t rgb) {
  return engine::Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb));
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void appendEscaped(std::string& out, const std::string& text) {
  // A run of nothing but white space would read back as no text at all: the
  // parser drops such runs, so each of its characters goes as a reference.
  if (!text.empty() && std::all_of(text.begin(), text.end(), isSpace)) {
    for (char c : text) out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
    return;
  }
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':  // a raw one would read back as a line feed
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

CHyperItemText::CHyperItemText(const std::string& text, const engine::Color3B& colour) {
  m_nType = ItemType_Text;
  m_strText = text;
  m_color = colour;
}

std::string CHyperItemText::GetSerializered() const {
  char head[32];
  std::snprintf(head, sizeof head, "<text c=\"#%02x%02x%02x\">", m_color.r, m_color.g, m_color.b);
  std::string out = head;
  // Unescaped, a '<' or '&' in a player's words would break the markup.
  appendEscaped(out, m_strText);
  out += "</text>";
  return out;
}

CHyperSerializer::CHyperSerializer(const char* text, int length) {
  if (!text || length <= 0) return;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text, static_cast<size_t>(length)) != tinyxml2::XML_SUCCESS) return;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return;
  for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    uint32_t rgb = kWhite;
    if (std::strcmp(e->Name(), "text") == 0)
      rgb = GetColor(e->Attribute("c"));
    else if (!namedColour(e->Name(), &rgb))
      continue;
    const char* runText = e->GetText();
    AddElement(std::make_unique<CHyperItemText>(runText ? runText : "", toColour(rgb)));
  }
}

CHyperItemBase* CHyperSerializer::GetElement(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

void CHyperSerializer::AddElement(std::unique_ptr<CHyperItemBase> item) {
  if (item) m_items.push_back(std::move(item));
}

uint32_t CHyperSerializer::GetColor(const char* name) {
  uint32_t rgb = kWhite;
  if (!name) return rgb;
  if (namedColour(name, &rgb) || hexColour(name, &rgb)) return rgb;
  return kWhite;
}
