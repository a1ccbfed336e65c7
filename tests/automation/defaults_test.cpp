// What an automation gives the objects that it creates, or that the host hands it.
#include <array>
#include <string>

#include "support/automation.h"

namespace zkann::test {
namespace {

// K_AnnSetAutoDefaults copies an automation's defaults onto objects that exist already, and
// drawing with a tool does so for a new one. The tests set defaults on the automation, apply them
// to an object or to the page's children, and read the objects back. Where types have defaults of
// their own, different values are used, so that a mix-up shows.
class Defaults : public AutomationTest {};

TEST_F(Defaults, EachTypeTakesItsOwnDefaultsButTheContainerStays) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
  const AnnHandle pushpin = AddBox(page, ANNOBJECT_PUSHPIN);
  const AnnHandle hilite = AddBox(page, ANNOBJECT_HILITE);
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON);
  const AnnHandle rect = AddRect();
  // Another face than the default, so that MS Sans Serif at the end can only have come from the
  // defaults.
  K_AnnSetFontName(button, L"Arial", 0);
  EXPECT_EQ(K_AnnSetAutoBackColor(automation, ANNOBJECT_NOTE, 0xFF0000), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetAutoDefaults(automation, page, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetBackColor, note), 0xFF0000u);
  EXPECT_EQ(Get(K_AnnGetBackColor, pushpin), 0xFF0000u);
  // Only the notes' colour was changed. The pushpin shares it, but the highlight keeps its own,
  // yellow: red and green full, in the two low bytes.
  EXPECT_EQ(Get(K_AnnGetBackColor, hilite), 0x00FFFFu);
  std::wstring face(64, L'\0');
  uint32_t size = static_cast<uint32_t>(face.size());
  EXPECT_EQ(K_AnnGetFontName(button, face.data(), &size), ANN_SUCCESS);
  // Compares through c_str, which stops at the first null; the string itself still has its full 64
  // characters.
  EXPECT_STREQ(face.c_str(), L"MS Sans Serif");
  EXPECT_EQ(Get(K_AnnGetForeColor, rect), 0x0000FFu);
  // The page was the start of the walk, yet its colour stays 0 while the rectangle under it turned
  // red.
  EXPECT_EQ(Get(K_AnnGetForeColor, page), 0u);
}

TEST_F(Defaults, RichTextTakesTheTextColourIntoItsText) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF);
  ASSERT_EQ(K_AnnSetText(rich, L"coloured", 0), ANN_SUCCESS);
  const AnnTextOptions red{sizeof red, ANN_TEXTOPTION_COLOR, 0, 0, 0x0000FF, 0};
  ASSERT_EQ(K_AnnSetTextOptions(automation, &red, 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetAutoDefaults(automation, rich, 0), ANN_SUCCESS);
  uint32_t size = 0;
  // The first call has no buffer and just fetches the size; the second fills a string of that
  // size.
  ASSERT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_RTF, nullptr, &size), ANN_SUCCESS);
  std::string rtf(size, '\0');
  ASSERT_EQ(K_AnnGetTextRTF(rich, ANN_RTF_FORMAT_RTF, rtf.data(), &size), ANN_SUCCESS);
  // The colour has to be in the text's own markup. The COLORREF 0x0000FF has red in the low byte,
  // which RTF writes as red 255, green 0, blue 0.
  EXPECT_NE(rtf.find("\\red255\\green0\\blue0"), std::string::npos) << rtf;
}

TEST_F(Defaults, APointTakesThePointOptionsButKeepsThePointTransparency) {
  const AnnHandle point = AddPoints(page, ANNOBJECT_POINT, {{100, 100}});
  AnnPointOptions given{
      .Size = sizeof(AnnPointOptions),
      .Flags = ANN_POINT_RADIUS | ANN_POINT_FILL_COLOR | ANN_POINT_TRANSPARENT | ANN_POINT_TRANSPARENT_COLOR,
      .Transparent = 0,
      .TransparentColor = 0x123456,
      .Radius = 17,
      .FillColor = 0x00FF00};
  ASSERT_EQ(K_AnnSetPointOptions(automation, &given, 0), ANN_SUCCESS);
  // Stamps take these; points take the pair above.
  K_AnnSetTransparent(automation, 1, 0);
  // Differs from the 0x123456 in the point options, as the flag differs from their 0, so the
  // values read back tell which pair the point took.
  K_AnnSetTransparentColor(automation, 0xABCDEF, 0);
  ASSERT_EQ(K_AnnSetAutoDefaults(automation, point, 0), ANN_SUCCESS);
  AnnPointOptions taken{.Size = sizeof(AnnPointOptions), .Flags = 0x1FD};
  ASSERT_EQ(K_AnnGetPointOptions(point, &taken, sizeof(taken)), ANN_SUCCESS);
  EXPECT_EQ(taken.Radius, 17);
  EXPECT_EQ(taken.FillColor, 0x00FF00u);
  EXPECT_EQ(taken.Transparent, 0u);
  EXPECT_EQ(taken.TransparentColor, 0x123456u);
}

