// What is saved comes back: every property of every type, and the same pixels; and the saved objects stay
// as they were.
#include <functional>
#include <sstream>

#include "io/samples.h"
#include "support/canvas.h"
#include "zkann/draw.h"

namespace zkann::test {
namespace {

// One line for each getter, with its answer and whatever it gave.
class Description {
 public:
  // The description is complete once the constructor returns. The four steps write in a fixed
  // order, so two objects that answer alike give equal strings, and a difference shows up in the
  // line of its getter.
  explicit Description(AnnHandle object) : object_(object) {
    AddPlainValues();
    AddStrings();
    AddRecords();
    AddPictures();
  }

  std::string Text() const { return text_.str(); }

 private:
  // The values come by reference because callers put a getter's call and its outputs in the same
  // argument list, as in Line("Nodes", K_AnnGetNodes(object_, &a, &b), a, b). C++ does not say
  // which argument is evaluated first, so a copy could be taken before the getter has written.
  // Read in the body, the values are what the getter left.
  template <typename... Values>
  void Line(const char* name, const int& status, const Values&... values) {
    text_ << name << ' ' << status;
    ((text_ << ' ' << testing::PrintToString(values)), ...);
    text_ << '\n';
  }

  template <typename T>
  void Plain(const char* name, int(ZKANN_CALL* getter)(AnnHandle, T*)) {
    // Zeroed, so that a getter that refuses the object without writing anything still gives the
    // same line each time.
    T value{};
    Line(name, getter(object_, &value), value);
  }

  void AddPlainValues() {
// PLAIN(Tag) becomes Plain("Tag", K_AnnGetTag), so a label always matches its getter, and the
// value's type follows from the getter's signature. A getter that takes more than the object and
// one pointer does not fit here and needs a line of its own, like those below the macro.
#define PLAIN(name) Plain(#name, K_AnnGet##name)
    PLAIN(Type), PLAIN(Tag), PLAIN(Visible), PLAIN(Grouping), PLAIN(ForeColor), PLAIN(BackColor),
        PLAIN(LineWidth);
    PLAIN(LineStyle), PLAIN(FillPattern), PLAIN(PolyFillMode), PLAIN(ROP2), PLAIN(Transparent),
        PLAIN(TransparentColor);
    PLAIN(ShowStampBorder), PLAIN(BitmapDpiX), PLAIN(BitmapDpiY), PLAIN(ShowFlags), PLAIN(GaugeLength),
        PLAIN(TicMarkLength);
    PLAIN(ScalarX), PLAIN(ScalarY), PLAIN(OffsetX), PLAIN(OffsetY), PLAIN(RestrictToContainer),
        PLAIN(PointCount);
    PLAIN(FontSize), PLAIN(FontBold), PLAIN(FontItalic), PLAIN(FontStrikeThrough), PLAIN(FontUnderline),
        PLAIN(TextAlign);
    PLAIN(TextRotate), PLAIN(TextPointerFixed), PLAIN(TextExpandTokens), PLAIN(Angle), PLAIN(LineFixedWidth),
        PLAIN(TextFixedSize);
#undef PLAIN
    uint32_t a = 0, b = 0;
    Line("FillMode", K_AnnGetFillMode(object_, &a, &b), a, b);
    Line("Nodes", K_AnnGetNodes(object_, &a, &b), a, b);
    Line("Menu", K_AnnGetAutoMenuItemEnable(object_, ANN_OWN_MENU, ANN_TEXT_MENU_COPY, &a), a);
    // The whole array is printed. ChangeEverything stores three bytes, so the other five have to
    // start out the same for both objects.
    uint8_t data[8]{};
    Line("UserData", K_AnnGetUserData(object_, data, &a), a, data);
    Line("Rect", 0, RectOf(object_));
  }

