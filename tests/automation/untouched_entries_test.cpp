// An entry that the user leaves alone gives back the value it showed, exactly and unchecked, however the page
// rounds it or whatever it allows a user to type; another edit on the same page is written all the same.
#include <functional>

#include "automation/page_fixture.h"
#include "page_dialog_ids.h"

namespace zkann::test {
namespace {

// The context menu's commands.
constexpr int kLineCommand = 106;
constexpr int kRulerCommand = 124;
constexpr int kProtractorCommand = 132;
constexpr int kNameCommand = 133;
constexpr int kEncryptCommand = 141;
constexpr int kPointCommand = 142;

struct Case {
  const char* Name;
  int Command;
  AnnObjectType Type;
  // Stores a value that the page cannot show exactly, or would refuse if it were typed.
  std::function<void(AnnHandle)> Store;
  // The edit that makes OK write, on a control other than the entry.
  std::function<void(const DialogDriver&)> Edit;
  std::function<void(AnnHandle)> Expect;
};

void ClickTwice(const DialogDriver& dialog, int id) {
  dialog.Click(id);
  dialog.Click(id);
}

AnnPointOptions PointOptionsOf(AnnHandle point) {
  AnnPointOptions options{.Size = sizeof options, .Flags = ANN_POINT_USE_BITMAP | ANN_POINT_RADIUS};
  EXPECT_EQ(K_AnnGetPointOptions(point, &options, sizeof options), ANN_SUCCESS);
  return options;
}

struct Protractor {
  uint32_t Acute;
  double Radius;
};

Protractor ProtractorOf(AnnHandle protractor) {
  Protractor read{};
  uint32_t unit = 0, size = 0, precision = 0;
  EXPECT_EQ(
      K_AnnGetProtractorOptions(protractor, &read.Acute, &unit, &size, nullptr, &precision, &read.Radius),
      ANN_SUCCESS);
  return read;
}

AnnPointD NameOffsetOf(AnnHandle object) {
  AnnNameOptions options{.Size = sizeof options, .Flags = ANN_NAME_OFFSET};
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  return {options.OffsetX, options.OffsetY};
}

const Case kCases[]{
    // 120 points at the default resolution, more than a user may type.
    {"line", kLineCommand, ANNOBJECT_RECT, [](AnnHandle o) { K_AnnSetLineWidth(o, 250, 0); },
     [](const DialogDriver& d) {
       d.Send(IDC_LINE_STYLE, CB_SETCURSEL, ANN_LINESTYLE_DASH);
       SendMessageW(d.get(), WM_COMMAND, MAKEWPARAM(IDC_LINE_STYLE, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.Item(IDC_LINE_STYLE)));
     },
     [](AnnHandle o) {
       EXPECT_EQ(Get(K_AnnGetLineWidth, o), 250.0);
       EXPECT_EQ(Get(K_AnnGetLineStyle, o), static_cast<uint32_t>(ANN_LINESTYLE_DASH));
     }},
    // A new point's radius, below the page's smallest.
    {"point", kPointCommand, ANNOBJECT_POINT,
     [](AnnHandle o) {
       AnnPointOptions options{.Size = sizeof options,
                               .Flags = ANN_POINT_USE_BITMAP | ANN_POINT_RADIUS,
                               .UseBitmap = TRUE,
                               .Radius = 1};
       K_AnnSetPointOptions(o, &options, 0);
     },
     [](const DialogDriver& d) { d.Click(IDC_POINT_NO_BITMAP); },
     [](AnnHandle o) {
       EXPECT_EQ(PointOptionsOf(o).Radius, 1);
       EXPECT_EQ(PointOptionsOf(o).UseBitmap, 0u);
     }},
    {"protractor", kProtractorCommand, ANNOBJECT_PROTRACTOR,
     [](AnnHandle o) { K_AnnSetProtractorOptions(o, TRUE, ANN_ANGLE_DEGREES, L"", 2, 30.4, 0); },
     [](const DialogDriver& d) { d.Click(IDC_PROTRACTOR_ACUTE); },
     [](AnnHandle o) {
       EXPECT_EQ(ProtractorOf(o).Radius, 30.4);
       EXPECT_EQ(ProtractorOf(o).Acute, 0u);
     }},
    {"ruler", kRulerCommand, ANNOBJECT_RULER,
     [](AnnHandle o) {
       K_AnnSetGaugeLength(o, 10.4, 0);
       K_AnnSetTicMarkLength(o, 7.6, 0);
     },
     [](const DialogDriver& d) { ClickTwice(d, IDC_RULER_SHOW_GAUGE); },
     [](AnnHandle o) {
       EXPECT_EQ(Get(K_AnnGetGaugeLength, o), 10.4);
       EXPECT_EQ(Get(K_AnnGetTicMarkLength, o), 7.6);
     }},
    {"name", kNameCommand, ANNOBJECT_RECT,
     [](AnnHandle o) {
       AnnNameOptions options{
           .Size = sizeof options, .Flags = ANN_NAME_OFFSET, .OffsetX = 2.7, .OffsetY = -3.5};
       K_AnnSetNameOptions(o, &options, 0);
     },
     [](const DialogDriver& d) { ClickTwice(d, IDC_NAME_RESTRICT); },
     [](AnnHandle o) {
       EXPECT_EQ(NameOffsetOf(o).x, 2.7);
       EXPECT_EQ(NameOffsetOf(o).y, -3.5);
     }},
    // Narrower than a pixel, so that its place shows as empty.
    {"encrypt", kEncryptCommand, ANNOBJECT_ENCRYPT,
     [](AnnHandle o) {
       const AnnRectD narrow{149.2, 124.2, 149.7, 124.7};
       K_AnnSetRect(o, &narrow);
     },
     [](const DialogDriver& d) { d.Type(IDC_ENCRYPT_KEY, L"77"); },
     [](AnnHandle o) {
       AnnEncryptOptions options{.Size = sizeof options, .Flags = ANN_ENCRYPT_KEY};
       EXPECT_EQ(K_AnnGetEncryptOptions(o, &options), ANN_SUCCESS);
       EXPECT_EQ(options.Key, 77u);
       EXPECT_EQ(RectOf(o), (AnnRectD{149.2, 124.2, 149.7, 124.7}));
     }},
};

class UntouchedEntries : public PageDialogTest, public ::testing::WithParamInterface<Case> {};

// A press there hits the object.
constexpr POINT kOnObject{150, 125};

AnnHandle AddObject(AnnHandle container, AnnObjectType type) {
  switch (type) {
    case ANNOBJECT_POINT: return AddPoints(container, type, {{150, 125}});
    case ANNOBJECT_PROTRACTOR: return AddPoints(container, type, {{100, 100}, {150, 125}, {100, 150}});
    case ANNOBJECT_RULER: return AddPoints(container, type, {{100, 125}, {200, 125}});
    default: return AddBox(container, type, {100, 100, 200, 150});
  }
}

TEST_P(UntouchedEntries, KeepTheirValuesAlone) {
  const Case& row = GetParam();
  const AnnHandle object = AddObject(page, row.Type);
  row.Store(object);
  K_AnnSetSelected(object, TRUE, 0);
  RunCommand(kOnObject, row.Command, [&](DialogDriver& dialog) {
    row.Edit(dialog);
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog)) << "OK was refused";
  });
  row.Expect(object);
}

INSTANTIATE_TEST_SUITE_P(Pages, UntouchedEntries, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zkann::test
