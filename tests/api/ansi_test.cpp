// The functions with the suffix A, in the ANSI code page of the machines that run the tests.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/failure_sweep.h"
#include "support/host_window.h"
#include "support/objects.h"
#include "support/run_program.h"

namespace zkann::test {
namespace {

// Its strings are text of the Western code page, where every byte is one character.
class AnsiTest : public PageTest {
 protected:
  // The byte escapes in these tests, such as \xE9 for U+00E9, hold under code page 1252. On a
  // machine with another one the fatal assertion keeps the body of the test from running, so the
  // failure names the machine's setting rather than a conversion.
  void SetUp() override { ASSERT_EQ(GetACP(), 1252u); }

  // Built with the fixture, after the base class and the page that it goes on. gtest makes a new
  // fixture for each test, so no test sees what another did to it.
  AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
};

using Buffer = std::string;
// Fills output buffers before a call, so that a byte which has changed afterwards was written by
// the call.
constexpr char kUntouched = 'x';

// The narrow setters are checked through wide getters, so that a mistake made alike in a narrow
// setter and a narrow getter cannot cancel out.
TEST_F(AnsiTest, StringsArriveWideAndANullOneStaysNull) {
  ASSERT_EQ(K_AnnSetTextA(note, "caf\xE9", 0), ANN_SUCCESS);
  EXPECT_EQ(TextOf(note), L"caf\u00e9");

  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{10, 10}, {100, 10}});
  ASSERT_EQ(K_AnnSetUnit(ruler, ANNUNIT_FEET, nullptr, 2, 0), ANN_SUCCESS);
  wchar_t usual[16]{}, given[16]{};
  uint32_t size = 16;
  // Read before any abbreviation is given, as the reference for the last check: a null one must
  // bring this back rather than leave the given one or an empty text.
  K_AnnGetUnit(ruler, nullptr, usual, &size, nullptr);
  ASSERT_EQ(K_AnnSetUnitA(ruler, ANNUNIT_FEET, "pi\xE9", 2, 0), ANN_SUCCESS);
  K_AnnGetUnit(ruler, nullptr, given, &size, nullptr);
  EXPECT_STREQ(given, L"pi\u00e9");
  ASSERT_EQ(K_AnnSetUnitA(ruler, ANNUNIT_FEET, nullptr, 2, 0), ANN_SUCCESS);
  K_AnnGetUnit(ruler, nullptr, given, &size, nullptr);
  EXPECT_STREQ(given, usual);
}

TEST_F(AnsiTest, UserListsAndKeysArriveWide) {
  ASSERT_EQ(K_AnnSetUserA(note, nullptr, "J\xF6rg", 0), ANN_SUCCESS);
  int count = 0;
  // Without a capture the lambda converts to the function pointer that the export takes, so the
  // counter has to travel through the void pointer.
  const auto counting = [](AnnHandle, void* count) ZKANN_CALL {
    ++*static_cast<int*>(count);
    return ANN_SUCCESS;
  };
  // Two names are listed and the note bears the second, so a count of 1 needs the list matched
  // name by name and the byte F6 turned into the right letter.
  EXPECT_EQ(K_AnnEnumerateA(page, counting, &count, ANN_FLAG_CHILDREN | ANN_FLAG_USER, "Anna,J\xF6rg"),
            ANN_SUCCESS);
  EXPECT_EQ(count, 1);
  // The status alone does not show that the name matched anything, so the note's own state is read
  // afterwards.
  ASSERT_EQ(K_AnnSetVisibleA(page, 0, ANN_FLAG_CHILDREN | ANN_FLAG_USER, "J\xF6rg"), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetVisible, note), 0u);

  ASSERT_EQ(K_AnnLockA(note, "cl\xE9", 0), ANN_SUCCESS);
  EXPECT_STREQ(K_AnnGetUnlockKey(note), L"cl\u00e9");
  // Tried while the note is still locked, and one accent away from the key: a conversion that
  // dropped accents would let it through.
  EXPECT_EQ(K_AnnUnlockA(note, "cle", 0), ANN_ERR_WRONG_KEY);
  EXPECT_EQ(K_AnnUnlockA(note, "cl\xE9", 0), ANN_SUCCESS);
}

// Each wide getter of a string beside its twin, after a setter has given the object an 8-bit text.
struct StringGetter {
  const char* name;
  AnnObjectType type;
  // The exports differ in their parameters, so each is wrapped to take the object and the text
  // alone. The members are std::function rather than plain pointers because the two getters of the
  // link capture a variable.
  std::function<int(AnnHandle, const char*)> set;
  // The size carries the room in the buffer in, and the length out; a null buffer asks for the
  // length alone.
  std::function<int(AnnHandle, char*, uint32_t*)> getA;
  std::function<int(AnnHandle, wchar_t*, uint32_t*)> get;
};