TEST_F(Defaults, EachObjectTakesTheMenuRowOfItsType) {
  const AnnHandle rect = AddRect();
  const AnnHandle line = AddBox(page, ANNOBJECT_LINE);
  ASSERT_EQ(K_AnnSetAutoMenuItemEnable(automation, ANNOBJECT_RECT, ANN_TEXT_MENU_COPY,
                                       ANN_MENU_STATE_DISABLED, 0, nullptr),
            ANN_SUCCESS);
  // ANN_OWN_MENU addresses the rule kept on the object itself, while a type number on the
  // automation addresses the row for that type. Applying the defaults must replace this rule with
  // the row.
  ASSERT_EQ(
      K_AnnSetAutoMenuItemEnable(line, ANN_OWN_MENU, ANN_TEXT_MENU_CUT, ANN_MENU_STATE_DISABLED, 0, nullptr),
      ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetAutoDefaults(automation, page, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE), ANN_SUCCESS);
  const auto item = [](AnnHandle object, int32_t type, AnnTextId id) {
    // Starts at 99, which none of the expected states is meant to be, so a call that wrote nothing
    // would be noticed.
    uint32_t state = 99;
    EXPECT_EQ(K_AnnGetAutoMenuItemEnable(object, type, id, &state), ANN_SUCCESS);
    return state;
  };
  EXPECT_EQ(item(rect, ANN_OWN_MENU, ANN_TEXT_MENU_COPY), ANN_MENU_STATE_DISABLED);
  const uint32_t lineCut = item(automation, ANNOBJECT_LINE, ANN_TEXT_MENU_CUT);
  // If the line's row were disabled too, the next check would pass even with the object's old rule
  // still in place.
  ASSERT_NE(lineCut, ANN_MENU_STATE_DISABLED);
  // The line's own rule gave way to its type's row.
  EXPECT_EQ(item(line, ANN_OWN_MENU, ANN_TEXT_MENU_CUT), lineCut);
  EXPECT_EQ(item(line, ANN_OWN_MENU, ANN_TEXT_MENU_COPY),
            item(automation, ANNOBJECT_LINE, ANN_TEXT_MENU_COPY));
}

TEST_F(Defaults, EachKindOfBackColourHasADefaultOfItsOwn) {
  const struct {
    AnnObjectType Type;
    COLORREF Color;
  } kGiven[] = {{ANNOBJECT_PUSHPIN, 0x000011},
                {ANNOBJECT_HILITE, 0x000022},
                {ANNOBJECT_REDACT, 0x000033},
                {ANNOBJECT_ELLIPSE, 0x000044}};
  for (const auto& each : kGiven)
    ASSERT_EQ(K_AnnSetAutoBackColor(automation, each.Type, each.Color), ANN_SUCCESS);
  // The colour given for the ellipse is also the automation's general back colour, and the
  // rectangle takes the same one below. The note in turn takes the colour given for the pushpin.
  EXPECT_EQ(Get(K_AnnGetBackColor, automation), 0x000044u);
  const AnnHandle redact = AddBox(page, ANNOBJECT_REDACT);
  const AnnHandle hilite = AddBox(page, ANNOBJECT_HILITE);
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
  const AnnHandle rect = AddRect();
  ASSERT_EQ(K_AnnSetAutoDefaults(automation, page, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetBackColor, note), 0x000011u);
  EXPECT_EQ(Get(K_AnnGetBackColor, hilite), 0x000022u);
  EXPECT_EQ(Get(K_AnnGetBackColor, redact), 0x000033u);
  EXPECT_EQ(Get(K_AnnGetBackColor, rect), 0x000044u);
  EXPECT_EQ(K_AnnSetAutoBackColor(page, ANNOBJECT_NOTE, 0), ANN_ERR_INVALID_PARAMETER);
}

