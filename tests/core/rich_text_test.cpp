// The content of rich text: plain text and RTF in and out, and the fonts and colours that rewrite it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/nested_rtf.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Asks for the size with a null buffer, then reads. RTF is counted in bytes and gets no
// terminator, which the four marks after the end check. An object without content gives an empty
// string.
std::string RtfOf(AnnHandle object) {
  uint32_t size = 0;
  EXPECT_EQ(K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_SUCCESS);
  std::string rtf(size + 4, '#');
  EXPECT_EQ(K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, rtf.data(), &size), ANN_SUCCESS);
  EXPECT_EQ(rtf.substr(size), "####") << "nothing is written after the bytes";
  return rtf.substr(0, size);
}

// Plain text is counted in wide characters without the terminator, but the terminator is written,
// so the buffer needs one more than the size. The object must have content, as the text format
// fails on a new one.
std::wstring PlainOf(AnnHandle object) {
  uint32_t size = 0;
  EXPECT_EQ(K_AnnGetTextRTF(object, ANN_RTF_FORMAT_TEXT, nullptr, &size), ANN_SUCCESS);
  std::wstring text(size + 1, L'#');
  EXPECT_EQ(K_AnnGetTextRTF(object, ANN_RTF_FORMAT_TEXT, text.data(), &size), ANN_SUCCESS);
  EXPECT_EQ(text[size], L'\0');
  return text.substr(0, size);
}

using RichText = PageTest;

TEST_F(RichText, NewObjectHasNoContent) {
  const Owned rich = Create(ANNOBJECT_RTF);
  uint32_t size = 99;
  // The two formats differ for an object without content: plain text fails, while RTF succeeds
  // with no bytes. Both must overwrite the 99.
  EXPECT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_TEXT, nullptr, &size), ANN_FAILURE);
  EXPECT_EQ(size, 0u);
  size = 99;
  EXPECT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_SUCCESS);
  EXPECT_EQ(size, 0u);
}

TEST_F(RichText, PlainTextReadsBackAsItWasSet) {
  const Owned rich = Create(ANNOBJECT_RTF);
  // Six characters: a plain one, an accented one, a Chinese one, the line break's two, and a last
  // plain one. The break must not come back as a single character.
  const std::wstring text = L"a\u00e9\u4e2d\r\nb";
  EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_TEXT, text.c_str(), 0), ANN_SUCCESS);
  EXPECT_EQ(PlainOf(rich), text);
  EXPECT_EQ(Get(K_AnnGetTextLen, rich), 6u) << "without the terminator";
  EXPECT_THAT(RtfOf(rich), HasSubstr("{\\rtf"));
  EXPECT_THAT(RtfOf(rich), HasSubstr("Arial;")) << "unformatted text takes a plain face, alike everywhere";

  // Setting empty text is not the same as having no content: the plain text can now be read, and
  // the RTF is a document instead of zero bytes.
  EXPECT_EQ(K_AnnSetText(rich, L"", 0), ANN_SUCCESS);
  EXPECT_EQ(PlainOf(rich), L"");
  EXPECT_THAT(RtfOf(rich), HasSubstr("{\\rtf")) << "an empty document";
}

