#pragma once
// Event-style XML reading for small description files (animation packs and the
// like). The document is parsed whole by tinyxml2 and then replayed to the
// delegator in document order: one startElement per element with its
// attributes, textHandler for each run of character data inside it, and one
// endElement when the element closes. Attribute lists are name, value, name,
// value, ..., terminated by a null pointer, and live only during the call.
#include <cstddef>
#include <string>

namespace engine {

class SAXDelegator {
 public:
  virtual ~SAXDelegator() = default;
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  // REQUIRES: s points at len bytes; it is not zero-terminated in general.
  virtual void textHandler(void* ctx, const char* s, size_t len) = 0;
};

class SAXParser {
 public:
  SAXParser() = default;

  // Only UTF-8 is understood; any other encoding makes init fail.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }

  // Parses size bytes of XML (no terminator needed). False when the text is
  // not well-formed or no delegator is set; nothing is reported then.
  bool parse(const char* xmlData, size_t size);
  // Reads the file through the engine's file utilities (a real file, or the
  // text the resource manifest gives for it) and parses it.
  bool parse(const std::string& filename);

  const std::string& lastError() const { return lastError_; }

 private:
  SAXDelegator* delegator_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
