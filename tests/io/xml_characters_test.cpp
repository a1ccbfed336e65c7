// Texts of any code units, through documents that every XML parser accepts, and back.
#include <string>

#include "io/samples.h"
#include "io/well_formed_xml.h"

namespace zkann::test {
namespace {

using testing::HasSubstr;

// Code units of each kind that XML cannot hold, at either end too, among what it can: a tab and a line end,
// which stay as they are, the look of a reference, a character of the plane that the references name, and a
// pair of surrogates.
const std::wstring kAwkward =
    std::wstring{L'\x01', L'a',  L'\x08',   L'\x0B',   L'\x0C',   L'\t', L'\x0E',  L'\x1F',
                 L'\r',   L'\n', L'\xFFFE', L'\xFFFF', L'\xD800', L'b',  L'\xDFFF'} +
    L"\xDC00\xD800&#xF0001;\U000F0001\U0001F600&amp;<\x1F";

// Both ends are included, and a dot follows each unit: Every(1, 3) gives six units. Without the
// dots 0xDBFF and 0xDC00 would stand side by side and form a valid surrogate pair, not two lone
// halves.
std::wstring Every(wchar_t first, wchar_t last) {
  std::wstring text;
  // At U+FFFF the count wraps round.
  for (wchar_t unit = first; unit <= last && unit >= first; ++unit) (text += unit) += L'.';
  return text;
}

// All of them, each alone.
const std::wstring kAllUnits = Every(1, 0x1F) + Every(0xD800, 0xDFFF) + Every(0xFFFE, 0xFFFF);

using Setter = void (*)(AnnHandle, const std::wstring&);
using Getter = std::wstring (*)(AnnHandle);

// One place in an object that holds a string, with the object type that has it and the way in and
// out. `Get` must return exactly what `Set` was given, so a `Value` has to fit the field; the rows
// for font faces shorten theirs.
struct StringField {
  const char* Name;
  AnnObjectType Type;
  Setter Set;
  Getter Get;
  std::wstring Value = kAwkward;
};

// Serves both directions: `text` is the source when setting and the buffer when getting, with
// `size` its room in characters. The flags choose which part of the name is meant.
AnnNameOptions NameOptions(uint32_t flags, wchar_t* text = nullptr, uint32_t size = 0) {
  AnnNameOptions options{};
  options.Size = sizeof options;
  options.Flags = flags;
  options.Text = text;
  options.TextSize = size;
  return options;
}

std::wstring NameOf(AnnHandle object) {
  std::wstring name(4096, L'\0');
  AnnNameOptions options = NameOptions(ANN_NAME_TEXT, name.data(), static_cast<uint32_t>(name.size()));
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  // Through c_str the string ends at the first zero, which drops the unused rest of the 4096
  // characters.
  return name.c_str();
}

std::wstring NameFaceOf(AnnHandle object) {
  AnnNameOptions options = NameOptions(ANN_NAME_FONT_FACE);
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  return options.Font.Face;
}

// The status is dropped here, as in the other setters; the fixture reads the value back and so
// notices a string that was refused.
void SetText(AnnHandle object, const std::wstring& text) { K_AnnSetText(object, text.c_str(), 0); }

// The order matters: the object made from row i is child i of the page, and ExpectTheSame relies
// on that. The table must also stay below kAwkward and kAllUnits, because it copies them while the
// file's constants are initialised in order.
const StringField kFields[] = {
    {"text", ANNOBJECT_TEXT, SetText, TextOf},
    {"every unit", ANNOBJECT_NOTE, SetText, TextOf, kAllUnits},
    {"file name", ANNOBJECT_AUDIO, SetText, TextOf},
    {"name", ANNOBJECT_RECT,
     [](AnnHandle o, const std::wstring& s) {
       // The options take a pointer to writable text, so the setter works on a copy.
       std::wstring name = s;
       const AnnNameOptions options = NameOptions(ANN_NAME_TEXT, name.data());
       K_AnnSetNameOptions(o, &options, 0);
     },
     NameOf},
    {"name font", ANNOBJECT_RECT,
     [](AnnHandle o, const std::wstring& s) {
       AnnNameOptions options = NameOptions(ANN_NAME_FONT_FACE);
       // wstring::copy writes no terminator; the options start zeroed and at most ANN_FACE_SIZE -
       // 1 units are copied, so the last one stays zero.
       s.copy(options.Font.Face, ANN_FACE_SIZE - 1);
       K_AnnSetNameOptions(o, &options, 0);
     },
     NameFaceOf, kAwkward.substr(0, ANN_FACE_SIZE - 1)},
    {"font", ANNOBJECT_TEXT, [](AnnHandle o, const std::wstring& s) { K_AnnSetFontName(o, s.c_str(), 0); },
     [](AnnHandle o) {
       wchar_t face[ANN_FACE_SIZE]{};
       uint32_t size = ANN_FACE_SIZE;
       EXPECT_EQ(K_AnnGetFontName(o, face, &size), ANN_SUCCESS);
       return std::wstring{face};
     },
     kAwkward.substr(0, ANN_FACE_SIZE - 1)},
    {"hyperlink", ANNOBJECT_RECT,
     [](AnnHandle o, const std::wstring& s) { K_AnnSetHyperlink(o, ANN_LINK_WEBPAGE, 0, 0, s.c_str(), 0); },
     [](AnnHandle o) {
       wchar_t text[256]{};
       uint32_t type = 0, message = 0, param = 0, size = 256;
       EXPECT_EQ(K_AnnGetHyperlink(o, &type, &message, &param, text, &size), ANN_SUCCESS);
       return std::wstring{text};
     }},
    {"unit", ANNOBJECT_RULER,
     [](AnnHandle o, const std::wstring& s) { K_AnnSetUnit(o, ANNUNIT_INCHES, s.c_str(), 2, 0); },
     [](AnnHandle o) {
       wchar_t text[256]{};
       uint32_t unit = 0, size = 256, precision = 0;
       EXPECT_EQ(K_AnnGetUnit(o, &unit, text, &size, &precision), ANN_SUCCESS);
       return std::wstring{text};
     }},
    {"angle", ANNOBJECT_PROTRACTOR,
     [](AnnHandle o, const std::wstring& s) {
       K_AnnSetProtractorOptions(o, TRUE, ANN_ANGLE_DEGREES, s.c_str(), 1, 30, 0);
     },
     [](AnnHandle o) {
       wchar_t text[256]{};
       uint32_t acute = 0, unit = 0, size = 256, precision = 0;
       double radius = 0;
       EXPECT_EQ(K_AnnGetProtractorOptions(o, &acute, &unit, &size, text, &precision, &radius), ANN_SUCCESS);
       return std::wstring{text};
     }},
    {"lock", ANNOBJECT_ELLIPSE, [](AnnHandle o, const std::wstring& s) { K_AnnLock(o, s.c_str(), 0); },
     [](AnnHandle o) {
       const wchar_t* key = K_AnnGetUnlockKey(o);
       return std::wstring{key ? key : L"(unlocked)"};
     }},
};

// Builds a page with one object for each row of kFields, which the tests send through a file, a
// memory block, the clipboard and Wang data, then compare with ExpectTheSame.
class XmlCharacters : public PageTest {
 protected:
  XmlCharacters() {
    for (const StringField& field : kFields) {
      const AnnHandle object = AddSample(page, field.Type);
      field.Set(object, field.Value);
      // Without this check a refused string would pass unnoticed later, since the page and its
      // copy would agree on the wrong value.
      EXPECT_EQ(field.Get(object), field.Value) << field.Name << " did not take the string";
    }
  }