  void AddStrings() {
    // The buffer and its size pass from one getter to the next without a reset, so the order of
    // these calls is part of the description.
    wchar_t text[64]{};
    uint32_t size = 64, a = 0, b = 0, c = 0;
    double radius = 0;
    Line("Text", K_AnnGetText(object_, text, &size), text);
    Line("Face", K_AnnGetFontName(object_, text, &size), text);
    Line("Unit", K_AnnGetUnit(object_, &a, text, &size, &b), a, text, b);
    Line("Link", K_AnnGetHyperlink(object_, &a, &b, &c, text, &size), a, b, c, text);
    Line("Angles", K_AnnGetProtractorOptions(object_, &a, &b, &size, text, &c, &radius), a, b, c, text,
         radius);
    const wchar_t* key = K_AnnGetUnlockKey(object_);  // Null while unlocked.
    // A std::wstring must not be made from a null pointer, so an object without a key is described
    // with an empty text.
    Line("Key", 0, std::wstring(key ? key : L""));
    // The user names are compared by way of a setter's status: ChangeEverything hands over this
    // same list as the new users, and here it comes back in the argument before that. The call
    // works on a copy, because describing an object must not change it.
    Line("User", K_AnnSetUser(CopyOf(object_), L"ann,b\u00F6b", L"other", 0));
  }

  // The record goes in byte for byte, so it may hold nothing that differs between two equal
  // objects, such as an address.
  template <typename Record>
  static std::string BytesOf(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
  }

  void AddRecords() {
    wchar_t label[64]{};
    // The same mask with which ChangeOptionRecords sets the record. A field whose flag is missing
    // from either mask is not covered by the comparison.
    AnnNameOptions name{
        .Size = sizeof name, .Flags = 0x3FFF & ~ANN_NAME_TEXT_SIZE, .Text = label, .TextSize = 64};
    AnnTextOptions text{.Size = sizeof text, .Flags = 0x7};
    // Asks for two bits more than ChangeOptionRecords sets: 0x1FD against 0x1F1 leaves 0x0C, so
    // those fields are compared as well, though not changed.
    AnnPointOptions point{.Size = sizeof point, .Flags = 0x1FD};
    AnnEncryptOptions encrypt{.Size = sizeof encrypt, .Flags = 0x3EB};
    // Index 0 is enough below, since ChangeOptionRecords adds a single handle. A container gets
    // none, and its line then shows the status beside the zeroed fields.
    AnnUserHandle handle{};
    Line("Name", K_AnnGetNameOptions(object_, &name, sizeof name), label);
    Line("TextOptions", K_AnnGetTextOptions(object_, &text, sizeof text));
    Line("Point", K_AnnGetPointOptions(object_, &point, sizeof point));
    Line("Encrypt", K_AnnGetEncryptOptions(object_, &encrypt));
    Line("Handle", K_AnnGetUserHandle(object_, 0, &handle), handle.Id, handle.ObjectPoint, handle.Visible,
         handle.PenColor, handle.FillColor, handle.Shape);
    // The label is a local buffer whose address can differ from one description to the next. Its
    // text is already in the Name line, so the pointer is cleared before the bytes are taken.
    name.Text = nullptr;
    Line("Records", 0, BytesOf(name), BytesOf(text), BytesOf(point), BytesOf(encrypt));
  }

  void AddPictures() {
    for (const auto getter : {K_AnnGetBitmap, K_AnnGetSecondaryBitmap}) {
      AnnBitmapRecord bitmap{};
      // An object without the picture gets no line at all, so a picture lost on one side shows up
      // as a missing line. The bits per pixel stand where other lines have their status.
      if (getter(object_, &bitmap, sizeof bitmap) == ANN_SUCCESS) {
        Line("Bitmap", bitmap.BitsPerPixel, bitmap.Width, bitmap.Order, bitmap.ViewPerspective,
             PixelsOf(bitmap));
      }
    }
    for (const auto getter : {K_AnnGetMetafileNoDefault, K_AnnGetSecondaryMetafileNoDefault}) {
      HANDLE metafile = nullptr;
      // The status is fetched first because the next line tests the handle while its arguments are
      // being evaluated, which the references in Line would not put off.
      const int status = getter(object_, &metafile);
      // Two objects have different handles for equal metafiles, so only the kind of handle is
      // compared here. What the metafiles look like is left to the comparison of drawn pixels.
      Line("Metafile", status, metafile ? GetObjectType(metafile) : 0);
    }
  }

