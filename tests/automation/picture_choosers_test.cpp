// The choice of an object's picture from a file, and of a transparent colour from its palette.
#include <fstream>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

constexpr int kFileName = 1148;  // Of the system's open-file dialog.
constexpr int kGrid = 26370;
constexpr int kRed = 26374;

// The tests write their files by relative name, so the path is resolved against that same current
// directory. The file dialog then finds them whatever folder it shows.
std::wstring FullPath(const wchar_t* name) {
  wchar_t path[MAX_PATH] = L"";
  GetFullPathNameW(name, MAX_PATH, path, nullptr);
  return path;
}

// Greys: of sixteen colours, entry i is (i, i, i) times 16; of 256, it is (i, i, i).
AnnBitmapRecord Greys(int bits = 4) {
  const int count = 1 << bits, step = 256 / count;
  // Room for 256 entries, so bits may be at most 8.
  RGBQUAD palette[256]{};
  for (int i = 0; i < count; ++i) {
    const auto grey = static_cast<BYTE>(i * step);
    palette[i] = {grey, grey, grey, 0};
  }
  AnnBitmapRecord bitmap{};
  EXPECT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 16, 16, bits, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, palette),
            ANN_SUCCESS);
  // The caller owns the bitmap and has to free it with K_BitmapFree.
  return bitmap;
}

class PictureChoosers : public PageDialogTest {
 protected:
  // The stamp already exists here, because member initializers run before the constructor's body.
  PictureChoosers() { K_AnnSetSelected(stamp, TRUE, 0); }

  // The default point is the centre of the stamp's box: (100 + 200) / 2 = 150 and (100 + 150) / 2
  // = 125. The name has to be in the field before IDOK is sent, since that is what the dialog then
  // opens.
  void ChooseFileFor(int command, const std::wstring& file, POINT at = {150, 125}) {
    RunCommand(at, command, [&](DialogDriver& dialog) {
      SetWindowTextW(dialog.Item(kFileName), file.c_str());
      SendMessageW(dialog.get(), WM_COMMAND, IDOK, 0);
    });
  }

  int BitsOfStamp() {
    AnnBitmapRecord bitmap{};
    EXPECT_EQ(K_AnnGetBitmap(stamp, &bitmap, sizeof bitmap), ANN_SUCCESS);
    const int bits = bitmap.BitsPerPixel;
    K_BitmapFree(&bitmap);
    return bits;
  }

  AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 150});
};

TEST_F(PictureChoosers, AStampTakesABitmapAtItsDepthAndKeepsItWhenTheNextFileIsNoImage) {
  // Four bits, so that a conversion to a deeper format on the way would fail the depth check.
  AnnBitmapRecord bitmap = Greys();
  ASSERT_EQ(K_BitmapSave(L"four.bmp", &bitmap, ANN_IMAGE_BMP, nullptr), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
  ChooseFileFor(112, FullPath(L"four.bmp"));
  EXPECT_EQ(BitsOfStamp(), 4);

  std::ofstream{"junk.bmp"} << "not a picture";
  // Drops what the successful choice announced, so that the count at the end covers the refused
  // file alone.
  host.Forget();
  ChooseFileFor(112, FullPath(L"junk.bmp"));
  EXPECT_EQ(BitsOfStamp(), 4);
  const std::vector<uint32_t> codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), ANN_NOTIFY_OBJECT_CHANGED), 0);
}

// The palette grid: 16 columns of square cells 4 pixels apart, centred in the control.
struct PaletteGrid {
  // Left and top of a client rectangle are 0, so right and bottom serve as width and height.
  RECT Client;
  int Cell;
  int Left;
};

PaletteGrid PaletteGridOf(DialogDriver& dialog) {
  constexpr int kColumns = 16;
  constexpr int kGap = 4;
  RECT grid{};
  GetClientRect(dialog.Item(kGrid), &grid);
  // The division rounds down and the remainder goes to the margins. A control 300 wide gives (300
  // - 4 - 60) / 16 = 14 for a cell and (300 - 15 * 18 - 14) / 2 = 8 for the left margin.
  const int cell = (grid.right - kGap - (kColumns - 1) * kGap) / kColumns;
  return {grid, cell, (grid.right - (kColumns - 1) * (cell + kGap) - cell) / 2};
}

TEST_F(PictureChoosers, ThePaletteShowsAsOneRowAndACellBecomesAPaletteIndexColor) {
  AnnBitmapRecord bitmap = Greys();
  ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
  RunCommand({150, 125}, 137, [&](DialogDriver& dialog) {
    const auto [grid, cell, left] = PaletteGridOf(dialog);
    // One row, of cells about as tall as they are wide.
    EXPECT_NEAR(grid.bottom, cell, 2);
    const std::wstring before = dialog.Text(kRed);
    // Two pixels past the first cell is the middle of the gap before the second, which belongs to
    // neither, so the red value has to stay.
    dialog.Send(kGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left + cell + 2, grid.bottom / 2));
    EXPECT_EQ(dialog.Text(kRed), before);
    dialog.Send(kGrid, WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(left + 7 * (cell + 4) + cell / 2, grid.bottom / 2));
    // Entry 7 of the sixteen greys is 7 * 16 = 112.
    EXPECT_EQ(dialog.Text(kRed), L"112");
    dialog.Click(IDOK);
  });
  // The form of PALETTEINDEX(7): the high byte 1 marks an index, so the entry's number is stored
  // and not its grey of 112.
  EXPECT_EQ(Get(K_AnnGetTransparentColor, stamp), 0x01000007u);
}

