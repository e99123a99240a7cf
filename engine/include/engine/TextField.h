#pragma once
// Editable text and the input method.
//
// The input-method dispatcher stands for the device keyboard: one delegate at
// a time is attached to it (attachWithIME shows the keyboard, detachWithIME
// hides it), and what the player types reaches the attached delegate through
// dispatchInsertText and dispatchDeleteBackward. Tests type by calling those.
//
// TextFieldTTF is a label that shows its text, or its placeholder while the
// text is empty. Its delegate may refuse attaching, detaching, each insertion
// and each deletion. Inserted text is cut at the first line feed; the line
// feed itself is then offered to the delegate as an insertion of "\n" and,
// unless refused, closes the keyboard. Deleting backward removes one whole
// UTF-8 character.
#include <string>
#include <vector>

#include "engine/Label.h"

namespace engine {

class IMEDelegate {
 public:
  virtual ~IMEDelegate();
  virtual bool attachWithIME();
  virtual bool detachWithIME();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* text, size_t len) {
    (void)text;
    (void)len;
  }
  virtual void deleteBackward() {}
  virtual const std::string& getContentText();
};

class IMEDispatcher {
 public:
  static IMEDispatcher* sharedDispatcher();
  static IMEDispatcher* getInstance() { return sharedDispatcher(); }

  void addDelegate(IMEDelegate* delegate);
  void removeDelegate(IMEDelegate* delegate);
  bool attachDelegateWithIME(IMEDelegate* delegate);
  bool detachDelegateWithIME(IMEDelegate* delegate);

  // What the keyboard sends; ignored while nothing is attached.
  void dispatchInsertText(const char* text, size_t len);
  void dispatchInsertText(const std::string& text) { dispatchInsertText(text.data(), text.size()); }
  void dispatchDeleteBackward();
  const std::string& getContentText();

  IMEDelegate* getAttachedDelegate() const { return attached_; }
  bool isKeyboardShown() const { return keyboardShown_; }
  // Keyboard opened / closed, in order, for tests.
  unsigned int keyboardShowCount() const { return shows_; }
  void reset();

 private:
  std::vector<IMEDelegate*> delegates_;
  IMEDelegate* attached_ = nullptr;
  bool keyboardShown_ = false;
  unsigned int shows_ = 0;
  std::string empty_;
};

class TextFieldTTF;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  // Each returns true to refuse.
  virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) {
    (void)sender;
    return false;
  }
  virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) {
    (void)sender;
    return false;
  }
  virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t len) {
    (void)sender;
    (void)text;
    (void)len;
    return false;
  }
  virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* delText, size_t len) {
    (void)sender;
    (void)delText;
    (void)len;
    return false;
  }
  virtual bool onDraw(TextFieldTTF* sender) {
    (void)sender;
    return false;
  }
};

class TextFieldTTF : public LabelTTF, public IMEDelegate {
 public:
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                TextHAlignment alignment, const std::string& fontName,
                                                float fontSize);
  TextFieldTTF();
  ~TextFieldTTF() override;

  bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
  bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                           const std::string& fontName, float fontSize);

  TextFieldDelegate* getDelegate() const { return delegate_; }
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

  // The text typed (not the placeholder).
  void setString(const std::string& text) override;
  const std::string& getString() const override { return inputText_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  const Color3B& getColorSpaceHolder() const { return colorSpaceHolder_; }
  void setColorSpaceHolder(const Color3B& color) { colorSpaceHolder_ = color; }
  // Characters (code points) of the text.
  int getCharCount() const { return charCount_; }
  // The placeholder is what shows while the text is empty.
  bool isShowingPlaceHolder() const { return inputText_.empty(); }
  const std::string& getShownText() const { return LabelTTF::getString(); }

  bool attachWithIME() override;
  bool detachWithIME() override;
  bool isAttachedWithIME() const;

  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  void insertText(const char* text, size_t len) override;
  void deleteBackward() override;
  const std::string& getContentText() override { return inputText_; }

  void onExit() override;

  const char* typeName() const override { return "TextFieldTTF"; }

 private:
  TextFieldDelegate* delegate_ = nullptr;
  std::string inputText_;
  std::string placeholder_;
  Color3B colorSpaceHolder_{127, 127, 127};
  int charCount_ = 0;
};

}  // namespace engine