  AnnHandle object_;
  std::ostringstream text_;
};

// Each call draws on a new canvas, so results can be compared directly. The check is an EXPECT
// because an ASSERT can only stand in a function that returns nothing.
std::vector<COLORREF> Drawn(AnnHandle page) {
  const Canvas canvas;
  const RECT clip = canvas.Bounds();
  EXPECT_EQ(K_AnnDraw(canvas.dc(), &clip, page), ANN_SUCCESS);
  return canvas.Pixels();
}

// The check runs once for each type on a page that holds just that object, which is why callers
// find the reloaded one with at(0). Page and object belong to the loop's turn, so a check must not
// keep their handles.
template <typename Check>
void ForEachType(Check check) {
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    if (type == ANNOBJECT_AUTOMATION) continue;
    SCOPED_TRACE("type " + std::to_string(type));
    const Owned page = CreateContainer(kPageRect);
    const AnnHandle object = AddSample(page, static_cast<AnnObjectType>(type));
    // Without a child, a nested container would have nothing to lose on the way through the file.
    if (type == ANNOBJECT_CONTAINER) AddBox(object, ANNOBJECT_RECT);
    check(page, object);
  }
}

// Compares twice: first the object as it was made, by its pixels alone, then with its properties
// changed, by its getters too. The second part also meets locked objects, since ChangeEverything
// ends with a lock.
TEST(RoundTrip, EveryTypeKeepsItsPropertiesAndItsPixels) {
  ForEachType([](AnnHandle page, AnnHandle object) {
    EXPECT_TRUE(Drawn(Reloaded(page)) == Drawn(page));
    ChangeEverything(object);
    const Owned reloaded = Reloaded(page);
    EXPECT_EQ(Description(ChildrenOf(reloaded).at(0)).Text(), Description(object).Text());
    EXPECT_TRUE(Drawn(reloaded) == Drawn(page));
  });
}

// ForEachType leaves the automation out because it is saved as a root and not as a page's child.
// The numbers 2.5 and 12 are those that ChangeEverything sets.
TEST(RoundTrip, AnAutomationKeepsItsDefaults) {
  const Owned automation = Create(ANNOBJECT_AUTOMATION);
  ChangeEverything(automation);
  const Owned reloaded = Reloaded(automation);
  EXPECT_EQ(Get(K_AnnGetType, reloaded), ANNOBJECT_AUTOMATION);
  EXPECT_EQ(Get(K_AnnGetLineWidth, reloaded), 2.5);
  EXPECT_EQ(Get(K_AnnGetGaugeLength, reloaded), 12);
}

TEST(RoundTrip, ExtendedPropertiesAreKeptOnlyOnRequest) {
  const Owned page = CreateContainer(kPageRect);
  const AnnHandle ruler = AddSample(page, ANNOBJECT_RULER);
  // Starting from the getter's answer fills the groups that are not set below, so that the whole
  // record can be compared with memcmp afterwards.
  AnnDotnetProperties set = Get(K_AnnGetDotnetProperties, ruler);
  set.Mask = ANN_DOTNET_BRUSH | ANN_DOTNET_PEN | ANN_DOTNET_NAME | ANN_DOTNET_TEXT | ANN_DOTNET_ANGLE;
  set.Pen = {FALSE, 3.5, 2, 0x102030, 40, 3};
  set.Brush = {FALSE, FALSE, 0x405060, 0x708090, 10, 20, 5};
  set.Name = {30, 50};
  set.Text = {60, 2, 3, 1.5, 4, 270};
  set.Angle = {FALSE};
  ASSERT_EQ(K_AnnSetDotnetProperties(ruler, &set, 0), ANN_SUCCESS);

  FileLibSaveOptions keep = SavingPage(0, 1);
  keep.AnnotationFlags = ANN_SAVE_EXTENDED_PROPERTIES;
  const Owned reloaded = Loaded(Saved(page, ANN_FORMAT_XML, 0, &keep));
  const AnnDotnetProperties got = Get(K_AnnGetDotnetProperties, ChildrenOf(reloaded).at(0));
  EXPECT_EQ(std::memcmp(&got, &set, sizeof set), 0);

  const std::string plain = Saved(page);
  // Without the flag, no element or attribute of the extended groups may appear in the document.
  for (const char* trace : {"<Pen>", "<Brush>", "Alpha=", "EdgeMargin", "ShowAngle"}) {
    EXPECT_EQ(plain.find(trace), plain.npos) << trace;
  }
  // The properties are left out of the file, not taken from the object: after the plain save it
  // still has all of them.
  const AnnDotnetProperties kept = Get(K_AnnGetDotnetProperties, ruler);
  EXPECT_EQ(std::memcmp(&kept, &set, sizeof set), 0);
}

// The root first, then each container's objects after it.
Handles TreeOf(AnnHandle root) {
  // A page with a group that holds a line, followed by a text, gives page, group, line, text. Two
  // equal trees are therefore walked in the same order.
  Handles tree{root};
  for (const AnnHandle child : ChildrenOf(root)) std::ranges::copy(TreeOf(child), std::back_inserter(tree));
  return tree;
}

// What every getter answers for every object of the tree, the extended properties included.
std::string DescriptionOfTree(AnnHandle root) {
  std::string text;
  for (const AnnHandle object : TreeOf(root)) {
    const AnnDotnetProperties extended = Get(K_AnnGetDotnetProperties, object);
    text += Description(object).Text();
    // These are raw bytes and may contain zeros, so the length has to be given. Comparing two
    // std::string values looks past zeros.
    text.append(reinterpret_cast<const char*>(&extended), sizeof extended);
  }
  return text;
}

void GiveAllExtendedProperties(AnnHandle object) {
  AnnDotnetProperties extended = Get(K_AnnGetDotnetProperties, object);
  extended.Mask = ANN_DOTNET_BRUSH | ANN_DOTNET_PEN | ANN_DOTNET_NAME | ANN_DOTNET_TEXT |
                  ANN_DOTNET_LOCATION | ANN_DOTNET_ANGLE;
  extended.Pen = {TRUE, 4.5, 3, 0x0A0B0C, 70, 2};
  extended.Brush = {TRUE, FALSE, 0x313233, 0x414243, 80, 90, 3};
  extended.Name = {11, 12};
  extended.Text = {13, 0, 2, 2.5, 1, 90};
  extended.Location = {{1, 2, 3, 4}, {1, 0, 0, 1, 5, 6}};
  extended.Angle = {FALSE};
  EXPECT_EQ(K_AnnSetDotnetProperties(object, &extended, 0), ANN_SUCCESS);
}

int SaveToClipboard(AnnHandle object, uint32_t format) {
  return K_AnnCopyToClipboard(object, format, 0, TRUE, FALSE);
}

// Only the status matters to the callers, so the block is freed here and its size is not asked
// for.
int SaveToMemory(AnnHandle object, uint32_t format, const FileLibSaveOptions* options = nullptr) {
  HGLOBAL block = nullptr;
  const int status = K_AnnSaveMemory(object, format, 0, &block, nullptr, options);
  GlobalFree(block);
  return status;
}

// Behind a host's own bytes.
int SaveToRegion(AnnHandle object, uint32_t format) {
  const std::string before = "the host's bytes";
  // Written anew for each call, so the region always starts at byte 16, right after the host's
  // text, whatever the save before it left in the file.
  SetFileContents("region", before);
  const OpenFile file{"region"};
  return K_AnnSaveOffset(file, static_cast<uint32_t>(before.size()), nullptr, object, format, 0, nullptr);
}

// Every type, with every property changed and every group of extended properties in force.
Owned SamplePage() {
  Owned page = CreateContainer(kPageRect);
  // The container has extended properties of its own, so a save that touched only the root would
  // be noticed as well.
  GiveAllExtendedProperties(page);
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    if (type == ANNOBJECT_AUTOMATION) continue;
    const AnnHandle object = AddSample(page, static_cast<AnnObjectType>(type));
    ChangeEverything(object);
    GiveAllExtendedProperties(object);
  }
  return page;
}

