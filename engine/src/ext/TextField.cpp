/*
 * Routes keyboard text to one attached field at a time and keeps that field's label in step with
 * what was typed. A field registers with the shared dispatcher when constructed, asks for the
 * keyboard through attachWithIME, and from then on receives the dispatcher's insert and delete
 * calls. Attaching and detaching first ask a "can" method, which in a text field puts the question
 * to the field's own delegate, and afterwards report through a "did" method. Edits end in
 * setString, which updates the stored text, the character count and the label together.
 */
#include "engine/TextField.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------------------
// IMEDelegate and IMEDispatcher

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

const std::string& IMEDelegate::getContentText() {
  static const std::string empty;
  return empty;
}

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  // Never destroyed: fields freed late in the process still unregister safely.
  static IMEDispatcher* instance = new IMEDispatcher();
  return instance;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
  if (delegate == nullptr) return;
  if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
    delegates_.push_back(delegate);
}

// Takes the keyboard away without asking canDetachWithIME or calling didDetachWithIME. The base
// destructor comes through here when the derived part of the delegate is already gone, so its
// overrides can no longer be reached.
void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
  delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
  if (attached_ == delegate) {
    attached_ = nullptr;
    keyboardShown_ = false;
  }
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr) return false;
  addDelegate(delegate);
  // The owner asking again gets true without a second round of callbacks.
  if (attached_ == delegate) return true;
  if (attached_ != nullptr) {
    // The current owner must let go of the keyboard first.
    if (!attached_->canDetachWithIME()) return false;
    IMEDelegate* old = attached_;
    // Cleared before the callback, so the old owner already counts as detached if it asks the
    // dispatcher from there.
    attached_ = nullptr;
    old->didDetachWithIME();
  }
  if (!delegate->canAttachWithIME()) return false;
  attached_ = delegate;
  // shows_ counts openings of the keyboard, not owners: when it passes straight from one field to
  // another, keyboardShown_ is still true and the count stays.
  if (!keyboardShown_) ++shows_;
  keyboardShown_ = true;
  delegate->didAttachWithIME();
  return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr || attached_ != delegate) return false;
  if (!delegate->canDetachWithIME()) return false;
  attached_ = nullptr;
  keyboardShown_ = false;
  delegate->didDetachWithIME();
  return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len) {
  if (attached_ == nullptr || text == nullptr || len == 0) return;
  attached_->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward() {
  if (attached_ != nullptr) attached_->deleteBackward();
}

const std::string& IMEDispatcher::getContentText() {
  return attached_ != nullptr ? attached_->getContentText() : empty_;
}

// Forgets the owner without any callback; delegates_ keeps its registrations.
void IMEDispatcher::reset() {
  attached_ = nullptr;
  keyboardShown_ = false;
  shows_ = 0;
}

// ---------------------------------------------------------------------------
// TextFieldTTF

namespace {
// Counts UTF-8 characters by skipping continuation bytes, which have the bit form 10xxxxxx. "aé"
// is 61 C3 A9: 61 and C3 count, A9 does not, so the result is 2.
int countCodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

TextFieldTTF::TextFieldTTF() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }

TextFieldTTF::~TextFieldTTF() = default;

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
  return createWith<TextFieldTTF>(
      static_cast<bool (TextFieldTTF::*)(const std::string&, const std::string&, float)>(
          &TextFieldTTF::initWithPlaceHolder),
      placeholder, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
  return createWith<TextFieldTTF>(
      static_cast<bool (TextFieldTTF::*)(const std::string&, const Size&, TextHAlignment, const std::string&,
                                         float)>(&TextFieldTTF::initWithPlaceHolder),
      placeholder, dimensions, alignment, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                       float fontSize) {
  // Stored first because the setString("") below falls back to it for the label.
  placeholder_ = placeholder;
  if (!LabelTTF::initWithString(placeholder, fontName, fontSize)) return false;
  setString("");  // the label's own initialisation may have set the placeholder as our text
  return true;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
  placeholder_ = placeholder;
  if (!LabelTTF::initWithString(placeholder, fontName, fontSize, dimensions, alignment)) return false;
  setString("");
  return true;
}

// The placeholder goes to the label alone: for empty text, inputText_ stays empty and charCount_
// is 0 while the label shows the placeholder.
void TextFieldTTF::setString(const std::string& text) {
  inputText_ = text;
  charCount_ = countCodePoints(inputText_);
  LabelTTF::setString(inputText_.empty() ? placeholder_ : inputText_);
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  if (inputText_.empty()) LabelTTF::setString(placeholder_);
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }

bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

bool TextFieldTTF::isAttachedWithIME() const {
  return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == static_cast<const IMEDelegate*>(this);
}

// True from the delegate is a veto, the reverse of this method's own result. Without a delegate
// the field may attach.
bool TextFieldTTF::canAttachWithIME() {
  return delegate_ == nullptr || !delegate_->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME() {
  return delegate_ == nullptr || !delegate_->onTextFieldDetachWithIME(this);
}

void TextFieldTTF::insertText(const char* text, size_t len) {
  if (text == nullptr || len == 0) return;
  std::string insert(text, len);
  const size_t lineFeed = insert.find('\n');
  // Cuts the text at the first line feed: "ab\ncd" inserts "ab", then the line feed is handled
  // below, and "cd" is dropped.
  if (lineFeed != std::string::npos) insert.resize(lineFeed);
  RefPtr<TextFieldTTF> keep(this);  // the delegate may remove the field
  if (!insert.empty()) {
    // True means the delegate took the text itself, so the field adds nothing.
    if (delegate_ != nullptr && delegate_->onTextFieldInsertText(this, insert.data(), insert.size())) return;
    std::string text2 = inputText_ + insert;
    setString(text2);
  }
  if (lineFeed == std::string::npos) return;
  // The line feed is the keyboard's "done": offered to the delegate, then it closes.
  if (delegate_ != nullptr && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
  detachWithIME();
}

void TextFieldTTF::deleteBackward() {
  if (inputText_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a whole character goes. In "aé" (61 C3
  // A9) start moves from 2 to 1, the delegate is offered C3 A9, and "a" remains.
  size_t start = inputText_.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(inputText_[start]) & 0xC0) == 0x80) --start;
  const std::string deleted = inputText_.substr(start);
  RefPtr<TextFieldTTF> keep(this);
  if (delegate_ != nullptr && delegate_->onTextFieldDeleteBackward(this, deleted.data(), deleted.size()))
    return;
  setString(inputText_.substr(0, start));
}

void TextFieldTTF::onExit() {
  // A field that leaves the stage gives the keyboard back.
  if (isAttachedWithIME()) {
    IMEDispatcher* d = IMEDispatcher::sharedDispatcher();
    // Removal ends the attachment with no chance of a veto; adding the field back keeps it
    // registered for the next time it enters.
    d->removeDelegate(this);
    d->addDelegate(this);
  }
  LabelTTF::onExit();
}

}  // namespace engine