// Takes each kind of text through the same steps: measure it, copy it into an exact fit, copy it
// into a buffer one byte short, and ask a destroyed object.
TEST_F(AnsiTest, GettersGiveTheWideTextAndLengthInBytes) {
  uint32_t type = 0;
  const StringGetter getters[] = {
      {"text", ANNOBJECT_NOTE, [](AnnHandle h, const char* s) { return K_AnnSetTextA(h, s, 0); },
       K_AnnGetTextA, K_AnnGetText},
      {"rich text", ANNOBJECT_RTF, [](AnnHandle h, const char* s) { return K_AnnSetTextA(h, s, 0); },
       K_AnnGetTextA, K_AnnGetText},
      {"font name", ANNOBJECT_TEXT, [](AnnHandle h, const char* s) { return K_AnnSetFontNameA(h, s, 0); },
       K_AnnGetFontNameA, K_AnnGetFontName},
      {"unit", ANNOBJECT_RULER,
       [](AnnHandle h, const char* s) { return K_AnnSetUnitA(h, ANNUNIT_FEET, s, 1, 0); },
       [](AnnHandle h, char* b, uint32_t* n) { return K_AnnGetUnitA(h, nullptr, b, n, nullptr); },
       [](AnnHandle h, wchar_t* b, uint32_t* n) { return K_AnnGetUnit(h, nullptr, b, n, nullptr); }},
      {"angle unit", ANNOBJECT_PROTRACTOR,
       [](AnnHandle h, const char* s) {
         return K_AnnSetProtractorOptionsA(h, 1, ANN_ANGLE_DEGREES, s, 1, 20, 0);
       },
       [](AnnHandle h, char* b, uint32_t* n) {
         // This export takes the size before the buffer, the reverse of the others in the table;
         // the wrapper puts them in the common order.
         return K_AnnGetProtractorOptionsA(h, nullptr, nullptr, n, b, nullptr, nullptr);
       },
       [](AnnHandle h, wchar_t* b, uint32_t* n) {
         return K_AnnGetProtractorOptions(h, nullptr, nullptr, n, b, nullptr, nullptr);
       }},
      {"link", ANNOBJECT_HOTSPOT,
       [](AnnHandle h, const char* s) { return K_AnnSetHyperlinkA(h, ANN_LINK_WEBPAGE, 0, 0, s, 0); },
       [&](AnnHandle h, char* b, uint32_t* n) {
         return K_AnnGetHyperlinkA(h, &type, nullptr, nullptr, b, n);
       },
       [&](AnnHandle h, wchar_t* b, uint32_t* n) {
         return K_AnnGetHyperlink(h, &type, nullptr, nullptr, b, n);
       }},
      {"menu text", ANNOBJECT_AUTOMATION,
       [](AnnHandle h, const char* s) { return K_AnnSetAutoTextA(h, ANN_TEXT_TEXT_TITLE, s); },
       [](AnnHandle h, char* b, uint32_t* n) { return K_AnnGetAutoTextA(h, ANN_TEXT_TEXT_TITLE, b, n); },
       [](AnnHandle h, wchar_t* b, uint32_t* n) { return K_AnnGetAutoText(h, ANN_TEXT_TEXT_TITLE, b, n); }},
  };
  // Fifteen characters, four of them accented: 15 bytes in this code page, where UTF-8 would take
  // 19. A hexadecimal escape swallows the hex digits that follow it, so each one here stands
  // before a space or a letter past F.
  const std::string text = "R\xE9sum\xE9 \xE0 Z\xFCrich";
  AnnHandle gone = nullptr;
  K_AnnCreate(ANNOBJECT_NOTE, &gone);
  K_AnnDestroy(gone, 0);
  for (const StringGetter& getter : getters) {
    SCOPED_TRACE(getter.name);
    // A ruler is given two points, a protractor three, and the rest a box. The automation belongs
    // to the fixture; its conversion is spelled out so that both arms of the conditional are
    // handles.
    const AnnHandle object = getter.type == ANNOBJECT_AUTOMATION ? automation.operator AnnHandle()
                             : getter.type == ANNOBJECT_RULER
                                 ? AddPoints(page, getter.type, {{10, 10}, {100, 10}})
                             : getter.type == ANNOBJECT_PROTRACTOR
                                 ? AddPoints(page, getter.type, {{10, 10}, {100, 10}, {100, 100}})
                                 : AddBox(page, getter.type);
    // A fatal failure here ends the whole test, so the rows that follow are not tried; the trace
    // tells which row it was.
    ASSERT_EQ(getter.set(object, text.c_str()), ANN_SUCCESS);

    // Both lengths are asked for with a null buffer. They must agree because one character is one
    // byte here.
    uint32_t wideSize = 0, size = 0;
    ASSERT_EQ(getter.get(object, nullptr, &wideSize), ANN_SUCCESS);
    ASSERT_EQ(getter.getA(object, nullptr, &size), ANN_SUCCESS);
    EXPECT_EQ(size, wideSize);
    // The protractor is exempt because its abbreviation is optional: with neither a buffer nor a
    // size the call leaves it out and succeeds.
    if (getter.type != ANNOBJECT_PROTRACTOR) {
      EXPECT_EQ(getter.getA(object, nullptr, nullptr), ANN_ERR_INVALID_PARAMETER);
    }

    // Sixteen bytes for 15 characters, the exact fit. The whole buffer is compared, so the
    // terminator must have been written too.
    Buffer buffer(text.size() + 1, kUntouched);
    size = static_cast<uint32_t>(buffer.size());
    ASSERT_EQ(getter.getA(object, buffer.data(), &size), ANN_SUCCESS);
    EXPECT_EQ(buffer, text + '\0');

    // One byte short, with room for the text but not for its terminator. The call must refuse and
    // leave an empty string, not a truncated one.
    buffer.assign(text.size(), kUntouched);
    size = static_cast<uint32_t>(buffer.size());
    EXPECT_EQ(getter.getA(object, buffer.data(), &size), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(buffer[0], '\0');

    buffer.assign(text.size() + 1, kUntouched);
    // The code is not named, as the twins only have to agree on it. A refused handle leaves the
    // buffer as it was, whereas a short buffer is emptied.
    EXPECT_EQ(getter.getA(gone, buffer.data(), &size), getter.get(gone, nullptr, &wideSize));
    EXPECT_EQ(buffer, Buffer(text.size() + 1, kUntouched));
  }
}

TEST_F(AnsiTest, ALinkWithoutTextLeavesTheBufferAlone) {
  const AnnHandle hotspot = AddBox(page, ANNOBJECT_HOTSPOT);
  ASSERT_EQ(K_AnnSetHyperlinkA(hotspot, ANN_LINK_MESSAGE, WM_USER, 7, "unused", 0), ANN_SUCCESS);
  // The text given above needs 7 bytes and 8 are offered, so an untouched buffer means that a
  // message link has no text to give, not that it lacked room.
  uint32_t type = 0, message = 0, param = 0, size = 8;
  Buffer buffer(size, kUntouched);
  EXPECT_EQ(K_AnnGetHyperlinkA(hotspot, &type, &message, &param, buffer.data(), &size), ANN_SUCCESS);
  EXPECT_EQ(type, ANN_LINK_MESSAGE);
  EXPECT_EQ(message, uint32_t{WM_USER});
  EXPECT_EQ(param, 7u);
  EXPECT_EQ(buffer, Buffer(8, kUntouched));
  EXPECT_EQ(size, 8u);
}

TEST_F(AnsiTest, TheAngleNeedsASizeOnlyForAnAbbreviation) {
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{10, 10}, {100, 10}, {100, 100}});
  ASSERT_EQ(K_AnnSetProtractorOptionsA(protractor, 1, ANN_ANGLE_RADIANS, "r", 3, 25, 0), ANN_SUCCESS);
  uint32_t unit = 0, precision = 0;
  double radius = 0;
  // With both the size and the buffer null the abbreviation is skipped, and the other values still
  // arrive.
  EXPECT_EQ(K_AnnGetProtractorOptionsA(protractor, nullptr, &unit, nullptr, nullptr, &precision, &radius),
            ANN_SUCCESS);
  EXPECT_EQ(unit, ANN_ANGLE_RADIANS);
  EXPECT_EQ(precision, 3u);
  EXPECT_EQ(radius, 25);
  char buffer[4];
  EXPECT_EQ(K_AnnGetProtractorOptionsA(protractor, nullptr, nullptr, nullptr, buffer, nullptr, nullptr),
            ANN_ERR_INVALID_PARAMETER);
  uint32_t size = sizeof buffer;
  EXPECT_EQ(K_AnnGetProtractorOptionsA(protractor, nullptr, nullptr, &size, buffer, nullptr, nullptr),
            ANN_SUCCESS);
  EXPECT_STREQ(buffer, "r");
  EXPECT_EQ(size, 2u);
}

