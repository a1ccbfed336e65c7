// Each allocation of an operation fails in turn: the operation answers a code or does its whole job, and the
// tree stays as it was, usable, and without a leak.
#include "io/older_data.h"
#include "io/samples.h"
#include "support/canvas.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

// The tests share these relative names, so each test writes the file itself before it reads it and
// does not rely on what another has left.
constexpr wchar_t kTiff[] = L"page.tif";
constexpr wchar_t kXml[] = L"annotations.xml";
constexpr wchar_t kMetafile[] = L"annotations.emf";

using Form = KeyedData::Form;

// What a sweep leaves must still draw and save.
void ExpectUsable(AnnHandle tree) {
  Canvas canvas;
  // Drawing and saving walk the whole tree, so a part left half made by a failed operation is
  // likely to show here even when the status was right.
  EXPECT_EQ(K_AnnDraw(canvas.dc(), nullptr, tree), ANN_SUCCESS);
  EXPECT_FALSE(Saved(tree).empty());
}

// One object of every type, each with every property changed, in a page that fills a window.
class AllocationSweep : public PageTest {
 protected:
  AllocationSweep() {
    // Children are added in the order of their type numbers. The copying test counts on this to
    // find the note by its number, so neither the order nor the single skipped type may change
    // without it.
    for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
      if (type != ANNOBJECT_AUTOMATION) ChangeEverything(AddSample(page, static_cast<AnnObjectType>(type)));
    }
  }

  // A failed run must leave the page as this found it.
  void ExpectUnchanged(const std::string& before) {
    EXPECT_EQ(Saved(page), before);
    ExpectUsable(page);
  }
};

TEST_F(AllocationSweep, CreatingAnyTypeGivesAnObjectOrNothing) {
  const size_t children = ChildrenOf(page).size();
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    AnnHandle made = nullptr;
    // One check serves both ways of creating. The handle must be null exactly when the run failed,
    // and the object is destroyed again so that the count of children is the same before every
    // run. For the second call this also shows that a failed creation leaves no half-made child in
    // the page.
    const auto check = [&](int status, bool failed) {
      EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
      EXPECT_EQ(made == nullptr, failed);
      if (made) {
        EXPECT_EQ(Get(K_AnnGetType, made), type);
      }
      // The exchange sets the handle back to null; otherwise the next failed run would seem to
      // have made an object.
      K_AnnDestroy(std::exchange(made, nullptr), ANN_FLAG_NO_NOTIFY);
      EXPECT_EQ(ChildrenOf(page).size(), children);
    };
    SweepAllocations([&] { return K_AnnCreate(type, &made); }, check);
    if (type != ANNOBJECT_AUTOMATION)
      SweepAllocations([&] { return K_AnnCreateItem(page, type, TRUE, &made); }, check);
  }
}

TEST_F(AllocationSweep, CopyingGivesAWholeCopyOrNothing) {
  const std::string before = Saved(page);
  const AnnHandle note = ChildrenOf(page).at(ANNOBJECT_NOTE - 1);
  struct Row {
    const char* name;
    AnnHandle source;
  };
  for (const auto& [name, source] : {Row{"the page", page}, Row{"one object", note}}) {
    SCOPED_TRACE(name);
    // The expected text comes from a copy as well, so that both sides are saved as trees of their
    // own and not one as a child of the page.
    const std::string original = Saved(CopyOf(source));
    AnnHandle made = nullptr;
    SweepAllocations([&] { return K_AnnCopy(source, &made); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                       const Owned copy(std::exchange(made, nullptr));
                       EXPECT_EQ(copy == nullptr, failed);
                       if (copy) {
                         EXPECT_EQ(Saved(copy), original);
                       }
                       // The copy is still alive here, so the source is checked while the two may
                       // share parts.
                       ExpectUnchanged(before);
                     });
  }
}

// The host's colour for a rotation handle, which the object keeps in a list of its own.
int ZKANN_CALL RecolorRotateHandle(AnnHandle, AnnEnumHandleRecord* record, void*) {
  // Handles of other groups are passed over unchanged, so the single colour set below is what
  // makes the object keep a list.
  if (record->Group != ANN_HIT_ROTATE_HANDLE) return ANN_ENUM_KEEP;
  record->FillColor = RGB(0, 0, 200);
  return ANN_ENUM_CHANGE;
}

