// Parses the input as markup (from a copy of exactly its size, so that a read
// past the end is caught), then writes every run back and parses that again:
// the run must come back with the same text and colour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "component/hypertext/HyperSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<char> input(data, data + size);
  const CHyperSerializer serializer(input.data(), static_cast<int>(input.size()));
  for (int i = 0; i < serializer.GetCount(); ++i) {
    const CHyperItemBase* run = serializer.GetElement(i);
    const std::string markup = "<m>" + run->GetSerializered() + "</m>";
    const CHyperSerializer again(markup.data(), static_cast<int>(markup.size()));
    const CHyperItemBase* back = again.GetElement(0);
    if (again.GetCount() != 1 || back->m_strText != run->m_strText || back->m_color.r != run->m_color.r ||
        back->m_color.g != run->m_color.g || back->m_color.b != run->m_color.b)
      std::abort();
  }
  return 0;
}