// Zeroes the record and fills in its own size, which the exports check. The text stays the
// caller's memory: a setter reads it up to its terminator and a getter writes into it, so the
// calls of the getter are those that give a size.
AnnNameOptionsA NameOptions(uint32_t flags, char* text, uint32_t textSize = 0) {
  AnnNameOptionsA options{};
  options.Size = sizeof options;
  options.Flags = flags;
  options.Text = text;
  options.TextSize = textSize;
  return options;
}

TEST_F(AnsiTest, NameOptionsGoThereAndBack) {
  // An array rather than a literal, since the record's field points to writable characters. Its
  // sizeof, 10 for nine letters and the terminator, is the expected length below.
  char name[] = "\xC9tiquette";
  AnnNameOptionsA set = NameOptions(ANN_NAME_TEXT | ANN_NAME_FONT_FACE | ANN_NAME_OFFSET, name);
  std::strcpy(set.Font.Face, "Courier New");
  set.OffsetX = 4;
  set.OffsetY = -3;
  ASSERT_EQ(K_AnnSetNameOptionsA(note, &set, 0), ANN_SUCCESS);

  // Holds no zero byte, so the string comparison can succeed only if the getter writes the
  // terminator itself.
  Buffer uninitialised(50, '\xCD');
  AnnNameOptionsA got = NameOptions(ANN_NAME_TEXT | ANN_NAME_TEXT_SIZE | ANN_NAME_FONT_FACE | ANN_NAME_OFFSET,
                                    uninitialised.data(), 50);
  ASSERT_EQ(K_AnnGetNameOptionsA(note, &got, sizeof got), ANN_SUCCESS);
  EXPECT_STREQ(got.Text, name);
  EXPECT_EQ(got.TextSize, sizeof name);
  EXPECT_STREQ(got.Font.Face, "Courier New");
  EXPECT_EQ(got.OffsetX, 4);
  EXPECT_EQ(got.OffsetY, -3);

  char small[4];
  got = NameOptions(ANN_NAME_TEXT, small, sizeof small);
  EXPECT_EQ(K_AnnGetNameOptionsA(note, &got, sizeof got), ANN_ERR_INVALID_PARAMETER);
  EXPECT_STREQ(small, "");
}