// Each kind of property, on an object that has it. Setters that only store a number take no memory, and
// neither does a bitmap, which is shared until it changes; but a value that few objects have is kept in a
// part of the record that its first setter makes.
TEST(AllocationSweeps, SettingAPropertyChangesItOrNothing) {
  HANDLE metafile = nullptr;
  uint32_t enhanced = 0;
  // The same metafile serves all runs of its row, so it stays with the test and is deleted after
  // the last row. The flag tells which of the two kinds it is, as each has its own function for
  // deletion.
  ASSERT_EQ(K_AnnGetPredefinedMetafile(ANN_PICTURE_COPY, &metafile, &enhanced), ANN_SUCCESS);
  const AnnPointD points[] = {{1, 2}, {30, 4}, {50, 60}, {7, 80}, {9, 10}, {11, 12}};
  // A record's fields are set one by one until one fails; each alone changes all or nothing.
  const AnnNameOptions name{.Size = sizeof name,
                            .Flags = ANN_NAME_TEXT,
                            .Text = const_cast<wchar_t*>(L"a name that will not fit in place")};
  const AnnNameOptions nameFont{.Size = sizeof nameFont,
                                .Flags = ANN_NAME_FONT_FACE,
                                .Font = {sizeof(AnnFontRecord), L"Times New Roman"}};
  const AnnNameOptions nameOffset{
      .Size = sizeof nameOffset, .Flags = ANN_NAME_OFFSET, .OffsetX = 3, .OffsetY = 4};
  const AnnDotnetProperties extended{.Size = sizeof extended,
                                     .Mask = ANN_DOTNET_PEN,
                                     .Pen = {.UsePen = TRUE, .Width = 3, .PenColor = RGB(0, 0, 255)}};
  // The type is one that has the property. The object is a plain sample without further changes,
  // so that the new value differs from the one it holds.
  struct Row {
    const char* name;
    AnnObjectType type;
    std::function<int(AnnHandle)> set;
    uint32_t annotationFlags = 0;  // Of the save that shows the change.
  };
  const Row rows[] = {
      {"a ruler's line width", ANNOBJECT_RULER, [](AnnHandle o) { return K_AnnSetLineWidth(o, 4, 0); }},
      {"a ruler's tic marks", ANNOBJECT_RULER, [](AnnHandle o) { return K_AnnSetTicMarkLength(o, 20, 0); }},
      {"a scalar", ANNOBJECT_CURVE, [](AnnHandle o) { return K_AnnSetScalarX(o, 2, 0); }},
      {"a text", ANNOBJECT_NOTE,
       [](AnnHandle o) { return K_AnnSetText(o, L"a text too long to be kept inside the object", 0); }},
      {"rich text", ANNOBJECT_RTF,
       [](AnnHandle o) {
         return K_AnnSetTextRTF(o, ANN_RTF_FORMAT_TEXT, L"plain text that becomes rich", 0);
       }},
      {"a rich text's font", ANNOBJECT_RTF,
       [](AnnHandle o) { return K_AnnSetFontName(o, L"Courier New", 0); }},
      {"a font name", ANNOBJECT_TEXT, [](AnnHandle o) { return K_AnnSetFontName(o, L"Courier New", 0); }},
      {"a name", ANNOBJECT_RECT, [&](AnnHandle o) { return K_AnnSetNameOptions(o, &name, 0); }},
      {"a name's font", ANNOBJECT_RECT, [&](AnnHandle o) { return K_AnnSetNameOptions(o, &nameFont, 0); }},
      {"a name's offset", ANNOBJECT_LINE,
       [&](AnnHandle o) { return K_AnnSetNameOptions(o, &nameOffset, 0); }},
      {"a turn of a type that stays upright", ANNOBJECT_NOTE,
       [](AnnHandle o) {
         const AnnPointD corner{0, 0};
         return K_AnnRotate(o, 30, &corner, 0);
       }},
      {"a protractor's unit", ANNOBJECT_PROTRACTOR,
       [](AnnHandle o) {
         return K_AnnSetProtractorOptions(o, FALSE, ANN_ANGLE_RADIANS, L"radians", 3, 40, 0);
       }},
      {"a unit", ANNOBJECT_RULER, [](AnnHandle o) { return K_AnnSetUnit(o, ANNUNIT_INCHES, L"in.", 2, 0); }},
      {"a hyperlink", ANNOBJECT_HOTSPOT,
       [](AnnHandle o) {
         return K_AnnSetHyperlink(o, ANN_LINK_WEBPAGE, 0, 0, L"http://example.com/a/b", 0);
       }},
      {"user data", ANNOBJECT_ELLIPSE, [](AnnHandle o) { return K_AnnSetUserData(o, "0123456789", 10, 0); }},
      {"a user", ANNOBJECT_LINE, [](AnnHandle o) { return K_AnnSetUser(o, nullptr, L"somebody", 0); }},
      {"points", ANNOBJECT_POLYGON, [&](AnnHandle o) { return K_AnnSetPoints(o, points, 6); }},
      {"a metafile", ANNOBJECT_HOTSPOT,
       [&](AnnHandle o) { return K_AnnSetMetafile(o, metafile, ANN_METAFILE_PRIMARY, 0); }},
      {"a lock", ANNOBJECT_REDACT,
       [](AnnHandle o) { return K_AnnLock(o, L"a key too long to be kept in place", 0); }},
      {"a menu item's permission", ANNOBJECT_STAMP,
       [](AnnHandle o) {
         return K_AnnSetAutoMenuItemEnable(o, ANN_OWN_MENU, ANN_TEXT_MENU_CUT, ANN_MENU_STATE_DISABLED, 0,
                                           nullptr);
       }},
      {"a rotation handle's colour", ANNOBJECT_RECT,
       [](AnnHandle o) { return K_AnnEnumerateHandles(o, RecolorRotateHandle, nullptr); }},
      {"extended properties", ANNOBJECT_STAMP,
       [&](AnnHandle o) { return K_AnnSetDotnetProperties(o, &extended, 0); }, ANN_SAVE_EXTENDED_PROPERTIES},
  };
  // Also while a copy of the page shares every part of the object, as an undo step does: the first write
  // then gives the object parts of its own, and the copy keeps what it had.
  for (const bool shared : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (shared ? ", shared with a copy" : ""));
      // A new page for every row keeps the change made by one setter out of the text that the next
      // is compared with.
      const Owned page = CreateContainer(kPageRect);
      const AnnHandle object = AddSample(page, row.type);
      FileLibSaveOptions options = SavingPage(0, 1);
      options.AnnotationFlags = row.annotationFlags;
      // Every save of a row uses the same options, so a difference between two texts comes from
      // the object and not from how it was written.
      const auto saved = [&](AnnHandle tree) { return Saved(tree, ANN_FORMAT_XML, 0, &options); };
      const std::string before = saved(page);
      // The copy is made before the sweep and kept through it. Without sharing the owner stays
      // empty, and the checks on the copy are skipped.
      const Owned copy = shared ? CopyOf(page) : Owned{};
      const std::string copied = copy ? saved(copy) : std::string{};
      // Nothing restores the object between runs. Each failed run must therefore leave it as it
      // was, or the next would start from a changed object.
      SweepAllocations([&] { return row.set(object); },
                       [&](int status, bool failed) {
                         EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                         if (failed) {
                           EXPECT_EQ(saved(page), before);
                         } else {
                           // A setter that answers success but stores nothing would pass on its
                           // status alone; the changed text is what proves that it worked.
                           EXPECT_NE(saved(page), before);
                         }
                         ExpectUsable(page);
                         if (copy) {
                           // The copy must keep its text after failure and success alike. A setter
                           // that wrote into a shared part would show up here, though the page
                           // itself looked right.
                           EXPECT_EQ(saved(copy), copied);
                         }
                       });
    }
  }
  // The handle type decides the call: an enhanced metafile and an old one are deleted by different
  // GDI functions.
  if (enhanced) {
    DeleteEnhMetaFile(static_cast<HENHMETAFILE>(metafile));
  } else {
    DeleteMetaFile(static_cast<HMETAFILE>(metafile));
  }
}