TEST_F(PictureChoosers, APressBesideTheLastColumnChoosesNoCellOfTheNextRow) {
  // 256 colours fill 16 rows, so there is a next row to choose from by mistake.
  AnnBitmapRecord bitmap = Greys(8);
  ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
  RunCommand({150, 125}, 137, [&](DialogDriver& dialog) {
    const auto [grid, cell, left] = PaletteGridOf(dialog);
    const auto press = [&](int x, int y) {
      dialog.Send(kGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    };
    // The middle of the second cell in the second row, entry 1 * 16 + 1 = 17. With 256 greys the
    // red value equals the index.
    press(left + cell + 4 + cell / 2, cell + 4 + cell / 2);
    EXPECT_EQ(dialog.Text(kRed), L"17");
    // The margin right of the last column lines up with the first cell of the next row.
    press(grid.right - 1, cell / 2);
    // Had the margin counted as column 16 of row 0, entry 0 * 16 + 16 = 16 would show here.
    EXPECT_EQ(dialog.Text(kRed), L"17");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Get(K_AnnGetTransparentColor, stamp), 0x01000011u);
}

TEST_F(PictureChoosers, EachMetafileChooserTakesAMetafileButNoFileThatIsNone) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, L"drawn.emf", nullptr, nullptr);
  Rectangle(recorder, 0, 0, 40, 20);
  // This releases only the handle. The file on disk stays for the chooser to open.
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
  std::ofstream{"junk.emf"} << "not a picture";
  // The fixture selected the stamp. The cases select their own object, and those for the defaults
  // need none selected.
  K_AnnSetSelected(stamp, FALSE, 0);

  const AnnHandle hotspot = AddBox(page, ANNOBJECT_HOTSPOT, {300, 100, 350, 150});
  const AnnHandle encrypt = AddBox(page, ANNOBJECT_ENCRYPT, {100, 200, 200, 250});
  // What the defaults go to.
  const AnnHandle newHotspot = AddBox(page, ANNOBJECT_HOTSPOT, {300, 250, 310, 260});
  const AnnHandle newEncrypt = AddBox(page, ANNOBJECT_ENCRYPT, {320, 250, 330, 260});
  // The handle starts as null and the result code is ignored, so an object counts as a holder only
  // if the call stored a handle.
  const auto primary = [](AnnHandle object) {
    HANDLE metafile = nullptr;
    K_AnnGetMetafileNoDefault(object, &metafile);
    return metafile != nullptr;
  };
  const auto secondary = [](AnnHandle object) {
    HANDLE metafile = nullptr;
    K_AnnGetSecondaryMetafileNoDefault(object, &metafile);
    return metafile != nullptr;
  };
  // No pair of holder and getter occurs twice, because each case first expects its place to be
  // empty.
  const struct {
    AnnHandle Selected;  // Null for the automation's defaults.
    int Command;
    AnnHandle Holder;
    // A plain function pointer is enough, as the two lambdas capture nothing.
    bool (*Holds)(AnnHandle);
  } cases[]{
      {stamp, 134, stamp, primary},          {hotspot, 134, hotspot, primary},
      {encrypt, 134, encrypt, primary},      {encrypt, 135, encrypt, secondary},
      {nullptr, 126, newHotspot, primary},   {nullptr, 127, newEncrypt, primary},
      {nullptr, 128, newEncrypt, secondary},
  };
  for (const auto& [selected, command, holder, holds] : cases) {
    SCOPED_TRACE(command);
    // An empty rectangle whose centre is (20, 20), a point outside all the boxes.
    AnnRectD rect{20, 20, 20, 20};
    if (selected) {
      K_AnnSetSelected(selected, TRUE, 0);
      rect = RectOf(selected);
    }
    const POINT at{static_cast<LONG>(rect.left + rect.right) / 2,
                   static_cast<LONG>(rect.top + rect.bottom) / 2};
    host.Forget();
    ChooseFileFor(command, FullPath(L"junk.emf"), at);
    // The command with nothing selected changes the automation's defaults, which have no getter
    // here. Applying them to the holder lets the same check serve both kinds of case.
    if (!selected) K_AnnSetAutoDefaults(automation, holder, 0);
    EXPECT_FALSE(holds(holder));
    for (const uint32_t code : Codes()) {
      EXPECT_NE(code, ANN_NOTIFY_OBJECT_CHANGED);
      EXPECT_NE(code, ANN_NOTIFY_CONTAINER_CHANGED);
    }

    // The good file comes second. The other way round, the holder would already have a metafile
    // when the refused one is checked.
    ChooseFileFor(command, FullPath(L"drawn.emf"), at);
    if (!selected) K_AnnSetAutoDefaults(automation, holder, 0);
    EXPECT_TRUE(holds(holder));
    // Leaves nothing selected for the next case, which may be one for the defaults.
    if (selected) K_AnnSetSelected(selected, FALSE, 0);
  }
}

}  // namespace
}  // namespace zkann::test