TEST_F(AnsiTest, NameOptionsOfTheWrongSizeOrWithoutANameAreRefused) {
  char name[] = "old";
  AnnNameOptionsA options = NameOptions(ANN_NAME_TEXT, name);
  ASSERT_EQ(K_AnnSetNameOptionsA(note, &options, 0), ANN_SUCCESS);

  char other[] = "new";
  // Other options do not make up for a missing name: without ANN_NAME_TEXT the narrow setter
  // refuses the record.
  options = NameOptions(ANN_NAME_SHOW, other);
  EXPECT_EQ(K_AnnSetNameOptionsA(note, &options, 0), ANN_ERR_INVALID_PARAMETER);
  options = NameOptions(ANN_NAME_TEXT, nullptr);
  EXPECT_EQ(K_AnnSetNameOptionsA(note, &options, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetNameOptionsA(note, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
  options = NameOptions(ANN_NAME_TEXT, other);
  options.Size = sizeof(AnnNameOptions);
  EXPECT_EQ(K_AnnSetNameOptionsA(note, &options, 0), ANN_ERR_STRUCT_SIZE);

  char buffer[8];
  options = NameOptions(ANN_NAME_TEXT, buffer, sizeof buffer);
  // Here the record's own Size is right and the argument is wrong.
  EXPECT_EQ(K_AnnGetNameOptionsA(note, &options, sizeof(AnnNameOptions)), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnGetNameOptionsA(note, nullptr, sizeof options), ANN_ERR_INVALID_PARAMETER);
  // After four refused setters the name must still be the first one, so none of them may have
  // stored anything.
  ASSERT_EQ(K_AnnGetNameOptionsA(note, &options, sizeof options), ANN_SUCCESS);
  EXPECT_STREQ(buffer, "old");
}

// A failure never erases the name. Converting comes first, so that failing leaves the old one; a failure
// while the object is measured afresh, after the name is stored, leaves the new one.
TEST_F(AnsiTest, NamingWithoutMemoryNeverErasesTheName) {
  char name[] = "Nom d\xE9j\xE0 vu";
  char old[] = "old";
  // Set again after each attempt, so that every round starts from the old name and a new name left
  // by the last round cannot pass for a result.
  const AnnNameOptionsA before = NameOptions(ANN_NAME_TEXT, old);
  AnnNameOptionsA options = NameOptions(ANN_NAME_TEXT, name);
  K_AnnSetNameOptionsA(note, &before, 0);
  int failures = 0;
  SweepAllocations([&] { return K_AnnSetNameOptionsA(note, &options, 0); },
                   [&](int status, bool failed) {
                     char read[32] = "";
                     AnnNameOptionsA got = NameOptions(ANN_NAME_TEXT, read, sizeof read);
                     ASSERT_EQ(K_AnnGetNameOptionsA(note, &got, sizeof got), ANN_SUCCESS);
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     const std::string_view now{read};
                     // Compares contents, since a string_view is on the left. After a success only
                     // the new name will do; after a failure either will.
                     EXPECT_TRUE(now == name || (failed && now == old)) << now;
                     failures += failed && now == old;
                     K_AnnSetNameOptionsA(note, &before, 0);
                   });
#ifdef ZKANN_CHECKED
  // Without this the sweep could pass although no attempt ever failed before the name was stored,
  // and the keeping of the old one would be untested.
  EXPECT_GT(failures, 0) << "No failure came before the name was stored.";
#endif
}

// What one callback saw, copied into strings of its own, so that the vector does not depend on how
// long the library keeps its pointers valid.
struct Token {
  char character;
  std::string description, value;
};

// A std::string cannot be made from a null pointer, so null is recorded as "(null)", which also
// keeps it apart from an empty text.
int ZKANN_CALL CollectToken(int32_t, int32_t, const AnnTextTokenA* token, void* tokens) {
  static_cast<std::vector<Token>*>(tokens)->push_back({token->Token,
                                                       token->Description ? token->Description : "(null)",
                                                       token->Value ? token->Value : "(null)"});
  return ANN_SUCCESS;
}

TEST_F(AnsiTest, TextTokensGoThereAndBack) {
  // Starts from an empty table, so that the one token found later can only be the one inserted
  // here.
  ASSERT_EQ(K_AnnClearTextTokenTable(automation), ANN_SUCCESS);
  const AnnTextTokenA token{sizeof token, '\xE9', "\xC9t\xE9", nullptr, ANN_TOKEN_STRING, 0};
  ASSERT_EQ(K_AnnInsertTextTokenTableA(automation, &token), ANN_SUCCESS);
  std::vector<Token> tokens;
  ASSERT_EQ(K_AnnEnumerateTextTokenTableA(automation, CollectToken, &tokens), ANN_SUCCESS);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].character, '\xE9');
  EXPECT_EQ(tokens[0].description, "\xC9t\xE9");
  EXPECT_EQ(tokens[0].value, "(null)");

  // Finds the entry only if the character is converted here in the same way as on insertion.
  ASSERT_EQ(K_AnnDeleteTextTokenTableA(automation, '\xE9'), ANN_SUCCESS);
  tokens.clear();
  K_AnnEnumerateTextTokenTableA(automation, CollectToken, &tokens);
  EXPECT_TRUE(tokens.empty());
}

TEST_F(AnsiTest, TextTokensOfTheWrongSizeOrWithoutACallbackAreRefused) {
  AnnTextTokenA token{sizeof(AnnTextToken), 'Q', "", "v", ANN_TOKEN_STRING, 0};
  EXPECT_EQ(K_AnnInsertTextTokenTableA(automation, &token), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnInsertTextTokenTableA(automation, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnEnumerateTextTokenTableA(automation, nullptr, nullptr), ANN_ERR_INVALID_PARAMETER);
}

FileLibSaveOptionsA SaveOptions(uint32_t pageFlags) {
  FileLibSaveOptionsA options{};
  options.Size = sizeof options;
  options.PageFlags = pageFlags;
  return options;
}

TEST_F(AnsiTest, SaveOptionsArriveOrAreRefusedBeforeTheFile) {
  HGLOBAL block = nullptr;
  FileLibSaveOptionsA options = SaveOptions(ANN_SAVE_REPLACE_PAGE | ANN_SAVE_INSERT_PAGE);
  EXPECT_EQ(K_AnnSaveMemoryA(page, ANN_FORMAT_XML, 0, &block, nullptr, &options), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSaveA("refused.xml", page, ANN_FORMAT_XML, 0, &options), ANN_ERR_INVALID_PARAMETER);
  options = SaveOptions(0);
  options.Size = sizeof(FileLibSaveOptions);
  EXPECT_EQ(K_AnnSaveA("refused.xml", page, ANN_FORMAT_XML, 0, &options), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnSaveA(nullptr, page, ANN_FORMAT_XML, 0, nullptr),
            K_AnnSave(nullptr, page, ANN_FORMAT_XML, 0, nullptr));
  // No refused call may have created the file. The name is relative, so a file of that name
  // already in the working directory would fail this as well.
  EXPECT_EQ(GetFileAttributesA("refused.xml"), INVALID_FILE_ATTRIBUTES);

  options = SaveOptions(0);
  ASSERT_EQ(K_AnnSaveMemoryA(page, ANN_FORMAT_XML, 0, &block, nullptr, &options), ANN_SUCCESS);
  EXPECT_NE(block, nullptr);
  // The block was handed to the caller, which has to free it.
  GlobalFree(block);
}

// The wide getter counts plain text without its terminator, and gives RTF as the bytes it stores.
TEST_F(AnsiTest, RichTextIsMeasuredBeforeItIsCopied) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF);
  ASSERT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, "Hello", 0), ANN_SUCCESS);
  uint32_t size = 0;
  ASSERT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, nullptr, &size), ANN_SUCCESS);
  EXPECT_EQ(size, 5u);
  Buffer buffer(8, kUntouched);
  // Room for five letters and the terminator, although the length reported above was 5: for plain
  // text the caller must add one.
  size = 6;
  ASSERT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, buffer.data(), &size), ANN_SUCCESS);
  // The length is passed because the expected bytes contain a zero. The two last ones show that
  // nothing past the terminator was written.
  EXPECT_EQ(buffer, Buffer("Hello\0xx", 8));
  EXPECT_EQ(size, 5u);
  size = 5;
  EXPECT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, buffer.data(), &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(buffer[0], '\0');

  uint32_t wideSize = 0;
  ASSERT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_RTF, nullptr, &wideSize), ANN_SUCCESS);
  // The wide getter's bytes are the reference: RTF is 8-bit in both twins, so they must match byte
  // for byte.
  std::string wide(wideSize, '\0');
  ASSERT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_RTF, wide.data(), &wideSize), ANN_SUCCESS);
  ASSERT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_SUCCESS);
  EXPECT_EQ(size, wideSize);
  // Two spare bytes, which must stay as they are: RTF is given without a terminator.
  buffer.assign(wideSize + 2, kUntouched);
  size = wideSize + 2;
  ASSERT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_RTF, buffer.data(), &size), ANN_SUCCESS);
  EXPECT_EQ(buffer, wide + "xx");
  EXPECT_EQ(size, wideSize);
  buffer.assign(wideSize, kUntouched);
  // One byte short. RTF is refused differently from plain text: the buffer is left alone instead
  // of emptied, and the size comes back as a hint for the next try.
  size = wideSize - 1;
  EXPECT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_RTF, buffer.data(), &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(buffer, Buffer(wideSize, kUntouched));
  EXPECT_EQ(size, wideSize) << "the size it needs";
}