// A lack of memory while the selection's frame is fitted afterwards leaves only the frame behind, and the
// call succeeds; every failure before that leaves the page as it was.
TEST_F(AllocationSweep, GroupingAndUngroupingMoveAllOrNothing) {
  constexpr uint32_t kSelection = ANN_FLAG_SELECTED | ANN_FLAG_RECURSE;
  // A locked object cannot be selected.
  ASSERT_EQ(K_AnnUnlock(page, L"k\u00E9y", ANN_FLAG_CHILDREN), ANN_SUCCESS);
  const std::string original = Saved(page);
  const size_t children = ChildrenOf(page).size();
  const auto selectAll = [&] { K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN); };
  // The operation is what the sweep repeats, and the preparation brings the page to the state it
  // needs. The last field is the number of children the page has once the operation succeeds.
  struct Row {
    const char* name;
    std::function<void()> prepare;
    std::function<int()> operation;
    size_t after;
  };
  const Row rows[] = {
      {"grouping", selectAll, [&] { return K_AnnGroup(page, kSelection, nullptr); }, 1},
      {"ungrouping",
       [&] {
         selectAll();
         // Ungrouping needs a group to work on, so the preparation makes one outside the sweep and
         // selects it again.
         ASSERT_EQ(K_AnnGroup(page, kSelection, nullptr), ANN_SUCCESS);
         selectAll();
       },
       // The sample container is empty, and goes with the group.
       [&] { return K_AnnUngroup(page, kSelection, nullptr); }, children - 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The page is emptied, filled with the children of a freshly loaded one and prepared again.
    // The children have to move over inside this function, as the loaded page is destroyed when it
    // ends.
    const auto reset = [&] {
      for (const AnnHandle child : ChildrenOf(page)) K_AnnDestroy(child, ANN_FLAG_NO_NOTIFY);
      const Owned loaded = Loaded(original);
      for (const AnnHandle child : ChildrenOf(loaded)) K_AnnInsert(page, child, FALSE);
      row.prepare();
    };
    reset();
    // The text is taken after the preparation, not from the original: for ungrouping the page
    // already holds the group at this point, and that is the state a failure must keep.
    const std::string before = Saved(page);
    SweepAllocations(row.operation, [&](int status, bool failed) {
      // A run with a failed allocation may still succeed, so the checks that follow go by the
      // status. A success must have done the whole job, and an error must have done nothing.
      EXPECT_TRUE(status == ANN_SUCCESS || (failed && status == ANN_ERR_NO_MEMORY)) << status;
      if (status == ANN_SUCCESS) {
        EXPECT_EQ(ChildrenOf(page).size(), row.after);
      } else {
        ExpectUnchanged(before);
      }
      ExpectUsable(page);
      // A run may have succeeded despite its failed allocation and so have changed the page. The
      // next one therefore needs the page rebuilt, not just checked.
      reset();
    });
  }
}

