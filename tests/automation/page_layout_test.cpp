// Every page, stand-alone and as a tab, at a small, a readable and a large dialog font: each control inside
// the dialog, none over another, every label's text within its control. Each is also saved as a picture to
// look at.
#include <string>
#include <vector>

#include "automation/page_fixture.h"
#include "support/screenshot.h"

namespace zkann::test {
namespace {

// Opens pages and dialogs at several font sizes, saves a picture of each and measures its controls
// on the screen. ExpectTidy is the common check: it walks the visible children, compares their
// rectangles with the client area and with one another, and measures the text of labels and
// buttons in their own font. ExpectLaidOut instead compares chosen controls with exact places in
// dialog units. PageLayout runs every listed page alone and as a tab, and DialogLayout covers the
// password, palette, calibration and large tabbed dialogs. This first helper picks out group
// boxes, which are drawn around other controls and so may overlap them.
bool IsGroupBox(HWND control) {
  wchar_t name[32] = L"";
  GetClassNameW(control, name, std::size(name));
  return _wcsicmp(name, L"Button") == 0 && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::wstring ClassOf(HWND control) {
  // Longer class names are cut at 31 characters; the ones compared here, such as SysTabControl32,
  // fit.
  wchar_t name[32] = L"";
  GetClassNameW(control, name, std::size(name));
  return name;
}

std::vector<HWND> VisibleControls(HWND dialog) {
  std::vector<HWND> controls;
  // Goes through direct children only. The controls on a tab's page are children of that page, so
  // the page needs a walk of its own.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) controls.push_back(child);
  }
  return controls;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Selects the control's font into a context of it for the measure.
template <typename Measure>
auto WithControlFont(HWND control, Measure measure) {
  const HDC dc = GetDC(control);
  // A control that was given no font answers 0; selecting that fails and leaves the context with
  // its default system font.
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const auto result = measure(dc);
  // The control's font has to be out of the context before the context is released.
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return result;
}

std::wstring ShownText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(length + 1, L'\0');
  // The length asked for first may be larger than the text really is, so the string is cut to what
  // was copied, which also drops the terminator.
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  return text;
}

// The room a label's text needs beside what the control draws itself (a check box's box).
SIZE TextExtent(HWND control) {
  std::wstring text = ShownText(control);
  // An ampersand marks the access key and takes no room of its own on the control.
  std::erase(text, L'&');
  return WithControlFont(control, [&](HDC dc) {
    SIZE extent{};
    // An empty string measures as zero high; the font's height is used so that an empty label must
    // still have room for a line.
    if (text.empty()) {
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      extent.cy = metrics.tmHeight;
    } else {
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    return extent;
  });
}

// The height that a text wrapped at the control's width takes.
int WrappedHeight(HWND control) {
  const std::wstring text = ShownText(control);
  RECT client{};
  GetClientRect(control, &client);
  return WithControlFont(control, [&](HDC dc) {
    RECT room = client;
    // DT_CALCRECT draws nothing: it keeps the width, breaks the text at words and moves the bottom
    // edge to fit.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room, DT_CALCRECT | DT_WORDBREAK);
    return static_cast<int>(room.bottom - room.top);
  });
}

// The tab control, and the pages over it.
bool HoldsPages(HWND control) {
  // Both kinds overlap by design, since a page lies on top of the tab control. Dialog windows
  // share a predefined class, which is recognised by its atom.
  return _wcsicmp(ClassOf(control).c_str(), L"SysTabControl32") == 0 ||
         GetClassWord(control, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

void ExpectTidy(HWND dialog, const std::string& name) {
  SCOPED_TRACE(name);
  RECT client{};
  GetClientRect(dialog, &client);
  // Taken to screen coordinates, because ScreenRect gives the controls in those.
  MapWindowPoints(dialog, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const std::vector<HWND> controls = VisibleControls(dialog);
  for (size_t i = 0; i < controls.size(); ++i) {
    const RECT a = ScreenRect(controls[i]);
    const int id = GetDlgCtrlID(controls[i]);
    EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right &&
                a.bottom <= client.bottom)
        << "control " << id << " is outside the dialog";
    // Pixels to add to the text's width: for the box and its gap beside a check box or radio
    // button, and for the border of a push button.
    constexpr int kCheckBoxRoom = 18;
    constexpr int kButtonRoom = 6;
    const LONG style = GetWindowLongW(controls[i], GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    // The low style bits mean different things for different classes, so a type counts only
    // together with the class name.
    const bool button = _wcsicmp(ClassOf(controls[i]).c_str(), L"Button") == 0;
    const bool boxed = button && (type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTORADIOBUTTON);
    const bool pushed = button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    // The static types up to SS_RIGHT are the left, centred and right aligned texts; icons, frames
    // and the like have higher values and no text to measure.
    const bool label =
        _wcsicmp(ClassOf(controls[i]).c_str(), L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
    if (boxed || pushed || label) {
      // Only a left aligned label more than 20 pixels high is taken to wrap. Any other has to show
      // its text on one line.
      const bool wraps =
          label && (style & SS_TYPEMASK) == SS_LEFT && !(style & SS_CENTERIMAGE) && (a.bottom - a.top) > 20;
      const SIZE text = TextExtent(controls[i]);
      if (wraps) {
        EXPECT_LE(WrappedHeight(controls[i]), a.bottom - a.top) << "the text of " << id << " is cut";
      } else {
        const int room = boxed ? kCheckBoxRoom : pushed ? kButtonRoom : 0;
        EXPECT_LE(text.cx + room, a.right - a.left) << "the text of " << id << " is cut";
        EXPECT_LE(text.cy, a.bottom - a.top) << "the text of " << id << " is cut off below";
      }
    }
    // Starting behind i looks at each pair once and never at a control with itself.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (IsGroupBox(controls[i]) || IsGroupBox(controls[j]) || HoldsPages(controls[i]) ||
          HoldsPages(controls[j]))
        continue;
      const RECT b = ScreenRect(controls[j]);
      RECT both{};
      // Controls that merely touch share no area, and IntersectRect returns false for them.
      EXPECT_FALSE(IntersectRect(&both, &a, &b)) << id << " and " << GetDlgCtrlID(controls[j]) << " overlap";
    }
  }
}

// The tab's page, which is the dialog's only visible child dialog.
HWND ShownPage(HWND tabbed) {
  for (HWND child : VisibleControls(tabbed)) {
    if (GetClassWord(child, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG)) return child;
  }
  return nullptr;
}

// An object of the type, around the point where the tests open its menu.
AnnHandle AddPageObject(AnnHandle container, AnnObjectType type) {
  // The shapes lie around (200, 150), where the menu is opened: the boxes are centred on it, the
  // ruler has it as its middle, and the point object is exactly there.
  switch (type) {
    case ANNOBJECT_POLYGON:
    case ANNOBJECT_PROTRACTOR: return AddPoints(container, type, {{100, 100}, {300, 150}, {200, 200}});
    case ANNOBJECT_RULER: return AddPoints(container, type, {{100, 150}, {300, 150}});
    case ANNOBJECT_POINT: return AddPoints(container, type, {{200, 150}});
    default: return AddBox(container, type, {100, 100, 300, 200});
  }
}

// A page to open: Name goes into the picture's file name and the test's name, Command is sent as
// the menu's choice, and Type is the object the menu is opened on.
struct Case {
  const char* Name;
  int Command;
  AnnObjectType Type;
};

// The dialog font's heights in pixels: the default, a readable one and a large one.
constexpr int kFontSizes[]{8, 12, 16};

// Runs once for each pair of page and font size; eleven pages at three sizes, alone and as a tab,
// make 66 tests.
class PageLayout : public PageDialogTest, public ::testing::WithParamInterface<std::tuple<Case, int>> {
 protected:
  // With every control that an option adds.
  PageLayout() {
    // Reads the options first, so that those already on stay on.
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr,
                    options | ANN_OPTION_ALPHA_FILL | ANN_OPTION_CALIBRATE | ANN_OPTION_TEXT_OPTIONS);
  }

  void Check(bool tabbed) {
    // Drawing a control into a picture for the first time makes Wine keep objects of its own.
    LetWindowsKeepGdiObjects();
    // This local page hides the fixture's member of the same name, which is why the object below
    // is added to this->page.
    const auto& [page, fontSize] = GetParam();
    K_AnnSetAutoDialogFontSize(automation, fontSize);
    // Sets the whole value, so the stand-alone run has no automation option on at all.
    K_AnnSetAutoOptions(automation, tabbed ? ANN_AUTOOPTION_TABBED_DIALOG : 0);
    const AnnHandle object = AddPageObject(this->page, page.Type);
    K_AnnSetSelected(object, TRUE, 0);
    // The checks sit in the script; if no dialog opened, none would run and the test would pass.
    bool opened = false;
    RunCommand({200, 150}, page.Command, [&](DialogDriver& dialog) {
      opened = true;
      const std::string name = std::string(page.Name) + (tabbed ? "_tab_" : "_") + std::to_string(fontSize);
      // Saved before the checks, so there is a picture to look at when they fail. The name is
      // plain ASCII, so widening it character by character is enough.
      SaveWindowPicture(dialog.get(), std::wstring(name.begin(), name.end()) + L".png");
      ExpectTidy(dialog.get(), name);
      if (tabbed) {
        // The first check saw the page as a single control of the dialog; this one looks at the
        // controls on it.
        const HWND shown = ShownPage(dialog.get());
        ASSERT_TRUE(shown);
        ExpectTidy(shown, name + " page");
      }
    });
    EXPECT_TRUE(opened);
  }
};

TEST_P(PageLayout, StandsAlone) { Check(false); }
TEST_P(PageLayout, IsATab) { Check(true); }

constexpr Case kPages[]{{"line", 106, ANNOBJECT_RECT},
                        {"fill", 107, ANNOBJECT_RECT},
                        {"rop2", 116, ANNOBJECT_RECT},
                        {"nodes", 131, ANNOBJECT_POLYGON},
                        {"protractor", 132, ANNOBJECT_PROTRACTOR},
                        {"fixed", 143, ANNOBJECT_RECT},
                        {"name", 133, ANNOBJECT_RECT},
                        {"encrypt", 141, ANNOBJECT_ENCRYPT},
                        {"point", 142, ANNOBJECT_POINT},
                        {"text", 113, ANNOBJECT_NOTE},
                        {"ruler", 124, ANNOBJECT_RULER}};

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout,
                         ::testing::Combine(::testing::ValuesIn(kPages), ::testing::ValuesIn(kFontSizes)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores here and needs
                           // each name to be unique; the first one is line_8.
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

// Looks at dialogs that do not fit the table of pages, each at sizes the test chooses. SetFontSize
// must come before the dialog opens: it sets the font and also the number that Look puts into the
// picture's name.
class DialogLayout : public PageDialogTest {
 protected:
  DialogLayout() {
    LetWindowsKeepGdiObjects();
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr, options | ANN_OPTION_CALIBRATE);
  }

  void Look(HWND dialog, const char* name) {
    const std::string sized = std::string(name) + "_" + std::to_string(fontSize_);
    SaveWindowPicture(dialog, std::wstring(sized.begin(), sized.end()) + L".png");
    ExpectTidy(dialog, sized);
  }

  void SetFontSize(int size) {
    fontSize_ = size;
    K_AnnSetAutoDialogFontSize(automation, size);
  }

 private:
  int fontSize_ = 0;
};

TEST_F(DialogLayout, Password) {
  for (const int size : kFontSizes) {
    SetFontSize(size);
    // No object is on the page, so the press at (10, 10) opens the page's own menu.
    RunCommand({10, 10}, 118, [&](DialogDriver& dialog) { Look(dialog.get(), "password"); });
  }
}

TEST_F(DialogLayout, PaletteOfSixteenAndOfTwoHundredFiftySix) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 200});
  K_AnnSetSelected(stamp, TRUE, 0);
  // Four bits give 16 palette entries and eight give 256, the two sizes in which the chooser is
  // looked at.
  for (const int bits : {4, 8}) {
    AnnBitmapRecord bitmap{};
    ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 16, 16, bits, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
              ANN_SUCCESS);
    K_AnnSetBitmap(stamp, &bitmap, 0);
    K_BitmapFree(&bitmap);
    for (const int size : kFontSizes) {
      SetFontSize(size);
      RunCommand({200, 150}, 137,
                 [&](DialogDriver& dialog) { Look(dialog.get(), bits == 4 ? "palette16" : "palette256"); });
    }
  }
}

