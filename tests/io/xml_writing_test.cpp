// The bytes that a save writes, and which objects it takes.
#include <charconv>
#include <clocale>
#include <pugixml.hpp>

#include "io/samples.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class XmlWriting : public testing::Test {
 protected:
  // What a save makes of an object that was loaded with these elements.
  static std::string Rewritten(AnnObjectType type, const std::string& elements) {
    // Goes through a load and a save, so what comes out shows both what was taken from the
    // elements and how it is written back.
    return Saved(Loaded(ObjectWith(type, elements)));
  }

  // GoogleTest makes a new fixture for every test, so each starts with an empty container of its
  // own.
  Owned page = CreateContainer(kPageRect);
};

// Lists the direct children only; to see inside a container among them, call it again on that
// child.
std::vector<uint32_t> TagsOf(AnnHandle container) {
  std::vector<uint32_t> tags;
  for (const AnnHandle child : ChildrenOf(container)) tags.push_back(Get(K_AnnGetTag, child));
  return tags;
}

TEST_F(XmlWriting, LaysTheDocumentOut) {
  const std::string saved = Saved(page);
  // The start is pinned byte for byte: the byte order mark, the CRLF line ends and one tab for
  // each level of nesting.
  EXPECT_THAT(saved,
              StartsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<!--ZORV XML Annotation File-->\r\n"
                         "<ZKANN Version=\"16.0\">\r\n"
                         "\t<Page>\r\n"
                         "\t\t<Object>\r\n"
                         "\t\t\tAnnObjectContainer\r\n"
                         "\t\t\t<Father>0</Father>\r\n"
                         "\t\t\t<Visible>1</Visible>\r\n"
                         "\t\t\t<Tag>0</Tag>\r\n"
                         "\t\t\t<Scalar X=\"1.000000\" Y=\"1.000000\"/>\r\n"));
  // A container's box is written as three corners after their count: top left, bottom left and
  // bottom right of 0, 0, 800, 600.
  EXPECT_THAT(saved, EndsWith("\t\t\t<Points>\r\n"
                              "\t\t\t\t3\r\n"
                              "\t\t\t\t<Point X=\"0.000000\" Y=\"0.000000\"/>\r\n"
                              "\t\t\t\t<Point X=\"0.000000\" Y=\"600.000000\"/>\r\n"
                              "\t\t\t\t<Point X=\"800.000000\" Y=\"600.000000\"/>\r\n"
                              "\t\t\t</Points>\r\n"
                              "\t\t</Object>\r\n"
                              "\t</Page>\r\n"
                              "</ZKANN>\r\n\r\n"));
}

TEST_F(XmlWriting, GivesEachTypeItsElementsInOrder) {
  // Only the part that varies by type is listed; the elements that each of these types shares are
  // added around it in the comparison below.
  const std::pair<AnnObjectType, std::string> cases[] = {
      {ANNOBJECT_RECT,
       "ForeColor BackColor Font LineWidth LineStyle FillPattern FillMode Alpha Rop2 RotateHandles "
       "ShowRotateHandles Name RestrictToContainer Fixed"},
      {ANNOBJECT_REDACT, "BackColor Font RotateHandles ShowRotateHandles Name RestrictToContainer"},
      {ANNOBJECT_PUSHPIN,
       "ForeColor BackColor Font TextOptions Bitmap Name SecondaryBitmap RestrictToContainer Fixed"},
      {ANNOBJECT_POINT,
       "Font LineWidth LineStyle Transparent TransparentColor Rop2 Bitmap Name RestrictToContainer "
       "PointOptions Fixed"},
      {ANNOBJECT_PROTRACTOR,
       "ForeColor BackColor Font LineWidth LineStyle FillMode Rop2 TextOptions RulerOptions RotateHandles "
       "ShowRotateHandles ProtractorOptions Name RestrictToContainer Fixed BitmapDpi"},
      {ANNOBJECT_ENCRYPT, "Font Name EncryptOptions RestrictToContainer Fixed"},
      {ANNOBJECT_RTF, "ForeColor Font LineWidth LineStyle Name RestrictToContainer Fixed RtfOptions"},
  };
  for (const auto& [type, expected] : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(Saved(AddSample(page, type)).c_str()));
    std::string names;
    // An object saved by itself is still written inside a container's Block, hence the path. The
    // loop then visits the object's own children only, so elements nested in Name or TextOptions
    // do not appear in the list.
    for (const pugi::xml_node child : document.first_element_by_path("ZKANN/Page/Block/Object")) {
      // The type's name is text inside Object, not an element, and has to be skipped. Each name is
      // followed by a blank, which is why the expected strings end in one.
      if (child.type() == pugi::node_element) names += child.name() + std::string(" ");
    }
    EXPECT_EQ(names, "Father Visible Tag Scalar Offset " + expected + " Points DefaultHandles ");
  }
}