// Drawing may leave out what it has no memory for, but must not change the tree or the picture under it.
TEST_F(AllocationSweep, DrawingAndBurningInChangeNothingThatFails) {
  host.Show();
  const std::string before = Saved(page);
  Canvas canvas(800, 600);
  const HDC screen = GetDC(host.get());
  const RECT whole{0, 0, 800, 600};
  // Drawing is tried on a bitmap and on a real window, and printing on a bitmap, since these can
  // take different paths and need memory at different places.
  const SweptOperation draws[] = {[&] { return K_AnnDraw(canvas.dc(), nullptr, page); },
                                  [&] { return K_AnnDraw(screen, nullptr, page); },
                                  [&] { return K_AnnPrint(canvas.dc(), &whole, page); }};
  for (const SweptOperation& draw : draws) {
    SweepAllocations(draw, [&](int status, bool failed) {
      // An object may be left out of the picture without an error, so success is accepted in a
      // failed run; the tree must be unchanged in either case.
      EXPECT_TRUE(status == ANN_SUCCESS || (failed && status == ANN_ERR_NO_MEMORY)) << status;
      ExpectUnchanged(before);
    });
  }
  // The window's device context is used by one of the draws in each sweep, so it is released after
  // the loop.
  ReleaseDC(host.get(), screen);

  const Picture image(800, 600, 24);
  const std::string pixels = PixelsOf(image.Record);
  SweepAllocations(
      [&] { return K_AnnRealize(const_cast<AnnBitmapRecord*>(&image.Record), nullptr, page, TRUE); },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
        // The pixels stay the same exactly when the run failed. An image with some of the objects
        // burned in fails this check, and an untouched image after a success fails it too. As
        // failures leave the pixels alone, the image needs no reset between runs.
        EXPECT_EQ(PixelsOf(image.Record) == pixels, failed);
        if (failed) ExpectUnchanged(before);
      });
}