// The tabbed dialog opens centred and then grows, from its top-left corner, to the largest page at its font.
TEST_F(DialogLayout, TheTabbedDialogStaysInsideTheWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  K_AnnSetAutoOptions(automation, ANN_AUTOOPTION_TABBED_DIALOG);
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT, {100, 100, 300, 200});
  K_AnnSetSelected(rect, TRUE, 0);
  // Larger than any of kFontSizes, to bring the dialog near the limits of the screen.
  constexpr int kLargeFont = 22;
  SetFontSize(kLargeFont);
  RunCommand({200, 150}, 106, [&](DialogDriver& dialog) {
    Look(dialog.get(), "tabbed_large");
    RECT frame{};
    GetWindowRect(dialog.get(), &frame);
    // A dialog larger than the work area could not lie inside it anywhere, so the position is
    // checked only after the size.
    ASSERT_LE(frame.right - frame.left, work.right - work.left) << "larger than the screen";
    ASSERT_LE(frame.bottom - frame.top, work.bottom - work.top) << "larger than the screen";
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
  });
}

// A ruler calibrated before also offers to replace its calibration or add to it.
TEST_F(DialogLayout, Calibrate) {
  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{100, 150}, {300, 150}});
  K_AnnSetSelected(ruler, TRUE, 0);
  for (const char* name : {"calibrate", "calibrate_again"}) {
    for (const int size : kFontSizes) {
      SetFontSize(size);
      RunCommand({200, 150}, 124, [&](DialogDriver& dialog) {
        // The button opens a second modal dialog on top of the first, so a nested WithModalDialog
        // works it while the outer script waits.
        WithModalDialog([&] { dialog.Click(28018); }, [&](HWND calibrate) { Look(calibrate, name); });
      });
    }
    // Calibrates after the first round, so that the second finds a calibrated ruler and the dialog
    // with its extra choices.
    ASSERT_EQ(K_AnnCalibrateRuler(ruler, 2, ANNUNIT_INCHES, 2), ANN_SUCCESS);
  }
}