TEST_F(XmlWriting, WritesEachFormOfValueWhateverTheLocale) {
  const AnnHandle text = AddBox(page, ANNOBJECT_TEXT);
  K_AnnSetText(text, L"a<&\u00E9>'\"", 0);
  K_AnnSetUserData(text, "ab", 2, 0);
  K_AnnSetTag(text, 0xFFFFFFFF, 0);
  // Red is the lowest byte of a COLORREF, so pure red is written as xFF without leading zeros.
  K_AnnSetForeColor(text, RGB(255, 0, 0), 0);
  K_AnnSetLineWidth(text, 1.25e-10, 0);
  // The number that C run-times write in two ways.
  K_AnnSetLineWidth(AddBox(page, ANNOBJECT_LINE), 1e10, 0);
  // A name made only of blanks is not written as it is: the expected Font element below says
  // Arial.
  K_AnnSetFontName(text, L"  ", 0);
  K_AnnSetFontSize(text, 12.5, 0);
  // The parameter is written as a signed number, so 0xFFFFFFFF appears as -1, and the check after
  // the reload makes sure that it comes back unsigned. The message 0x401 is 1025.
  K_AnnSetHyperlink(text, ANN_LINK_MESSAGE, 0x401, 0xFFFFFFFF, nullptr, 0);
  K_AnnLock(text, L"a", 0);
  AddSample(page, ANNOBJECT_RULER);
  // German uses a comma as its decimal sign, so a conversion that followed the locale would write
  // 12,5 for 12.5. Both the save and the load run under it.
  ASSERT_NE(K_AnnSetlocale(LC_ALL, L"German"), nullptr);
  const std::string saved = Saved(page);
  const Owned reloaded = Loaded(saved);
  // Put back before the first check, so that the locale does not reach the tests that follow.
  K_AnnSetlocale(LC_ALL, L"C");
  for (
      const char* expected : {
          "<Text Version=\"16\">a&lt;&amp;\xC3\xA9&gt;&apos;&quot;</Text>",
          R"(<Text Version="16"/>)",
          R"(<UserData Length="2">YWI</UserData>)",
          "<Tag>4294967295</Tag>",
          "<ForeColor>xFF</ForeColor>",
          "<LineWidth>1.25E-10</LineWidth>",
          "<LineWidth>1E+10</LineWidth>",
          R"(<Font Size="12.500000" Bold="0" Italic="0" StrikeThrough="0" UnderLine="0">Arial</Font>)",
          R"(<Hyperlink Type="2" Msg="1025" Param="-1" Text=""/>)",
          "<Lock>Ozs</Lock>",
          R"(<RulerOptions Unit="11" UnitAbbrev="" Precision="2" GaugeLen="30.000000" TicmarkLen="30.000000" )"
          R"(ShowLength="1" ShowGauge="0" ShowTicMarks="1"/>)",
      }) {
    EXPECT_THAT(saved, HasSubstr(expected));
  }
  uint32_t type = 0, message = 0, parameter = 0;
  K_AnnGetHyperlink(ChildrenOf(reloaded).at(0), &type, &message, &parameter, nullptr, nullptr);
  EXPECT_EQ(parameter, 0xFFFFFFFF);
  EXPECT_EQ(TextOf(ChildrenOf(reloaded).at(0)), L"a<&\u00E9>'\"");
  EXPECT_EQ(Get(K_AnnGetFontSize, ChildrenOf(reloaded).at(0)), 12.5);
}

