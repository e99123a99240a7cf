/*
 * Drives a text field through the shared IME dispatcher, the way keyboard input reaches it, and
 * checks both the field's own text and what its delegate was told. Each test attaches a field,
 * sends text or deletions to the dispatcher, then reads the results back. The dispatcher is global
 * state, so the fixture resets it before each test. The later tests cover a subclass that trims
 * its text and fields that leave the scene while they hold the keyboard.
 */
#include "engine/TestSupport.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_testing/EngineTest.h"

namespace {

using engine::IMEDispatcher;
using engine::TextFieldDelegate;
using engine::TextFieldTTF;

// A profile-like dialog: records what reaches it and can refuse.
struct Dialog : TextFieldDelegate {
  std::vector<std::string> inserted;
  int attached = 0, detached = 0, submitted = 0;
  // Each flag is returned as it stands from its callback, where true means the field must not
  // carry out the action.
  bool refuseInsert = false, refuseDelete = false, refuseAttach = false;
  bool onTextFieldAttachWithIME(TextFieldTTF*) override {
    ++attached;
    return refuseAttach;
  }
  bool onTextFieldDetachWithIME(TextFieldTTF*) override {
    ++detached;
    return false;
  }
  bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t len) override {
    // Built from the pointer and the length together, so the record holds just the bytes reported
    // for this call.
    std::string s(text, len);
    if (s == "\n") ++submitted;
    inserted.push_back(s);
    return refuseInsert;
  }
  bool onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) override { return refuseDelete; }
};

class TextFieldTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The dispatcher outlives a single test; without the reset, a keyboard left open by one would
    // break the closed-keyboard check that starts another.
    IMEDispatcher::sharedDispatcher()->reset();
    field_ = TextFieldTTF::textFieldWithPlaceHolder("", "arial", 30);
    field_->setDelegate(&dialog_);
    engine::test::runScene()->addChild(field_);
  }
  // Goes through the dispatcher and not the field, so the text lands in whichever field is
  // attached, or nowhere.
  void type(const std::string& s) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(s); }

  Dialog dialog_;
  TextFieldTTF* field_ = nullptr;
};

TEST_F(TextFieldTest, KeyboardOpensAndClosesWithTheField) {
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
  type("ignored");  // nothing is attached yet
  EXPECT_EQ(field_->getString(), "");
  ASSERT_TRUE(field_->attachWithIME());
  EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
  EXPECT_TRUE(field_->isAttachedWithIME());
  EXPECT_EQ(dialog_.attached, 1);
  ASSERT_TRUE(field_->detachWithIME());
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
  EXPECT_EQ(dialog_.detached, 1);
  // The field is detached by now, so this second attach meets the refusal from a closed keyboard
  // and must leave it closed.
  dialog_.refuseAttach = true;
  EXPECT_FALSE(field_->attachWithIME());
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
}

TEST_F(TextFieldTest, TypingAndDeletingWholeCharacters) {
  field_->setString("玩家");
  field_->attachWithIME();
  type("ab");
  type("中");
  EXPECT_EQ(field_->getString(), "玩家ab中");
  // Characters are counted, not bytes: in UTF-8 the text takes 6 + 2 + 3 = 11 bytes but holds 5
  // characters.
  EXPECT_EQ(field_->getCharCount(), 5);
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field_->getString(), "玩家ab");
  // Three deletions take b, a and then 家, whose three bytes must go together or the string would
  // end in a broken character.
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field_->getString(), "玩");
  dialog_.refuseDelete = true;
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field_->getString(), "玩");
}

TEST_F(TextFieldTest, PlaceholderShowsWhileEmpty) {
  field_->setPlaceHolder("请输入昵称");
  EXPECT_TRUE(field_->isShowingPlaceHolder());
  EXPECT_EQ(field_->getShownText(), "请输入昵称");
  EXPECT_EQ(field_->getString(), "");
  field_->attachWithIME();
  type("x");
  EXPECT_FALSE(field_->isShowingPlaceHolder());
  EXPECT_EQ(field_->getShownText(), "x");
  // Deleting the last character brings the placeholder back without another call to set it.
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_EQ(field_->getShownText(), "请输入昵称");
}