// Items run from the high bit of each byte; a type's row is the automation's, and a walk sets objects' own.
TEST_F(Defaults, MenuStatesGoAsBitSetsToATypesRowOrToEachObject) {
  // A bit in the second array says that the item has a state, and the same bit here says which. In
  // the first bytes, 1010 0000 against 1111 0000 makes items 0 to 3 enabled, disabled, enabled,
  // disabled and leaves 4 to 7 not set. In the second, 0100 against 1100 makes item 8 disabled and
  // item 9 enabled.
  const uint8_t enabled[2] = {0xA0, 0x40};
  const uint8_t set[2] = {0xF0, 0xC0};
  ASSERT_EQ(K_AnnSetAutoMenuState(automation, ANNOBJECT_RECT, enabled, set, 10, 0), ANN_SUCCESS);
  const auto item = [](AnnHandle object, int32_t type, uint32_t id) {
    uint32_t state = 99;
    EXPECT_EQ(K_AnnGetAutoMenuItemEnable(object, type, id, &state), ANN_SUCCESS);
    return state;
  };
  const uint32_t kExpected[] = {ANN_MENU_STATE_ENABLED,  ANN_MENU_STATE_DISABLED, ANN_MENU_STATE_ENABLED,
                                ANN_MENU_STATE_DISABLED, ANN_MENU_STATE_NOT_SET,  ANN_MENU_STATE_NOT_SET,
                                ANN_MENU_STATE_NOT_SET,  ANN_MENU_STATE_NOT_SET,  ANN_MENU_STATE_DISABLED,
                                ANN_MENU_STATE_ENABLED,  ANN_MENU_STATE_NOT_SET};
  // Runs to item 10, one past the count of 10 that was passed, to show that it was left alone.
  for (uint32_t id = 0; id < std::size(kExpected); ++id) {
    EXPECT_EQ(item(automation, ANNOBJECT_RECT, id), kExpected[id]) << id;
  }
  EXPECT_EQ(item(automation, ANN_OWN_MENU, 0), ANN_MENU_STATE_NOT_SET);
  EXPECT_EQ(item(automation, ANNOBJECT_CONTAINER, 0), ANN_MENU_STATE_NOT_SET);

  const AnnHandle rect = AddRect();
  ASSERT_EQ(K_AnnSetAutoMenuState(page, ANN_OWN_MENU, enabled, set, 10, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  // With ANN_FLAG_CHILDREN the walk reaches the rectangle but leaves out the page that it starts
  // from.
  EXPECT_EQ(item(page, ANN_OWN_MENU, 0), ANN_MENU_STATE_NOT_SET);
  // The set bits start as all ones to show what the call leaves untouched. Items 8 and 9 fill the
  // two high bits of the second byte and the other six keep their ones, so it reads 0xFF and not
  // 0xC0.
  uint8_t readEnabled[2] = {}, readSet[2] = {0xFF, 0xFF};
  ASSERT_EQ(K_AnnGetAutoMenuState(rect, ANN_OWN_MENU, readEnabled, readSet, 10), ANN_SUCCESS);
  EXPECT_EQ((std::array{readEnabled[0], readEnabled[1], readSet[0], readSet[1]}),
            (std::array<uint8_t, 4>{0xA0, 0x40, 0xF0, 0xFF}))
      << "bits past the count stay";
  EXPECT_EQ(K_AnnSetAutoMenuState(automation, ANNOBJECT_COUNT, enabled, set, 10, 0),
            ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Defaults, RefusesWhatIsNoAutomationOrNoObject) {
  EXPECT_EQ(K_AnnSetAutoDefaults(page, page, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetAutoDefaults(automation, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Defaults, OnlyObjectsMadeWithAToolGetThemOnInsertion) {
  K_AnnSetForeColor(automation, 0x00FF00, 0);
  const AnnHandle inserted = AddRect();
  // AddRect inserts through the API, so the host's object keeps its own colour. The one dragged
  // out with the rectangle tool below gets the automation's green.
  EXPECT_NE(Get(K_AnnGetForeColor, inserted), 0x00FF00u);
  UseTool(ANN_TOOL_RECT);
  Drag({20, 20}, {60, 60});
  EXPECT_EQ(Get(K_AnnGetForeColor, Newest()), 0x00FF00u);
}

}  // namespace
}  // namespace zkann::test