TEST_F(XmlWriting, WritesDecimalsAsTheStandardConversionRoundsThem) {
  // Halves that are exact in binary round to even; the last two lie beyond the fast conversion's range.
  const double numbers[][2] = {{0.0078125, -0.0234375},
                               {0.0000005, -0.0000004},
                               {40.37, 30.91},
                               {123456.1234565, 1e-300},
                               {-0.0, 2.5e-7},
                               {0.1, 13.333333333},
                               {4294967295.9999995, -4294967295.25},
                               {4294967296.5, -1e15}};
  // For the first pair the seventh decimal is an exact half: 0.0078125 goes down to 0.007812 and
  // 0.0234375 up to 0.023438, since the last digit kept must be even. Rounding halves always
  // upwards would get the first one wrong.
  for (const auto [x, y] : numbers) {
    const AnnHandle box = AddBox(page, ANNOBJECT_RECT);
    ASSERT_EQ(K_AnnSetOffsetX(box, x, 0), ANN_SUCCESS);
    ASSERT_EQ(K_AnnSetOffsetY(box, y, 0), ANN_SUCCESS);
    // std::to_chars rounds correctly and ignores the locale, which makes it a fit yardstick. The
    // buffer is ample: the largest double needs 309 digits, a point, six decimals and a sign.
    const auto decimals = [](double number) {
      char text[400];
      return std::string(text, std::to_chars(text, std::end(text), number, std::chars_format::fixed, 6).ptr);
    };
    EXPECT_THAT(Saved(box), HasSubstr("<Offset X=\"" + decimals(x) + "\" Y=\"" + decimals(y) + "\"/>"));
  }
}

// FNV-1a, which any changed byte changes.
uint64_t Fingerprint(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325;
  // The cast keeps bytes from 0x80 upwards from being sign-extended where char is signed, which
  // would give another hash on another platform. The product is meant to wrap at 64 bits.
  for (const char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3;
  return hash;
}

// A page of every type with every property changed, and a container in it, as the library has always written
// it: whichever way the document leaves, none of its bytes may change.
TEST_F(XmlWriting, WritesTheSameBytesWhereverTheyGo) {
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    // The sample goes into the page before it is changed, and the automation type is the only one
    // left out.
    if (type != ANNOBJECT_AUTOMATION) ChangeEverything(AddSample(page, static_cast<AnnObjectType>(type)));
  }
  ChangeEverything(AddSample(AddBox(page, ANNOBJECT_CONTAINER), ANNOBJECT_ELLIPSE));
  const std::string saved = Saved(page);
  // The size is compared first because it says more about a difference than the hash can. Both
  // figures also depend on the samples and on ChangeEverything, so a change there alters them as
  // well.
  EXPECT_EQ(saved.size(), 76264u);
  EXPECT_EQ(Fingerprint(saved), 0x6207D2BF2CC37416u);

  // The host's block was larger, and keeps no byte of what it held.
  Block block{std::string(2 * saved.size(), '<')};
  uint32_t size = 0;
  ASSERT_EQ(K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &block.Handle, &size, nullptr), ANN_SUCCESS);
  const std::string contents = block.Contents();
  EXPECT_EQ(contents.substr(0, size), saved);
  // Everything past the reported size must be zero, so none of the old '<' bytes may remain in the
  // block.
  EXPECT_EQ(contents.find_first_not_of('\0', size), contents.npos);

  ASSERT_EQ(K_AnnSave(L"saved.xml", page, ANN_FORMAT_XML, 0, nullptr), ANN_SUCCESS);
  EXPECT_EQ(FileContents(L"saved.xml"), saved);
  // The file starts out longer than the document will be, so that a save that failed to cut it
  // would leave a visible tail.
  SetFileContents(L"region.xml", std::string(3 * saved.size(), '<'));
  ASSERT_EQ(K_AnnSaveOffset(OpenFile(L"region.xml"), 10, &size, page, ANN_FORMAT_XML, 0, nullptr),
            ANN_SUCCESS);
  // The reported size is the document's alone, without the ten bytes before it.
  EXPECT_EQ(size, saved.size());
  EXPECT_EQ(FileContents(L"region.xml"), std::string(10, '<') + saved);
}