TEST(RoundTrip, NoSaveChangesWhatItWrites) {
  const FileLibSaveOptions keep{
      .Size = sizeof keep, .PageNumber = 1, .AnnotationFlags = ANN_SAVE_EXTENDED_PROPERTIES};
  // Each entry is one way to save, under the name that a failure shows. The entry that captures
  // does so by reference, so the options above must outlive the table.
  const std::pair<const char*, std::function<int(AnnHandle)>> saves[] = {
      {"file", [](AnnHandle object) { return K_AnnSave(L"saved", object, ANN_FORMAT_XML, 0, nullptr); }},
      {"Windows metafile",
       [](AnnHandle object) { return K_AnnSave(L"saved", object, ANN_FORMAT_WMF, 0, nullptr); }},
      {"enhanced metafile",
       [](AnnHandle object) { return K_AnnSave(L"saved", object, ANN_FORMAT_EMF, 0, nullptr); }},
      {"region", [](AnnHandle object) { return SaveToRegion(object, ANN_FORMAT_XML); }},
      {"memory", [](AnnHandle object) { return SaveToMemory(object, ANN_FORMAT_XML); }},
      {"memory, kept", [&](AnnHandle object) { return SaveToMemory(object, ANN_FORMAT_XML, &keep); }},
      {"Wang", [](AnnHandle object) { return SaveToMemory(object, ANN_FORMAT_WANG); }},
      {"plain Wang", [](AnnHandle object) { return SaveToMemory(object, ANN_FORMAT_WANG_PLAIN); }},
      {"tag", [](AnnHandle object) { return K_AnnSaveTag(object, ANN_FORMAT_XML, 0); }},
      {"Wang tag", [](AnnHandle object) { return K_AnnSaveTag(object, ANN_FORMAT_WANG, 0); }},
      {"clipboard", [](AnnHandle object) { return SaveToClipboard(object, ANN_FORMAT_XML); }},
      {"clipboard picture", [](AnnHandle object) { return SaveToClipboard(object, ANN_FORMAT_EMF); }},
  };
  for (const uint32_t options : {ANN_OPTIONS_DEFAULT, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_TEXT_OPTIONS}) {
    ASSERT_EQ(K_AnnSetOptions(nullptr, options), ANN_SUCCESS);
    // A single object is written in its container, which is then written too.
    for (const bool single : {false, true}) {
      // Two option values, two targets and twelve ways to save make 48 cases. Each gets a fresh
      // page, so that a change made by one save cannot pass for the starting state of the next.
      for (const auto& [name, save] : saves) {
        SCOPED_TRACE(std::string(name) + (single ? ", one object" : ", the page") + ", options " +
                     std::to_string(options));
        const Owned page = SamplePage();
        const std::string before = DescriptionOfTree(page);
        ASSERT_EQ(save(single ? ChildrenOf(page).at(1) : page), ANN_SUCCESS);
        // The whole page is described even when one object was saved, so a change to its container
        // or its siblings counts too.
        EXPECT_EQ(DescriptionOfTree(page), before);
      }
    }
  }
}