  // Compares with what the page holds now. The sizes are asserted first because the loop indexes
  // both lists; that assertion ends only this helper, not the test that called it.
  void ExpectTheSame(AnnHandle copy) {
    const std::vector<AnnHandle> objects = ChildrenOf(page), copies = ChildrenOf(copy);
    ASSERT_EQ(copies.size(), objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(kFields[i].Get(copies[i]), kFields[i].Get(objects[i])) << kFields[i].Name;
    }
  }
};

TEST_F(XmlCharacters, AFileHoldsThemAsReferencesAndGivesThemBack) {
  // A unit that XML cannot hold is written as a reference to 0xF0000 plus its value: 0x01 becomes
  // F0001, 0xFFFE becomes FFFFE and a lone 0xD800 becomes FD800. The tab and the line end stay as
  // they are, and the real U+F0001 is the four bytes F3 B0 80 81.
  const std::string saved = Saved(page);
  EXPECT_EQ(XmlFaultIn(saved), "");
  // A real U+F0001 stays a character, and what looks like a reference is written as text.
  EXPECT_THAT(saved,
              HasSubstr("&#xF0001;a&#xF0008;&#xF000B;&#xF000C;\t&#xF000E;&#xF001F;\r\n&#xFFFFE;&#xFFFFF;"
                        "&#xFD800;b&#xFDFFF;&#xFDC00;&#xFD800;&amp;#xF0001;\xF3\xB0\x80\x81"));
  ExpectTheSame(Loaded(saved));
}

TEST_F(XmlCharacters, AnEditedPageAndTheOthersStayWellFormed) {
  // An older file may hold the characters themselves, which still read as they did.
  const std::string raw{'\x01', 'a', '\x02', 'b', '\x03'};
  Block block(ContainerWith("<Object>AnnObjectText<TextOptions><Text Version='16'>" + raw +
                            "</Text></TextOptions></Object>"));
  // The page is appended to the block with the raw characters, so the older data becomes page 1
  // and the fixture's page becomes page 2.
  const FileLibSaveOptions append = SavingPage(ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND);
  ASSERT_EQ(K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &block.Handle, nullptr, &append), ANN_SUCCESS);
  const std::string edited = block.Contents();
  // The block may hold more than the text, so it is cut at the first zero; if there is none, find
  // gives npos and the whole is checked.
  EXPECT_EQ(XmlFaultIn(edited.substr(0, edited.find('\0'))), "");
  // The raw units at the two ends are dropped on reading, while the one between letters stays.
  EXPECT_EQ(TextOf(ChildrenOf(Loaded(edited)).at(0)), (std::wstring{L'a', L'\x02', L'b'}));
  ExpectTheSame(Loaded(edited, 2));
}

TEST_F(XmlCharacters, TheClipboardHoldsThemAsAFileDoes) {
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  ASSERT_TRUE(OpenClipboard(host.get()));
  const HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"ZORVKIT XML Annotation"));
  // GlobalSize may exceed the size asked for at allocation, so the copy can end in extra bytes;
  // the check below cuts at the first zero. With no data the string is empty, and XmlFaultIn then
  // reports a fault.
  const std::string put =
      data ? std::string(static_cast<const char*>(GlobalLock(data)), GlobalSize(data)) : "";
  // The handle belongs to the clipboard, so it is unlocked but not freed. The clipboard is closed
  // before the library is asked to paste, as only one window can have it open at a time.
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(XmlFaultIn(put.substr(0, put.find('\0'))), "");
  AnnHandle pasted = nullptr;
  ASSERT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_SUCCESS);
  ExpectTheSame(Owned(pasted));
}