TEST_F(TextFieldTest, RefusedInsertionChangesNothing) {
  field_->attachWithIME();
  dialog_.refuseInsert = true;
  type("abc");
  EXPECT_EQ(field_->getString(), "");
  // The delegate hears the whole text before the field changes, which is what lets it refuse.
  EXPECT_EQ(dialog_.inserted, (std::vector<std::string>{"abc"}));
}

TEST_F(TextFieldTest, LineFeedSubmitsAndClosesTheKeyboard) {
  field_->attachWithIME();
  type("name\nrest");
  EXPECT_EQ(field_->getString(), "name");
  // One dispatch reaches the delegate as two insertions, split at the line feed; "rest" is
  // dropped, and the line feed stays out of the string even though the dialog did not refuse it.
  EXPECT_EQ(dialog_.inserted, (std::vector<std::string>{"name", "\n"}));
  EXPECT_EQ(dialog_.submitted, 1);
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
}

// The nickname field cuts every insertion to a width of 12 (ASCII 1, others 2).
class NicknameField : public TextFieldTTF {
 public:
  static NicknameField* create() {
    // The cast names the exact member type, since template deduction cannot choose among overloads
    // from a bare name.
    return engine::createWith<NicknameField>(
        static_cast<bool (TextFieldTTF::*)(const std::string&, const std::string&, float)>(
            &TextFieldTTF::initWithPlaceHolder),
        std::string(), std::string("arial"), 30.0f);
  }
  // Lets the base class insert first, then measures the whole string from its start and keeps the
  // longest prefix that fits. Seven Chinese characters reach width 12 after the sixth; the seventh
  // would make 14, so it is cut.
  void insertText(const char* text, size_t len) override {
    TextFieldTTF::insertText(text, len);
    std::string s = getString(), out;
    int width = 0;
    for (size_t i = 0; i < s.size();) {
      size_t n = (static_cast<unsigned char>(s[i]) < 0x80) ? 1 : 3;
      int w = n == 1 ? 1 : 2;
      // Stops at the first character that does not fit and does not look for a narrower one behind
      // it: at width 11 a wide character ends the text even if a letter follows.
      if (width + w > 12) break;
      out += s.substr(i, n);
      width += w;
      i += n;
    }
    if (out != s) setString(out);
  }
};

TEST_F(TextFieldTest, SubclassMayCutWhatWasTyped) {
  NicknameField* f = NicknameField::create();
  field_->getParent()->addChild(f);
  field_->attachWithIME();
  f->attachWithIME();
  type("一二三四五六七");
  EXPECT_EQ(f->getString(), "一二三四五六");
  EXPECT_FALSE(field_->isAttachedWithIME());  // the keyboard moved to the new field
}

// A dialog that closes itself when the player presses "done".
struct Closer : TextFieldDelegate {
  bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t len) override {
    // Runs while the field is still inside its own insertion, so the field has to survive its
    // removal until that call returns.
    if (std::string(text, len) == "\n") sender->removeFromParent();
    return false;
  }
};

TEST_F(TextFieldTest, DelegateMayRemoveTheFieldWhileTyping) {
  Closer closer;
  field_->setDelegate(&closer);
  field_->attachWithIME();
  type("bye\n");
  advance(0.1);  // the field is gone now
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
  type("more");  // reaches nobody
}

TEST_F(TextFieldTest, FieldLeavingTheStageGivesUpTheKeyboard) {
  field_->attachWithIME();
  // Holds a reference of the test's own, so that the field can still be read after the scene lets
  // go of it; the release at the end balances it.
  field_->retain();
  field_->removeFromParent();
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
  type("x");
  EXPECT_EQ(field_->getString(), "");
  field_->release();
}

}  // namespace