struct Placed {
  int Id;
  RECT Units;  // left, top, width and height in dialog units
};

// What ExpectLaidOut compares, with Units as the size of the client area in dialog units. Command
// and Type only serve to open the dialog, and Controls may name just some of the controls.
struct Layout {
  const char* Name;
  int Command;
  AnnObjectType Type;
  SIZE Units;
  std::vector<Placed> Controls;
};

// As the dialog manager places a control: its corner and its size are each converted, and rounded, alone.
RECT InPixels(HWND dialog, RECT units) {
  MapDialogRect(dialog, &units);
  // Right and bottom hold a size here and are added to the corner. With a base unit 6 pixels wide,
  // a left of 9 and a width of 41 become 14 + 62 = 76, whereas the edge at 50 converted as one
  // would be 75.
  return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

RECT ClientRectOf(HWND dialog, HWND control) {
  RECT rect = ScreenRect(control);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A stand-alone dialog's size, in its own units, and the places of the controls named, each shown.
void ExpectLaidOut(HWND dialog, const Layout& layout) {
  SCOPED_TRACE(layout.Name);
  RECT client{};
  GetClientRect(dialog, &client);
  // With the corner at zero, right and bottom are the converted width and height.
  const RECT size = InPixels(dialog, {0, 0, layout.Units.cx, layout.Units.cy});
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  for (const Placed& placed : layout.Controls) {
    const HWND control = GetDlgItem(dialog, placed.Id);
    ASSERT_TRUE(control) << placed.Id;
    EXPECT_TRUE(IsWindowVisible(control)) << placed.Id;
    const RECT expected = InPixels(dialog, placed.Units);
    const RECT shown = ClientRectOf(dialog, control);
    // No tolerance is given: a single pixel off in position or size fails.
    EXPECT_TRUE(EqualRect(&expected, &shown)) << "control " << placed.Id << " is at " << shown.left << ", "
                                              << shown.top << ", " << shown.right << ", " << shown.bottom;
  }
}

TEST_F(DialogLayout, DialogsPlaceTheirControlsAsDesigned) {
  // No font size is set in this test, and dialog units follow the font, so the same numbers would
  // hold at other sizes.
  const Layout kLayouts[]{
      {"rop2", 116, ANNOBJECT_RECT, {174, 60}, {{26259, {8, 4, 27, 10}}, {IDOK, {118, 6, 50, 14}}}},
      {"nodes",
       131,
       ANNOBJECT_POLYGON,
       {186, 58},
       {{26271, {7, 10, 100, 11}},
        {26259, {7, 29, 71, 10}},
        {26250, {90, 28, 21, 12}},
        {26100, {129, 40, 50, 14}}}},
      {"protractor",
       132,
       ANNOBJECT_PROTRACTOR,
       {255, 87},
       {{26260, {123, 20, 58, 8}},
        {26253, {9, 64, 48, 12}},
        {IDOK, {199, 6, 50, 14}},
        {26100, {199, 40, 50, 14}}}},
      {"encrypt",
       141,
       ANNOBJECT_ENCRYPT,
       {283, 103},
       {{26259, {17, 14, 22, 14}},
        {26266, {22, 65, 60, 14}},
        {26263, {117, 38, 25, 14}},
        {26253, {147, 38, 38, 14}},
        {26100, {226, 41, 50, 14}}}},
      {"ruler",
       124,
       ANNOBJECT_RULER,
       {325, 121},
       {{26259, {6, 25, 74, 8}},
        {28018, {6, 98, 50, 14}},
        {26254, {193, 39, 48, 12}},
        {IDOK, {269, 6, 50, 14}}}},
      {"fixed", 143, ANNOBJECT_RECT, {338, 215}, {{26100, {272, 197, 50, 14}}}},
      {"point", 142, ANNOBJECT_POINT, {244, 148}, {{26100, {187, 41, 50, 14}}}},
      {"name", 133, ANNOBJECT_RECT, {307, 157}, {{26100, {250, 41, 50, 14}}}},
  };
  for (const Layout& layout : kLayouts) {
    const AnnHandle object = AddPageObject(page, layout.Type);
    K_AnnSetSelected(object, TRUE, 0);
    RunCommand({200, 150}, layout.Command, [&](DialogDriver& dialog) {
      ExpectLaidOut(dialog.get(), layout);
      if (layout.Command == 124) {
        WithModalDialog([&] { dialog.Click(28018); },
                        [&](HWND calibrate) {
                          // Command is 0 because this dialog is opened by the ruler page's button
                          // and not from the menu.
                          ExpectLaidOut(calibrate, {"calibrate",
                                                    0,
                                                    layout.Type,
                                                    {215, 270},
                                                    {{28005, {15, 79, 41, 14}},
                                                     {28012, {95, 135, 35, 14}},
                                                     {28014, {95, 152, 35, 14}},
                                                     {IDOK, {10, 245, 50, 14}},
                                                     {IDCANCEL, {65, 245, 50, 14}}}});
                        });
      }
    });
    // Left in place, the object would lie under the next one, around the same point, and stay
    // selected along with it.
    K_AnnDestroy(object, ANN_FLAG_NO_NOTIFY);
  }
  RunCommand({10, 10}, 118, [&](DialogDriver& dialog) {
    ExpectLaidOut(dialog.get(), {"password", 118, ANNOBJECT_RECT, {203, 44}, {{26259, {8, 4, 60, 8}}}});
  });
}

}  // namespace
}  // namespace zkann::test