TEST_F(AnsiTest, RichTextTakesRtfOfTheCodePageAndAnswersTheWideCodes) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF);
  // The accent is a raw byte of the code page, and the bold group must vanish from the plain text
  // without taking its word along.
  ASSERT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_RTF, "{\\rtf1 caf\xE9 {\\b au} lait}", 0), ANN_SUCCESS);
  char text[16] = "";
  uint32_t size = sizeof text;
  ASSERT_EQ(K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, text, &size), ANN_SUCCESS);
  EXPECT_STREQ(text, "caf\xE9 au lait");
  EXPECT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_RTF, "not rtf", 0), ANN_ERR_INVALID_PARAMETER);
  // The wide setter answers a null text with this code too.
  EXPECT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_RTF, nullptr, 0), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(TextOf(rich), L"caf\u00e9 au lait");

  std::memset(text, kUntouched, sizeof text);
  for (const uint32_t format : {ANN_RTF_FORMAT_TEXT, ANN_RTF_FORMAT_RTF}) {
    size = sizeof text;
    EXPECT_EQ(K_AnnGetTextRTFA(note, format, text, &size), ANN_ERR_NOT_SUPPORTED);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(K_AnnGetTextRTFA(rich, format, text, nullptr), ANN_ERR_INVALID_PARAMETER);
  }
  size = sizeof text;
  // Neither of the two formats. The marker has to survive this call and the four of the loop.
  EXPECT_EQ(K_AnnGetTextRTFA(rich, 3, text, &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(text[0], kUntouched);
}

TEST_F(AnsiTest, RichTextWithoutMemoryIsNotGiven) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF);
  ASSERT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_TEXT, "Hello", 0), ANN_SUCCESS);
  Buffer buffer(400, kUntouched);
  SweepAllocations(
      [&] {
        uint32_t size = static_cast<uint32_t>(buffer.size());
        return K_AnnGetTextRTFA(rich, ANN_RTF_FORMAT_RTF, buffer.data(), &size);
      },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
        // RTF begins with a brace, so the first byte tells whether anything was given; it must
        // change on success and not otherwise.
        EXPECT_EQ(buffer[0] == kUntouched, failed);
        buffer.assign(400, kUntouched);
      });
}