// Text and coded data of a page with a redaction's pixels and a text pointer's rich text.
std::string KeyedPage(Form form) {
  KeyedData data(form);
  // The container's own record ends before the block begins; the objects inside the block are its
  // children.
  data.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3, 4).UInt(4).EndObject().BlockBegin();
  data.BeginObject(ANNOBJECT_REDACT)
      .Key("BITMAP", 24, 0)
      .UInt(24)
      .UInt(2)
      .UInt(1)
      .UInt(ANN_ORDER_BGR)
      .UInt(ANN_VIEW_TOP_LEFT)
      .Raw("abcdefgh")
      .Points("POINTS", 36, {{1, 2}, {1, 9}, {8, 9}})
      .EndObject();
  data.BeginObject(ANNOBJECT_TEXTPOINTER)
      .Points("POINTS", 36, {{1, 2}, {30, 40}, {50, 60}})
      .Key("RICH_TEXT", 86, 4)
      .UInt(3)
      .UInt(0)
      .UInt(0)
      .Raw("{x}")
      .EndObject();
  data.BlockEnd().End();
  return data.str();
}

TEST_F(AllocationSweep, LoadingGivesTheWholePageOrLeavesTheHandle) {
  const std::string xml = Saved(page);
  SetFileContents(kXml, xml);
  {
    // The tag has to be queued before the image is saved, because saving the TIFF page is what
    // writes it to the file.
    ASSERT_EQ(K_AnnSaveTag(page, ANN_FORMAT_WANG, 0), ANN_SUCCESS);
    const Picture image(40, 30, 1);
    ASSERT_EQ(K_BitmapSave(kTiff, &image.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
  }
  // This value is never used as an object, just compared. Unlike null, it shows whether a failed
  // load wrote to the caller's handle at all, be it only to clear it.
  const AnnHandle kUntouched = reinterpret_cast<AnnHandle>(0x5A5A);
  struct Row {
    const char* name;
    std::function<int(AnnHandle*)> load;
  };
  const auto fromMemory = [](std::string data) {
    // The data is captured by value, so the bytes live as long as the row, long after the
    // temporary string it was made from.
    return [data](AnnHandle* made) {
      return K_AnnLoadMemory(data.data(), static_cast<uint32_t>(data.size()), made, nullptr);
    };
  };
  const Row rows[] = {
      {"XML", fromMemory(xml)},
      {"text", fromMemory(KeyedPage(Form::Text))},
      {"coded", fromMemory(KeyedPage(Form::Coded))},
      {"Wang", fromMemory(Saved(page, ANN_FORMAT_WANG_PLAIN))},
      {"Wang with objects", fromMemory(Saved(page, ANN_FORMAT_WANG))},
      {"an XML file", [](AnnHandle* made) { return K_AnnLoad(kXml, made, nullptr); }},
      {"a TIFF tag", [](AnnHandle* made) { return K_AnnLoad(kTiff, made, nullptr); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AnnHandle reference = nullptr;
    ASSERT_EQ(row.load(&reference), ANN_SUCCESS);
    // Each row has an expected text of its own, taken from a load without failures, since the
    // formats need not keep the same things.
    const std::string expected = Saved(Owned(reference));
    AnnHandle made = kUntouched;
    SweepAllocations([&] { return row.load(&made); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                       if (failed) {
                         EXPECT_EQ(made, kUntouched);
                       } else {
                         // The marker is put back after a success, so that a later run again
                         // starts from an untouched handle.
                         const Owned loaded(std::exchange(made, kUntouched));
                         EXPECT_EQ(Saved(loaded), expected);
                         ExpectUsable(loaded);
                       }
                     });
  }
}

TEST_F(AllocationSweep, SavingWritesAllOrLeavesTheOldData) {
  // The old data comes from another page, so that it can be told apart from what the save writes.
  const std::string old = Saved(TaggedPage(5));
  const std::string before = Saved(page);
  struct Row {
    const char* name;
    std::function<int()> save;
    std::function<std::string()> data;
    std::function<void()> reset;
  };
  // The block is empty until a row's reset fills it. The save and the reader both go through it,
  // so a reset has to come before either of them.
  std::optional<Block> block;
  const auto blockData = [&] { return block->Contents(); };
  // The inner function keeps just the pointer to the name, which stays valid because the names are
  // constants at namespace scope.
  const auto fileData = [](const wchar_t* file) { return [file] { return FileContents(file); }; };
  const Row rows[] = {
      {"XML to a file", [&] { return K_AnnSave(kXml, page, ANN_FORMAT_XML, 0, nullptr); }, fileData(kXml),
       [&] { SetFileContents(kXml, old); }},
      {"a metafile to a file", [&] { return K_AnnSave(kMetafile, page, ANN_FORMAT_EMF, 0, nullptr); },
       fileData(kMetafile), [&] { SetFileContents(kMetafile, old); }},
      {"XML to a block",
       [&] { return K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &block->Handle, nullptr, nullptr); }, blockData,
       [&] { block.emplace(old); }},
      {"Wang to a block",
       [&] { return K_AnnSaveMemory(page, ANN_FORMAT_WANG, 0, &block->Handle, nullptr, nullptr); }, blockData,
       [&] { block.emplace(old); }},
      {"plain Wang to a block",
       [&] { return K_AnnSaveMemory(page, ANN_FORMAT_WANG_PLAIN, 0, &block->Handle, nullptr, nullptr); },
       blockData, [&] { block.emplace(old); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The first run needs old data in place too; later runs get it from the reset at the end of
    // the check.
    row.reset();
    SweepAllocations(row.save, [&](int status, bool failed) {
      EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
      // The target must still hold the old data exactly when the run failed. A file that was cut
      // short or emptied before the failure differs from it and is caught.
      EXPECT_EQ(row.data() == old, failed);
      ExpectUnchanged(before);
      row.reset();
    });
  }
}

// A queued tag is written with the next TIFF page; a failure to queue one leaves none.
TEST_F(AllocationSweep, SavingATiffTagQueuesAllOrNothing) {
  const Picture image(40, 30, 1);
  const std::string before = Saved(page);
  // A queued tag can be seen just by writing it: the image is saved, which takes the tag along,
  // and loaded again. The load succeeds even when the file has no tag and then gives a null
  // handle, so null means that nothing was queued.
  const auto tagOfPage = [&] {
    EXPECT_EQ(K_BitmapSave(kTiff, &image.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
    AnnHandle loaded = nullptr;
    EXPECT_EQ(K_AnnLoad(kTiff, &loaded, nullptr), ANN_SUCCESS);
    return Owned(loaded);
  };
  for (const uint32_t format : {ANN_FORMAT_WANG, ANN_FORMAT_WANG_PLAIN}) {
    SweepAllocations([&] { return K_AnnSaveTag(page, format, 0); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                       // Looking at the tag also uses it up, so the next run starts with an empty
                       // queue.
                       const Owned tag = tagOfPage();
                       EXPECT_EQ(tag == nullptr, failed);
                       ExpectUnchanged(before);
                     });
  }
  // The tag is queued once, for the whole sweep that follows. A failed save must therefore keep it
  // queued as well as leave the old file alone, or the run that succeeds would write a page
  // without it and the load below would find nothing.
  ASSERT_EQ(K_AnnSaveTag(page, ANN_FORMAT_WANG, 0), ANN_SUCCESS);
  SetFileContents(kTiff, "the old file");
  SweepAllocations([&] { return K_BitmapSave(kTiff, &image.Record, ANN_IMAGE_TIFF, nullptr); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(FileContents(kTiff) == "the old file", failed);
                     if (!failed) {
                       AnnHandle loaded = nullptr;
                       ASSERT_EQ(K_AnnLoad(kTiff, &loaded, nullptr), ANN_SUCCESS);
                       EXPECT_EQ(ChildrenOf(Owned(loaded)).size(), ChildrenOf(page).size());
                     }
                   });
}

TEST_F(AllocationSweep, CopyingToAndPastingFromTheClipboardGiveAllOrNothing) {
  const std::string before = Saved(page);
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  for (const uint32_t format : {ANN_FORMAT_XML, ANN_FORMAT_EMF}) {
    SweepAllocations([&] { return K_AnnCopyToClipboard(page, format, 0, TRUE, FALSE); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                       ExpectUnchanged(before);
                     });
  }
  // The last sweep ended with the metafile format, so the XML is put on the clipboard again before
  // pasting is tried.
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  AnnHandle pasted = nullptr;
  ASSERT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_SUCCESS);
  // A first paste without failures gives the expected text. Pasting leaves the clipboard as it is,
  // so every run of the sweep reads the same data.
  const std::string expected = Saved(Owned(std::exchange(pasted, nullptr)));
  SweepAllocations([&] { return K_AnnCopyFromClipboard(host.get(), &pasted); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     // Ownership goes to a local owner and the handle back to null, so each pasted
                     // tree is destroyed and a failed run cannot show the object of an earlier
                     // one.
                     const Owned made(std::exchange(pasted, nullptr));
                     EXPECT_EQ(made == nullptr, failed);
                     if (made) {
                       EXPECT_EQ(Saved(made), expected);
                     }
                   });
}

}  // namespace
}  // namespace zkann::test