TEST_F(XmlCharacters, WangDataKeepsThemInItsBlocksOfXml) {
  const std::string saved = Saved(page, ANN_FORMAT_WANG);
  constexpr std::string_view kStart = "\xEF\xBB\xBF<Object>", kEnd = "</Object>";
  size_t blocks = 0;
  // The search resumes one byte past the last match, so the next mark found starts another block.
  // Each piece runs from its byte order mark to the end of the closing tag and is checked as a
  // document of its own.
  for (size_t start = 0; (start = saved.find(kStart, start)) != saved.npos; ++start, ++blocks) {
    const size_t end = saved.find(kEnd, start);
    ASSERT_NE(end, saved.npos);
    EXPECT_EQ(XmlFaultIn(saved.substr(start, end + kEnd.size() - start)), "");
  }
  // Keeps the loop from passing because it found no blocks; there must be at least one for each
  // row.
  EXPECT_GE(blocks, std::size(kFields));
  ExpectTheSame(Loaded(saved));
}

TEST(XmlCharactersOfRichText, AreWrittenAsReferencesAndComeBackAsBytes) {
  // The input holds byte 1 raw, 0x1F as a reference with a capital X and small digits, and the
  // byte E9. On saving, the first two become references in one spelling, and E9 becomes the RTF
  // escape \'e9, its apostrophe written as an entity.
  const std::string saved = Saved(Loaded(ObjectWith(
      ANNOBJECT_RTF, "<RtfOptions><Data Version='16'>{\\rtf1 a\x01&#XF001f;\xE9}</Data></RtfOptions>")));
  EXPECT_EQ(XmlFaultIn(saved), "");
  EXPECT_THAT(saved, HasSubstr("{\\rtf1 a&#xF0001;&#xF001F;\\&apos;e9}</Data>"));
  const Owned reloaded = Loaded(saved);
  char rtf[64]{};
  // Goes in as the room in the buffer and comes back as the length of the text, so the comparison
  // below takes exactly that many bytes and needs no terminator.
  uint32_t size = sizeof rtf;
  ASSERT_EQ(K_AnnGetTextRTF(ChildrenOf(reloaded).at(0), ANN_RTF_FORMAT_RTF, rtf, &size), ANN_SUCCESS);
  EXPECT_EQ(std::string(rtf, size), "{\\rtf1 a\x01\x1F\\'e9}");
}

}  // namespace
}  // namespace zkann::test