TEST_F(XmlWriting, BreaksBase64AfterEveryFullLine) {
  // Three bytes make four characters, so 57 bytes fill a line of 76 exactly. With 56 bytes the
  // text is 75 characters, without padding or a line break; with 57 the break comes even though
  // nothing follows it; with 58 two characters go on a second line.
  const std::string line(76, 'A');
  for (const auto& [size, text] :
       {std::pair{56, line.substr(1)}, {57, line + "\r\n"}, {58, line + "\r\nAA"}}) {
    K_AnnSetUserData(page, std::string(size, '\0').data(), size, 0);
    EXPECT_THAT(Saved(page), HasSubstr("\">" + text + "</UserData>"));
  }
}

TEST_F(XmlWriting, KeepsWhatOnlyFilesCarry) {
  const std::string saved =
      Rewritten(ANNOBJECT_RECT,
                "<WpfOptions><Weight>700</Weight></WpfOptions><Name><WpfOptions><Overline>1</Overline></"
                "WpfOptions></Name>"
                "<UserHandles>3<Handle ID='5' Visible='1' FillColor='xFFFFFF'/><Handle ID='0'/><Handle "
                "X='2'/></UserHandles>"
                "<DefaultHandles>3<Handle N='7' Visible='0'/><Handle N='8' Visible='0'/><Handle N='-1' "
                "ID='1'/></DefaultHandles>");
  // Elements for which these tests use no setter are kept from the load and written again,
  // indented to the depth at which they stand.
  EXPECT_THAT(saved, HasSubstr("<WpfOptions>\r\n\t\t\t\t\t<Weight>700</Weight>\r\n\t\t\t\t</WpfOptions>"));
  EXPECT_THAT(saved, HasSubstr("<Overline>1</Overline>"));
  // Three user handles went in and two are written, so the count has to follow what is kept and
  // not what the file stated.
  EXPECT_THAT(saved, HasSubstr("<UserHandles>\r\n\t\t\t\t\t2\r\n"));
  EXPECT_THAT(
      saved,
      HasSubstr(
          R"(<Handle X="2.000000" Y="0.000000" ID="0" Visible="1" Shape="0" PenColor="x0" FillColor="xFFFFFF"/>)"));
  // Of the numbers 7, 8 and -1 only 7 is kept for a rectangle. Here the count, 1, comes after the
  // items, while in UserHandles it comes before them.
  EXPECT_THAT(
      saved,
      HasSubstr(
          R"(<Handle N="7" X="0.000000" Y="0.000000" ID="0" Visible="0" Shape="1" PenColor="x0" FillColor="xFFFFFF"/>)"
          "\r\n\t\t\t\t\t1\r\n\t\t\t\t</DefaultHandles>"));
}

TEST_F(XmlWriting, WritesRichTextAsValidUtf8) {
  // The data holds an é in valid UTF-8 and then a lone byte E9, which is not.
  const std::string saved = Rewritten(
      ANNOBJECT_RTF,
      "<RtfOptions><Scroll X='-3' Y='4'/><Data Version='16'>{\\rtf1 \xC3\xA9\xE9&lt;}</Data></RtfOptions>");
  EXPECT_THAT(saved, HasSubstr(R"(<Scroll X="-3" Y="4"/>)"));
  // The valid character passes unchanged, while the lone byte becomes the RTF escape \'e9, with
  // its apostrophe written as a reference. The length is counted before references are put in: 7 +
  // 2 + 4 + 1 + 1 = 15 bytes, and one more.
  EXPECT_THAT(saved, HasSubstr("<Data Length=\"16\" Version=\"16\">{\\rtf1 \xC3\xA9\\&apos;e9&lt;}</Data>"));
}

TEST_F(XmlWriting, SavesAnEncryptKeyOnlyWhereItsRoleAllows) {
  // Without an Encryptor element the role is that of the encryptor, whose key is saved unless
  // SaveEncryptorKey is 0; SaveDecryptorKey does not help it. For a decryptor it is the reverse:
  // the key is left out unless SaveDecryptorKey is 1. A key left out is written as 0.
  for (const auto& [role, key] :
       {std::pair{"<Encryptor>1</Encryptor>", "7"},
        {"<SaveEncryptorKey>0</SaveEncryptorKey><SaveDecryptorKey>1</SaveDecryptorKey>", "0"},
        {"<Encryptor>0</Encryptor>", "0"},
        {"<Encryptor>0</Encryptor><SaveDecryptorKey>1</SaveDecryptorKey>", "7"}}) {
    EXPECT_THAT(Rewritten(ANNOBJECT_ENCRYPT,
                          std::string("<EncryptOptions><Key>7</Key>") + role + "</EncryptOptions>"),
                HasSubstr(std::string("<Key>") + key + "</Key>"))
        << role;
  }
}