TEST(RoundTrip, FixedWidthsAndSizesDrawAZoomedPageAsBefore) {
  const Owned page = CreateContainer(kPageRect);
  ASSERT_EQ(K_AnnSetScalarX(page, 2, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetScalarY(page, 2, 0), ANN_SUCCESS);
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{10, 15}, {180, 40}});
  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{10, 120}, {150, 120}});
  const AnnHandle text = AddBox(page, ANNOBJECT_TEXT, {10, 50, 180, 100});
  K_AnnSetText(text, L"Stays the same", 0);
  // The statuses are not checked, because a setter refuses the types without its property: a line,
  // for one, has no font.
  for (const AnnHandle object : {line, ruler, text}) {
    K_AnnSetLineWidth(object, 5, 0);
    K_AnnSetFontSize(object, 16, 0);
    K_AnnSetLineFixedWidth(object, TRUE, 0);
    K_AnnSetTextFixedSize(object, TRUE, 0);
  }
  // Drawn once, before any saving, so both formats are measured against the same picture.
  const std::vector<COLORREF> drawn = Drawn(page);
  for (const uint32_t format : {ANN_FORMAT_XML, ANN_FORMAT_WANG}) {
    EXPECT_TRUE(Drawn(Loaded(Saved(page, format))) == drawn) << "format " << format;
  }
}

TEST(RoundTrip, AReaderPassesOverTheElementsThatItDoesNotKnow) {
  const Owned page = CreateContainer(kPageRect);
  const AnnHandle ruler = AddSample(page, ANNOBJECT_RULER);
  K_AnnSetLineFixedWidth(ruler, TRUE, 0);
  K_AnnSetTextFixedSize(ruler, TRUE, 0);
  // This one keeps its name below. The expected object has it too, so the comparison shows that
  // known elements are still read beside unknown ones.
  K_AnnSetBitmapDpiX(ruler, 300, 0);
  std::string saved = Saved(page);
  // Renamed, they are what a reader without them meets: flags that it does not know, among ones that it does.
  for (const std::string name : {"LineFixedWidth>", "TextFixedSize>"}) {
    ASSERT_THAT(saved, testing::HasSubstr("<" + name + "1<"));
    // The name has no opening bracket, so it matches both the start and the end tag, and the
    // document stays well formed. After the insertion the name starts at at + 1; a search from
    // there would find it again without end, so it goes on from at + 2.
    for (size_t at = saved.find(name); at != saved.npos; at = saved.find(name, at + 2)) saved.insert(at, "X");
  }
  K_AnnSetLineFixedWidth(ruler, FALSE, 0);
  K_AnnSetTextFixedSize(ruler, FALSE, 0);
  // The loaded pages are temporaries that live until the whole expression ends, long enough for
  // their children to be described.
  EXPECT_EQ(Description(ChildrenOf(Loaded(saved)).at(0)).Text(),
            Description(ChildrenOf(Reloaded(page)).at(0)).Text());
}