// A tool bar of the library's buttons, or of the host's.
class AnsiToolBar : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the bar goes while its host window still
  // stands. IsWindow also covers a bar that was never created.
  ~AnsiToolBar() override {
    if (IsWindow(bar)) DestroyWindow(bar);
  }

  // With no buttons the library supplies its own. The fatal assertion needs a void function, and
  // it ends this helper but not the test that called it.
  void Create(uint32_t count = 0, const AnnToolBarButtonA* buttons = nullptr) {
    ASSERT_EQ(K_AnnCreateToolBarA(host.get(), nullptr, 0, FALSE, &bar, count, buttons), ANN_SUCCESS);
  }

  uint32_t Count() {
    uint32_t count = 0;
    EXPECT_EQ(K_AnnGetToolBarButtonsA(bar, nullptr, sizeof(AnnToolBarButtonA), &count), ANN_SUCCESS);
    return count;
  }

  // What is returned owns pictures and texts: the caller has to pass it to
  // K_AnnFreeToolBarButtons, or the check for leftovers fails the test.
  std::vector<AnnToolBarButton> WideButtons() {
    uint32_t count = Count();
    std::vector<AnnToolBarButton> buttons(count);
    EXPECT_EQ(K_AnnGetToolBarButtons(bar, buttons.data(), sizeof(AnnToolBarButton), &count), ANN_SUCCESS);
    return buttons;
  }

  HostWindow host;
  HWND bar = nullptr;
};