TEST_F(RichText, TextSetOverATreeReachesItsRichText) {
  const Owned group = CreateContainer();
  const AnnHandle rich = AddBox(group, ANNOBJECT_RTF);
  const AnnHandle note = AddBox(group, ANNOBJECT_NOTE);
  EXPECT_EQ(K_AnnSetText(group, L"for all", ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(PlainOf(rich), L"for all");
  EXPECT_EQ(TextOf(note), L"for all");
  EXPECT_EQ(K_AnnSetText(group, L"children", ANN_FLAG_CHILDREN), ANN_SUCCESS)
      << "rich text has the property, so it does not end a walk of children";
  EXPECT_EQ(PlainOf(rich), L"children");
  EXPECT_EQ(K_AnnSetText(page, L"no rich text here", ANN_FLAG_RECURSE), ANN_SUCCESS);
}

TEST_F(RichText, TextGetterHonoursTheBufferSize) {
  const Owned rich = Create(ANNOBJECT_RTF);
  K_AnnSetText(rich, L"hello", 0);
  std::vector<wchar_t> buffer(8, L'#');
  // "hello" needs six characters with its terminator. At size 3 nothing is cut to fit: the first
  // character becomes the terminator and the rest of the buffer stays untouched.
  uint32_t size = 3;
  EXPECT_EQ(K_AnnGetText(rich, buffer.data(), &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(std::wstring(buffer.begin() + 1, buffer.end()), L"#######");
  size = 6;
  EXPECT_EQ(K_AnnGetText(rich, buffer.data(), &size), ANN_SUCCESS);
  EXPECT_EQ(std::wstring(buffer.data()), L"hello");
  EXPECT_EQ(TextOf(rich), L"hello");
}

TEST_F(RichText, RtfIsRewrittenByRichEditAndRefusedWhenItIsNone) {
  const Owned rich = Create(ANNOBJECT_RTF);
  // The last two letters stand in the RTF as wide characters, not as escapes, and must still
  // survive the control.
  EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"{\\rtf1 plain {\\b bold} \u00e9\u4e2d}", 0),
            ANN_SUCCESS);
  const std::string rtf = RtfOf(rich);
  // Rich Edit writes its own RTF, so the tests look for parts of it and do not compare it with
  // what was passed in.
  EXPECT_THAT(rtf, HasSubstr("\\b"));
  EXPECT_EQ(PlainOf(rich), L"plain bold \u00e9\u4e2d");

  EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"not rtf", 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(RtfOf(rich), rtf) << "the old content stays";
  K_AnnSetText(rich, L"other", 0);
  EXPECT_EQ(PlainOf(rich), L"other") << "nothing of the refused text is left in the shared control";
}

// Rich Edit writes past its stack of groups, so RTF nested deeper than it survives never reaches it.
TEST_F(RichText, RefusesRtfNestedDeeperThanRichEditSurvives) {
  const Owned rich = Create(ANNOBJECT_RTF);
  K_AnnSetText(rich, L"kept", 0);
  const std::string kept = RtfOf(rich);
  // Widens byte by byte, so that the saved RTF can be put back through the wide setter after a
  // case that is accepted.
  const std::wstring wideKept(kept.begin(), kept.end());
  // The first group ends after \pict's 40 bytes of data, which are all opening braces. Skipping
  // them gives a depth of 2, reading them as groups gives 42.
  std::string escapes = "{\\rtf1 ", binaryOpens = "{\\rtf1 {\\pict\\bin40 " + std::string(40, '{') + "}}";
  std::string binaryCloses = "{\\rtf1 ";
  // Each round adds an escaped brace, an escaped backslash and a brace written as hexadecimal 7b.
  // None of them opens a group, so the depth stays at 1 and the text must be accepted.
  for (int i = 0; i < 1000; ++i) escapes += "\\{\\\\\\'7b";
  // The space ends the \bin1 keyword and the closing brace after it is the one byte of data. If
  // that byte is skipped, no group closes and the depth reaches kDeepestRtf + 1; if it is read as
  // a brace, the depth stays at 2.
  for (int level = 0; level < kDeepestRtf; ++level) binaryCloses += "{\\bin1 }";
  escapes += "}";
  binaryCloses += std::string(kDeepestRtf + 1, '}');
  const std::pair<std::string, int> cases[] = {
      {NestedRtf(kDeepestRtf), ANN_SUCCESS},
      {NestedRtf(kDeepestRtf + 1), ANN_ERR_INVALID_PARAMETER},
      {NestedRtf(100'000), ANN_ERR_INVALID_PARAMETER},
      {"{\\rtf1 " + std::string(100'000, '{'), ANN_ERR_INVALID_PARAMETER},
      {escapes, ANN_SUCCESS},
      // A reader that skips the data of \bin nests only the second too deep, one that reads it only the
      // first.
      {binaryOpens, ANN_ERR_INVALID_PARAMETER},
      {binaryCloses, ANN_ERR_INVALID_PARAMETER},
  };
  // The wide and the narrow setter must agree on every case.
  for (const auto& [rtf, status] : cases) {
    const std::wstring wide(rtf.begin(), rtf.end());
    EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, wide.c_str(), 0), status) << rtf.substr(0, 80);
    EXPECT_EQ(K_AnnSetTextRTFA(rich, ANN_RTF_FORMAT_RTF, rtf.c_str(), 0), status) << rtf.substr(0, 80);
    if (status == ANN_SUCCESS) {
      EXPECT_FALSE(PlainOf(rich).empty());
      // An accepted text has replaced the content, so the old one is put back for the comparison
      // below and for the refusals that follow.
      K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, wideKept.c_str(), 0);
    }
    EXPECT_EQ(RtfOf(rich), kept) << "a refusal leaves the old content";
  }
  EXPECT_EQ(PlainOf(rich), L"kept");
}

// The size must be zeroed on each refusal, even without an object, so it is set to 99 again before
// every getter call.
TEST_F(RichText, RefusesWhatItCannotTake) {
  const Owned rich = Create(ANNOBJECT_RTF), rect = Create(ANNOBJECT_RECT);
  uint32_t size = 99;
  EXPECT_EQ(K_AnnGetTextRTF(rich, 3, nullptr, &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(size, 0u);
  size = 99;
  EXPECT_EQ(K_AnnGetTextRTF(rect, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(size, 0u);
  size = 99;
  EXPECT_EQ(K_AnnGetTextRTF(nullptr, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_TEXT, nullptr, 0), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(K_AnnSetTextRTF(rich, 0, L"x", 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetTextRTF(rect, ANN_RTF_FORMAT_TEXT, L"x", 0), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnSetTextRTF(automation, ANN_RTF_FORMAT_TEXT, L"x", 0), ANN_ERR_NOT_SUPPORTED);
}

TEST_F(RichText, FontSettersRewriteTheWholeText) {
  // The object has to be on the page, because the conversion to points later uses the resolution
  // of the page's automation.
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF);
  K_AnnSetText(rich, L"some text", 0);
  EXPECT_EQ(K_AnnSetFontSize(rich, 20.0, 0), ANN_SUCCESS);
  // RTF's \fs counts half points, so 15 points are written as 30.
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\fs30")) << "20 units at 96 dpi are 15 points";
  EXPECT_EQ(K_AnnSetFontSize(rich, 13.333, 0), ANN_SUCCESS);
  // 13.333 * 72 / 96 is cut to 9 points, which gives 18 half points; rounding would give 20.
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\fs18")) << "9.99975 points, truncated";
  K_AnnSetDpiY(automation, 72, 0);
  EXPECT_EQ(K_AnnSetFontSize(rich, 13.333, 0), ANN_SUCCESS);
  // At 72 dpi a unit is a point: 13.333 is cut to 13, which gives 26 half points.
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\fs26")) << "at the automation's own resolution";
  EXPECT_EQ(K_AnnSetFontBold(rich, 1, 0), ANN_SUCCESS);
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\b"));
  EXPECT_EQ(K_AnnSetFontName(rich, L"Courier New", 0), ANN_SUCCESS);
  EXPECT_THAT(RtfOf(rich), HasSubstr("Courier New"));
  const std::string before = RtfOf(rich);
  EXPECT_EQ(K_AnnSetFontName(rich, std::wstring(40, L'x').c_str(), 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(RtfOf(rich), before) << "a refused face does not reach the text";
}

TEST_F(RichText, TextOptionsRecolourNestedRichTextAndAnAutomationKeepsThem) {
  const Owned group = CreateContainer();
  const AnnHandle rich = AddBox(group, ANNOBJECT_RTF);
  // The rich text now lies two levels below the page, so the setter must recurse to reach it.
  K_AnnInsert(page, group, 0);
  K_AnnSetText(rich, L"coloured", 0);
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  // A COLORREF has red in its lowest byte, so 0xFF is pure red, as the colour table checked below
  // shows.
  const AnnTextOptions options{sizeof options, 0x1C, 0, 0, 0xFF, 0xFF00};
  EXPECT_EQ(K_AnnSetTextOptions(page, &options, ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\red255\\green0\\blue0"));
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\highlight"));

  const AnnTextOptions colours{sizeof colours, 0x1C, 0, 0, 0x123456, 0x654321};
  const std::string before = RtfOf(rich);
  // The automation accepts the options, but the rich text on its page must not change.
  EXPECT_EQ(K_AnnSetTextOptions(automation, &colours, 0), ANN_SUCCESS);
  EXPECT_EQ(RtfOf(rich), before);
  const AnnTextOptions without{sizeof without, ANN_TEXTOPTION_COLOR, 0, 0, 0xFF0000, 0};
  K_AnnSetTextOptions(rich, &without, 0);
  EXPECT_EQ(RtfOf(rich), before) << "colours reach rich text only with the rich-text flag";
}

}  // namespace
}  // namespace zkann::test