TEST_F(XmlWriting, DerivesThePenWithoutTextOptions) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
  K_AnnSetForeColor(note, 0x123456, 0);
  // With this option off, the pen and text colours have to come from the note's plain ForeColor,
  // which is why the same x123456 is expected in three elements.
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_TEXT_OPTIONS);
  const std::string saved = Saved(note);
  for (const char* expected : {"<ForeColor>x123456<", "<UsePen>0<", "<UsePen>1<",
                               "<PenColor Alpha=\"255\">x123456<", "<TextColor>x123456<"}) {
    EXPECT_THAT(saved, HasSubstr(expected));
  }
}

TEST_F(XmlWriting, TakesTheSelectionWithItsContainers) {
  AddTagged(page, ANNOBJECT_RECT, 1);
  const AnnHandle second = AddTagged(page, ANNOBJECT_RECT, 2);
  const AnnHandle group = AddTagged(page, ANNOBJECT_CONTAINER, 3);
  AddTagged(group, ANNOBJECT_RECT, 4);
  // A container that holds nothing but an empty container: neither of them is expected in the save
  // below.
  AddTagged(AddTagged(page, ANNOBJECT_CONTAINER, 5), ANNOBJECT_CONTAINER, 6);
  EXPECT_THAT(TagsOf(Reloaded(page)), ElementsAre(1, 2, 3));
  // An object saved by itself comes back inside a container, so its tag is found among the
  // children.
  EXPECT_THAT(TagsOf(Reloaded(second)), ElementsAre(2));

  K_AnnSetSelected(second, TRUE, 0);
  // The last argument limits the save to the selection, so the unselected rectangle and both
  // groups are missing.
  EXPECT_THAT(TagsOf(Loaded(Saved(page, ANN_FORMAT_XML, 1))), ElementsAre(2));
  K_AnnSetSelected(group, TRUE, ANN_FLAG_KEEP_MATRIX);
  const Owned withGroup = Loaded(Saved(page, ANN_FORMAT_XML, 1));
  ASSERT_THAT(TagsOf(withGroup), ElementsAre(2, 3));
  // The selected group brings its content along, although the rectangle in it was not selected by
  // a call of its own.
  EXPECT_THAT(TagsOf(ChildrenOf(withGroup)[1]), ElementsAre(4));
}

TEST_F(XmlWriting, RefusesWhatCouldNotBeLoadedAgain) {
  AnnHandle innermost = page;
  // The page is the first level and the loop adds 255 more, so innermost is the 256th container
  // and the rectangle in it sits at the deepest place that still loads.
  for (int depth = 1; depth < 256; ++depth) innermost = AddBox(innermost, ANNOBJECT_CONTAINER);
  const AnnHandle box = AddBox(innermost, ANNOBJECT_RECT);
  EXPECT_EQ(LoadStatus(Saved(page)), ANN_SUCCESS);

  // One block more is not even made.
  AnnHandle deeper = nullptr;
  EXPECT_EQ(K_AnnCreateItem(AddBox(innermost, ANNOBJECT_CONTAINER), ANNOBJECT_RECT, TRUE, &deeper),
            ANN_ERR_INVALID_PARAMETER);
  Block block;
  // The setter may refuse infinity itself, and then there is nothing to save. If it takes the
  // value, the save has to refuse it.
  if (K_AnnSetOffsetX(box, INFINITY, 0) == ANN_SUCCESS) {
    EXPECT_EQ(K_AnnSaveMemory(box, ANN_FORMAT_XML, 0, &block.Handle, nullptr, nullptr),
              ANN_ERR_INVALID_PARAMETER);
  }
  // Holds on both paths: a refused save must not leave a block behind in the caller's handle.
  EXPECT_EQ(block.Handle, nullptr);
}

}  // namespace
}  // namespace zkann::test