TEST(RoundTrip, ALockedRedactionRestoresItsPixelsOnlyWithItsKey) {
  Picture image(200, 100, 24);
  const std::string original = PixelsOf(image.Record);
  const Owned page = CreateContainer({0, 0, 200, 100});
  const AnnHandle redaction = AddBox(page, ANNOBJECT_REDACT);
  // Realizing draws the redaction into the image. The pixels it covers move into the object, from
  // where K_AnnUnrealize later puts them back.
  ASSERT_EQ(K_AnnRealize(&image.Record, nullptr, page, TRUE), ANN_SUCCESS);
  ASSERT_TRUE(PixelsOf(image.Record) != original);
  const std::string open = Saved(page);
  ASSERT_EQ(K_AnnLock(redaction, L"k\u00E9y", 0), ANN_SUCCESS);
  const std::string locked = Saved(page);
  // The sample is the tag and the first 34 characters of the stored pixels. Were there no such
  // element in the open document, substr would throw, so the check cannot pass on nothing.
  EXPECT_EQ(locked.find(open.substr(open.find("<Data>"), 40)), locked.npos);

  const Owned reloaded = Loaded(locked);
  // The refused attempt comes first and works on the same image, so the last comparison also shows
  // that it did not spoil the restoring.
  EXPECT_EQ(K_AnnUnrealize(&image.Record, nullptr, reloaded, FALSE), ANN_ERR_WRONG_KEY);
  EXPECT_EQ(K_AnnUnlock(ChildrenOf(reloaded).at(0), L"k\u00E9y", 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnUnrealize(&image.Record, nullptr, reloaded, FALSE), ANN_SUCCESS);
  EXPECT_TRUE(PixelsOf(image.Record) == original);

  // Saving without the pixels: the element goes, the container's resolution stays.
  EXPECT_THAT(Saved(page), testing::HasSubstr("<Bitmap "));
  ASSERT_EQ(K_AnnSetBitmap(redaction, nullptr, 0), ANN_SUCCESS);
  EXPECT_THAT(Saved(page), testing::Not(testing::HasSubstr("<Bitmap ")));
}

TEST(DamagedXml, NoTruncationOrMutationDoesHarm) {
  ForEachType([](AnnHandle page, AnnHandle object) {
    ChangeEverything(object);
    // Metafiles would make up most of the bytes, and have damage tests of their own.
    K_AnnSetMetafile(object, nullptr, ANN_METAFILE_PRIMARY, 0);
    K_AnnSetMetafile(object, nullptr, ANN_METAFILE_SECONDARY, 0);
    ExerciseDamagedData(Saved(page), 100);
  });
}

TEST(DamagedXml, AnObjectWithTheWrongNumberOfPointsIsHarmless) {
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    std::string points;
    for (int count = 0; count < 7; ++count) {
      // Count and points agree here; it is the type that may want another number. The point is
      // appended after its document is used, so the document for count 2 holds the points (20, 20)
      // and (50, 21).
      const std::string document =
          ObjectWith(static_cast<AnnObjectType>(type),
                     "<Visible>1</Visible><Points>" + std::to_string(count) + points + "</Points>");
      EXPECT_EQ(LoadStatus(document), ANN_SUCCESS);
      ExerciseData(document);
      points += "<Point X='" + std::to_string(20 + count * 30) + "' Y='" +
                std::to_string(20 + count * count) + "'/>";
    }
  }
  const Owned line =
      Loaded(ObjectWith(ANNOBJECT_LINE, "<Visible>1</Visible><Points>1<Point X='9' Y='9'/></Points>"));
  // A line with a single point loads, but draws nothing: the result equals a canvas that was never
  // drawn on.
  EXPECT_TRUE(Drawn(line) == Canvas().Pixels());
}

}  // namespace
}  // namespace zkann::test