// Gives what the narrow twin of a wide text should be. Null becomes the same marker as in Text, so
// that two nulls match and a null differs from an empty text. A text has to fit in 63 bytes.
std::string Narrow(const wchar_t* text) {
  if (!text) return "(null)";
  char narrow[64] = "";
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

std::string Text(const char* text) { return text ? text : "(null)"; }

TEST_F(AnsiToolBar, GivesTheButtonsOfTheWideFunctionAndFreesThemWhole) {
  Create();
  std::vector<AnnToolBarButton> wide = WideButtons();
  ASSERT_EQ(wide.size(), 30u);
  uint32_t count = 12345;
  std::vector<AnnToolBarButtonA> buttons(30);
  ASSERT_EQ(K_AnnGetToolBarButtonsA(bar, buttons.data(), sizeof(AnnToolBarButtonA), &count), ANN_SUCCESS);
  EXPECT_EQ(count, 12345u) << "written only without an array";

  ASSERT_EQ(buttons[17].SubToolCount, 26u);
  EXPECT_EQ(buttons[17].Flags & ANN_BUTTON_SUBTOOLS, ANN_BUTTON_SUBTOOLS);
  for (size_t i = 0; i < wide.size(); ++i) {
    SCOPED_TRACE(i);
    const AnnToolBarButtonA& button = buttons[i];
    EXPECT_EQ(button.Size, sizeof(AnnToolBarButtonA));
    EXPECT_EQ(button.Tool, wide[i].Tool);
    EXPECT_EQ(button.TipRow, wide[i].TipRow);
    EXPECT_EQ(Text(button.TipText), Narrow(wide[i].TipText));
    ASSERT_NE(button.Image, nullptr);
    EXPECT_EQ(button.Image->Width, wide[i].Image->Width);
    // Only the presence is compared, as the two arrays hold pictures of their own and are freed
    // separately.
    EXPECT_EQ(button.ActiveImage == nullptr, wide[i].ActiveImage == nullptr);
    ASSERT_EQ(button.SubToolCount, wide[i].SubToolCount);
    for (uint32_t j = 0; j < button.SubToolCount; ++j) {
      EXPECT_EQ(button.SubTools[j].Tool, wide[i].SubTools[j].Tool);
      EXPECT_EQ(button.SubTools[j].TextRow, wide[i].SubTools[j].TextRow);
      EXPECT_EQ(Text(button.SubTools[j].Text), Narrow(wide[i].SubTools[j].Text));
    }
  }
  K_AnnFreeToolBarButtons(wide.data(), 30);
  // What is left behind fails the test.
  ASSERT_EQ(K_AnnFreeToolBarButtonsA(buttons.data(), 30), ANN_SUCCESS);
  // Freeing also clears the pointers in the records, so that none is left dangling.
  EXPECT_EQ(buttons[17].SubTools, nullptr);
  EXPECT_EQ(buttons[17].Image, nullptr);
  EXPECT_EQ(K_AnnFreeToolBarButtonsA(nullptr, 30), ANN_SUCCESS);
}

TEST_F(AnsiToolBar, TakesTheHostsButtonsWithTheirTextsWide) {
  AnnToolBarSubToolA stamps[] = {{sizeof(AnnToolBarSubToolA), 40, -1, "Pay\xE9"},
                                 {sizeof(AnnToolBarSubToolA), 41, -1, nullptr}};
  char tip[] = "S\xE9lection";
  std::vector<AnnToolBarButtonA> buttons(3,
                                         AnnToolBarButtonA{.Size = sizeof(AnnToolBarButtonA), .TipRow = -1});
  buttons[0].Tool = ANN_TOOL_SELECT;
  buttons[0].TipText = tip;
  // Only a group button's list is read: this one would crash.
  buttons[1].Tool = ANN_TOOL_LINE;
  buttons[1].SubTools = reinterpret_cast<AnnToolBarSubToolA*>(uintptr_t{8});
  buttons[1].SubToolCount = 5;
  buttons[2] = {.Size = sizeof(AnnToolBarButtonA),
                .Flags = ANN_BUTTON_SUBTOOLS,
                .Tool = 40,
                .SubToolCount = 2,
                .SubTools = stamps,
                .TipRow = -1};
  Create(3, buttons.data());

  const auto check = [&] {
    std::vector<AnnToolBarButton> wide = WideButtons();
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_STREQ(wide[0].TipText, L"S\u00e9lection");
    EXPECT_EQ(wide[1].SubTools, nullptr);
    ASSERT_EQ(wide[2].SubToolCount, 2u);
    EXPECT_STREQ(wide[2].SubTools[0].Text, L"Pay\u00e9");
    EXPECT_EQ(wide[2].SubTools[1].Tool, 41u);
    K_AnnFreeToolBarButtons(wide.data(), 3);
  };
  check();
  // Going down to one button first gives the second check its meaning: otherwise the three from
  // the creation could still be there and pass.
  ASSERT_EQ(K_AnnSetToolBarButtonsA(bar, buttons.data(), 1), ANN_SUCCESS);
  EXPECT_EQ(Count(), 1u);
  ASSERT_EQ(K_AnnSetToolBarButtonsA(bar, buttons.data(), 3), ANN_SUCCESS);
  check();
}

TEST_F(AnsiToolBar, RefusesButtonsOfTheWrongSizeOrNoneAndKeepsTheOldOnes) {
  Create();
  std::vector<AnnToolBarButtonA> buttons(2,
                                         AnnToolBarButtonA{.Size = sizeof(AnnToolBarButtonA), .TipRow = -1});
  // The first button is right and the second is not, so a bar that took them one by one would
  // already have changed.
  buttons[1].Size = 12;
  EXPECT_EQ(K_AnnSetToolBarButtonsA(bar, buttons.data(), 2), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnSetToolBarButtonsA(bar, nullptr, 2), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetToolBarButtonsA(bar, buttons.data(), 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(Count(), 30u);
  // Starts as a value that is not null, so the check below shows that the failed creations cleared
  // it.
  HWND none = reinterpret_cast<HWND>(1);
  EXPECT_EQ(K_AnnCreateToolBarA(host.get(), nullptr, 0, FALSE, &none, 2, buttons.data()),
            ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnCreateToolBarA(host.get(), nullptr, 0, FALSE, &none, 0, buttons.data()),
            ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(K_AnnGetToolBarButtonsA(bar, buttons.data(), sizeof(AnnToolBarButtonA) - 4, nullptr),
            ANN_ERR_STRUCT_SIZE);
}

TEST_F(AnsiToolBar, ButtonsWithoutMemoryAreNeitherTakenNorGiven) {
  Create();
  char tip[] = "Tip";
  std::vector<AnnToolBarButtonA> mine(2, AnnToolBarButtonA{.Size = sizeof(AnnToolBarButtonA), .TipRow = -1});
  mine[0].TipText = tip;
  // The bar is not reset between attempts: a failure is expected to find the library's 30 buttons,
  // which holds as long as no attempt before it succeeded.
  SweepAllocations([&] { return K_AnnSetToolBarButtonsA(bar, mine.data(), 2); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(Count(), failed ? 30u : 2u);
                   });

  std::vector<AnnToolBarButtonA> given(30);
  SweepAllocations(
      [&] { return K_AnnGetToolBarButtonsA(bar, given.data(), sizeof(AnnToolBarButtonA), nullptr); },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
        EXPECT_EQ(given[0].Image == nullptr, failed) << "nothing is given, which the leak check sees";
        // Also called after a failure, when the records are empty. After a success it clears them,
        // so that the next attempt starts with null pictures.
        K_AnnFreeToolBarButtonsA(given.data(), 30);
      });
}

// The checks are made inside another program, whose exit code is all that arrives here.
TEST(AnsiHost, SavesAndLoadsANoteThroughTheTwins) { EXPECT_EQ(RunProgram(L"ansi_host.exe"), 0); }

}  // namespace
}  // namespace zkann::test
