// Every page, stand-alone and as a tab: each control inside the dialog, none over another, every label's text
// within its control. Each is also saved as a picture to look at.
#include <string>
#include <vector>

#include "automation/page_fixture.h"
#include "support/screenshot.h"

namespace zkann::test {
namespace {

bool IsGroupBox(HWND control) {
  wchar_t name[32] = L"";
  GetClassNameW(control, name, std::size(name));
  return _wcsicmp(name, L"Button") == 0 && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::wstring ClassOf(HWND control) {
  wchar_t name[32] = L"";
  GetClassNameW(control, name, std::size(name));
  return name;
}

std::vector<HWND> VisibleControls(HWND dialog) {
  std::vector<HWND> controls;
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

// The room a label's text needs beside what the control draws itself (a check box's box).
int TextWidth(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length == 0) return 0;
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  std::erase(text, L'&');
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return extent.cx;
}

// The tab control, and the pages over it.
bool HoldsPages(HWND control) {
  return _wcsicmp(ClassOf(control).c_str(), L"SysTabControl32") == 0 ||
         GetClassWord(control, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

void ExpectTidy(HWND dialog, const std::string& name) {
  SCOPED_TRACE(name);
  RECT client{};
  GetClientRect(dialog, &client);
  MapWindowPoints(dialog, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const std::vector<HWND> controls = VisibleControls(dialog);
  for (size_t i = 0; i < controls.size(); ++i) {
    const RECT a = ScreenRect(controls[i]);
    const int id = GetDlgCtrlID(controls[i]);
    EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right &&
                a.bottom <= client.bottom)
        << "control " << id << " is outside the dialog";
    constexpr int kCheckBoxRoom = 18;
    const LONG type = GetWindowLongW(controls[i], GWL_STYLE) & BS_TYPEMASK;
    const bool boxed = _wcsicmp(ClassOf(controls[i]).c_str(), L"Button") == 0 &&
                       (type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTORADIOBUTTON);
    if (!IsGroupBox(controls[i]) && (boxed || _wcsicmp(ClassOf(controls[i]).c_str(), L"Static") == 0)) {
      const LONG style = GetWindowLongW(controls[i], GWL_STYLE);
      const bool wraps = !boxed && (style & SS_TYPEMASK) == SS_LEFT && (a.bottom - a.top) > 20;
      if (!wraps) {
        EXPECT_LE(TextWidth(controls[i]) + (boxed ? kCheckBoxRoom : 0), a.right - a.left)
            << "the text of " << id << " is cut";
      }
    }
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (IsGroupBox(controls[i]) || IsGroupBox(controls[j]) || HoldsPages(controls[i]) ||
          HoldsPages(controls[j]))
        continue;
      const RECT b = ScreenRect(controls[j]);
      RECT both{};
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

struct Case {
  const char* Name;
  int Command;
  AnnObjectType Type;
};

class PageLayout : public PageDialogTest, public ::testing::WithParamInterface<Case> {
 protected:
  // With every control that an option adds.
  PageLayout() {
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr,
                    options | ANN_OPTION_ALPHA_FILL | ANN_OPTION_CALIBRATE | ANN_OPTION_TEXT_OPTIONS);
  }

  AnnHandle AddObject(AnnObjectType type) {
    switch (type) {
      case ANNOBJECT_POLYGON:
      case ANNOBJECT_PROTRACTOR: return AddPoints(page, type, {{100, 100}, {300, 150}, {200, 200}});
      case ANNOBJECT_RULER: return AddPoints(page, type, {{100, 150}, {300, 150}});
      case ANNOBJECT_POINT: return AddPoints(page, type, {{200, 150}});
      default: return AddBox(page, type, {100, 100, 300, 200});
    }
  }

  void Check(bool tabbed) {
    // Drawing a control into a picture for the first time makes Wine keep objects of its own.
    LetWindowsKeepGdiObjects();
    const Case& page = GetParam();
    K_AnnSetAutoOptions(automation, tabbed ? ANN_AUTOOPTION_TABBED_DIALOG : 0);
    const AnnHandle object = AddObject(page.Type);
    K_AnnSetSelected(object, TRUE, 0);
    bool opened = false;
    RunCommand({200, 150}, page.Command, [&](DialogDriver& dialog) {
      opened = true;
      const std::string name = std::string(page.Name) + (tabbed ? "_tab" : "");
      SaveWindowPicture(dialog.get(), std::wstring(name.begin(), name.end()) + L".png");
      ExpectTidy(dialog.get(), name);
      if (tabbed) {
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

INSTANTIATE_TEST_SUITE_P(
    Pages, PageLayout,
    ::testing::Values(Case{"line", 106, ANNOBJECT_RECT}, Case{"fill", 107, ANNOBJECT_RECT},
                      Case{"rop2", 116, ANNOBJECT_RECT}, Case{"nodes", 131, ANNOBJECT_POLYGON},
                      Case{"protractor", 132, ANNOBJECT_PROTRACTOR}, Case{"fixed", 143, ANNOBJECT_RECT},
                      Case{"name", 133, ANNOBJECT_RECT}, Case{"encrypt", 141, ANNOBJECT_ENCRYPT},
                      Case{"point", 142, ANNOBJECT_POINT}, Case{"text", 113, ANNOBJECT_NOTE},
                      Case{"ruler", 124, ANNOBJECT_RULER}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

class DialogLayout : public PageDialogTest {
 protected:
  DialogLayout() {
    LetWindowsKeepGdiObjects();
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr, options | ANN_OPTION_CALIBRATE);
  }

  void Look(HWND dialog, const char* name) {
    SaveWindowPicture(dialog, std::wstring(name, name + strlen(name)) + L".png");
    ExpectTidy(dialog, name);
  }
};

TEST_F(DialogLayout, Password) {
  RunCommand({10, 10}, 118, [&](DialogDriver& dialog) { Look(dialog.get(), "password"); });
}

TEST_F(DialogLayout, PaletteOfSixteenAndOfTwoHundredFiftySix) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 200});
  K_AnnSetSelected(stamp, TRUE, 0);
  for (const int bits : {4, 8}) {
    AnnBitmapRecord bitmap{};
    ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 16, 16, bits, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
              ANN_SUCCESS);
    K_AnnSetBitmap(stamp, &bitmap, 0);
    K_BitmapFree(&bitmap);
    RunCommand({200, 150}, 137,
               [&](DialogDriver& dialog) { Look(dialog.get(), bits == 4 ? "palette16" : "palette256"); });
  }
}

TEST_F(DialogLayout, Calibrate) {
  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{100, 150}, {300, 150}});
  K_AnnSetSelected(ruler, TRUE, 0);
  RunCommand({200, 150}, 124, [&](DialogDriver& dialog) {
    WithModalDialog([&] { dialog.Click(28018); }, [&](HWND calibrate) { Look(calibrate, "calibrate"); });
  });
}

}  // namespace
}  // namespace zkann::test
