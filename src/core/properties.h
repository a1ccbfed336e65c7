// The table of properties: field, types, the menu item that permits a change, and the change's event.
#pragma once

#include "core/property.h"
#include "core/property_rules.h"

namespace zkann {

// Which types have a property. An automation has most, as the defaults of the objects that it creates.
inline constexpr TypeSet kAutomationOnly{ANNOBJECT_AUTOMATION};
// The automation stands beside the types it supplies with defaults. No entry below uses this set,
// so a change here does not alter the table.
inline constexpr TypeSet kActivatableTypes{ANNOBJECT_AUDIO,          ANNOBJECT_BUTTON, ANNOBJECT_HOTSPOT,
                                           ANNOBJECT_AUTOMATION,     ANNOBJECT_VIDEO,  ANNOBJECT_PUSHPIN,
                                           ANNOBJECT_FREEHANDHOTSPOT};
// Given by exclusion, so a type added to kAllTypes has an outline unless it is named here. Points
// stay in, though kForeColorTypes leaves them out and their border colour is a property of its
// own.
inline constexpr TypeSet kStrokedTypes =
    kAllTypes.Without({ANNOBJECT_AUDIO, ANNOBJECT_BUTTON, ANNOBJECT_HILITE, ANNOBJECT_HOTSPOT, ANNOBJECT_NOTE,
                       ANNOBJECT_REDACT, ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_ENCRYPT});
// The innermost of a chain: kAlphaFillTypes, kFilledTypes and kBackColorTypes are built on it. A
// type added here gains the fill pattern and with it alpha, fill mode and background colour.
inline constexpr TypeSet kPatternedTypes{ANNOBJECT_CONTAINER,  ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON,
                                         ANNOBJECT_RECT,       ANNOBJECT_STAMP,   ANNOBJECT_AUTOMATION,
                                         ANNOBJECT_CURVECLOSED};
inline constexpr TypeSet kAlphaFillTypes = kPatternedTypes.With({ANNOBJECT_TEXTPOINTER});
// Measuring types, buttons and text gain a fill mode here, but this brings them no alpha: kAlpha
// goes by kAlphaFillTypes.
inline constexpr TypeSet kFilledTypes =
    kAlphaFillTypes.With(kMeasuringTypes).With({ANNOBJECT_BUTTON, ANNOBJECT_TEXT});
// These three are also in kPatternedTypes, so the polygon fill mode does not occur without a fill
// pattern.
inline constexpr TypeSet kPolyFillTypes{ANNOBJECT_POLYGON, ANNOBJECT_AUTOMATION, ANNOBJECT_CURVECLOSED};
// By exclusion again: a new type has a foreground colour unless it is listed. Redactions and
// highlights are coloured through kBackColor instead.
inline constexpr TypeSet kForeColorTypes =
    kAllTypes.Without({ANNOBJECT_AUDIO, ANNOBJECT_HILITE, ANNOBJECT_HOTSPOT, ANNOBJECT_REDACT,
                       ANNOBJECT_POINT, ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT});
// Adds types that have a background colour but no fill mode. The automation comes in through
// kPatternedTypes, so it has this colour besides its separate ones for notes, highlights and
// redactions.
inline constexpr TypeSet kBackColorTypes =
    kFilledTypes.With({ANNOBJECT_HILITE, ANNOBJECT_NOTE, ANNOBJECT_REDACT, ANNOBJECT_PUSHPIN});
inline constexpr TypeSet kRop2Types = kPointListTypes.With(
    {ANNOBJECT_ELLIPSE, ANNOBJECT_RECT, ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION, ANNOBJECT_TEXTPOINTER});
inline constexpr TypeSet kArrowTypes{ANNOBJECT_CONTAINER, ANNOBJECT_POINTER, ANNOBJECT_AUTOMATION};
// Narrower than kBitmapTypes in one way and wider in another: redactions and pushpins have a
// bitmap but no transparency, the automation has transparency but no bitmap.
inline constexpr TypeSet kTransparencyTypes{ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION, ANNOBJECT_POINT};
// Leaves the automation out, so kBitmap offers no default picture for new objects.
inline constexpr TypeSet kBitmapTypes{ANNOBJECT_REDACT, ANNOBJECT_STAMP, ANNOBJECT_POINT, ANNOBJECT_PUSHPIN};
// Shared by both metafile properties, so a type that has the primary one has the secondary one
// too.
inline constexpr TypeSet kMetafileTypes{ANNOBJECT_HOTSPOT, ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION,
                                        ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT};
inline constexpr TypeSet kNodeOptionTypes = kNodeTypes.With(kAutomationOnly);
inline constexpr TypeSet kRulerOptionTypes = kMeasuringTypes.With(kAutomationOnly);
// Containers have a resolution without the other ruler settings, so they join here and not in
// kRulerOptionTypes.
inline constexpr TypeSet kResolutionTypes = kRulerOptionTypes.With({ANNOBJECT_CONTAINER});
inline constexpr TypeSet kProtractorOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_PROTRACTOR};
inline constexpr TypeSet kPointOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_POINT};
inline constexpr TypeSet kEncryptOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_ENCRYPT};
// Shares nothing with kPlainTextTypes but the automation, which holds defaults for both kinds of
// text.
inline constexpr TypeSet kRichTextOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_RTF};
// A type added here gains token expansion, text, its show flags, text colour and fixed size, since
// kPlainTextTypes, kReadableTextTypes and kTextColorTypes are built on it. ANNOBJECT_RTF is in
// neither this set nor kPlainTextTypes.
inline constexpr TypeSet kTokenTypes{ANNOBJECT_BUTTON,     ANNOBJECT_NOTE,       ANNOBJECT_STAMP,
                                     ANNOBJECT_TEXT,       ANNOBJECT_AUTOMATION, ANNOBJECT_PUSHPIN,
                                     ANNOBJECT_TEXTPOINTER};
inline constexpr TypeSet kPlainTextTypes = kTokenTypes.With({ANNOBJECT_AUDIO, ANNOBJECT_VIDEO});
// Rulers, cross products and protractors have no kText entry, but the fixed text size applies to
// them.
inline constexpr TypeSet kReadableTextTypes =
    kPlainTextTypes.With({ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR});
inline constexpr TypeSet kTextColorTypes = kPlainTextTypes.With(kMeasuringTypes);
inline constexpr TypeSet kTextRotateTypes{ANNOBJECT_NOTE, ANNOBJECT_AUTOMATION, ANNOBJECT_TEXTPOINTER};
// ANNOBJECT_TEXT can be aligned but not rotated; the two sets differ in that type alone.
inline constexpr TypeSet kTextAlignTypes = kTextRotateTypes.With({ANNOBJECT_TEXT});
// By exclusion, so a new type comes in unless it is listed. No entry below uses the set.
inline constexpr TypeSet kFixableTypes =
    kAllTypes.Without({ANNOBJECT_CONTAINER, ANNOBJECT_REDACT, ANNOBJECT_ENCRYPT});
// Serves both rotation-handle entries, which therefore agree on their types.
inline constexpr TypeSet kRotateOptionTypes =
    kRotatableTypes.With({ANNOBJECT_CONTAINER, ANNOBJECT_AUTOMATION});

// The event's value kind is given outright instead of being left to the entry's default. No menu
// item stands in the way of a change.
inline constexpr Property kTag{
    kField<&AnnObjectRecord::Tag>, kAllTypes, kNoMenuItem, ANN_EVENT_TAG, {.EventKind = ANN_VALUE_INT}};
// Two hooks besides the event: DeselectWhenHidden accompanies the change, so that a hidden object
// does not stay selected, and TellHidden concludes it.
inline constexpr Property kVisible{kField<&AnnObjectRecord::Visible>,
                                   kAllTypes,
                                   kNoMenuItem,
                                   ANN_EVENT_VISIBLE,
                                   {.Accompany = DeselectWhenHidden, .Conclude = TellHidden}};
// The field lies in RareValues, not in the object record itself. Naming neither menu item nor
// event, the entry leaves both at their defaults.
inline constexpr Property kUserData{kField<&RareValues::UserData>, kAllTypes};
inline constexpr Property kShowLockedIcon{kField<&AnnObjectRecord::ShowLockedIcon>, kAllTypes};
// For containers alone; with the automation absent, there is no default for new ones to take from
// it.
inline constexpr Property kGrouping{kField<&AnnObjectRecord::Grouping>, {ANNOBJECT_CONTAINER}};
inline constexpr Property kRestrictToContainer{kField<&AnnObjectRecord::RestrictToContainer>,
                                               kAllButContainer};
// The scale and offset entries raise no event of their own; TellViewChanged in Conclude reports
// the change instead. The four must stay alike, or one part of a view change would go unreported.
inline constexpr Property kScalarX{
    kField<&AnnObjectRecord::ScalarX>, kAllTypes, kNoMenuItem, kNoEvent, {.Conclude = TellViewChanged}};
inline constexpr Property kScalarY{
    kField<&AnnObjectRecord::ScalarY>, kAllTypes, kNoMenuItem, kNoEvent, {.Conclude = TellViewChanged}};
inline constexpr Property kOffsetX{
    kField<&AnnObjectRecord::OffsetX>, kAllTypes, kNoMenuItem, kNoEvent, {.Conclude = TellViewChanged}};
inline constexpr Property kOffsetY{
    kField<&AnnObjectRecord::OffsetY>, kAllTypes, kNoMenuItem, kNoEvent, {.Conclude = TellViewChanged}};
inline constexpr Property kShowNodes{kField<&AnnObjectRecord::ShowNodes>, kNodeOptionTypes,
                                     ANN_TEXT_MENU_NODES, ANN_EVENT_SHOW_NODES};
// Both node entries share one menu item, so a user who may show nodes may also set their gap.
inline constexpr Property kNodeGap{kField<&AnnObjectRecord::NodeGap>, kNodeOptionTypes, ANN_TEXT_MENU_NODES,
                                   ANN_EVENT_NODE_GAP};
inline constexpr Property kShowRotateHandles{kField<&AnnObjectRecord::ShowRotateHandles>, kRotateOptionTypes};
inline constexpr Property kRotateHandlesStale{kField<&AnnObjectRecord::RotateHandlesStale>,
                                              kRotateOptionTypes};

// Outline and fill.
inline constexpr Property kLineWidth{kField<&AnnObjectRecord::LineWidth>,
                                     kStrokedTypes,
                                     ANN_TEXT_MENU_LINE,
                                     ANN_EVENT_LINE_WIDTH,
                                     {.Accepts = IsNotNegative}};
// ANN_LINESTYLE_NULL is the highest style accepted; a style numbered above it would be refused
// until the bound is raised.
inline constexpr Property kLineStyle{kField<&AnnObjectRecord::LineStyle>,
                                     kStrokedTypes,
                                     ANN_TEXT_MENU_LINE,
                                     ANN_EVENT_LINE_STYLE,
                                     {.Accepts = IsAtMost<ANN_LINESTYLE_NULL>}};
inline constexpr Property kLineFixedWidth{kField<&AnnObjectRecord::LineFixedWidth>, kStrokedTypes,
                                          ANN_TEXT_MENU_TEXT};
// The bound is inclusive: ANN_FILLPATTERN_VERTICAL passes, the next number does not.
inline constexpr Property kFillPattern{kField<&AnnObjectRecord::FillPattern>,
                                       kPatternedTypes,
                                       ANN_TEXT_MENU_FILL,
                                       ANN_EVENT_FILL_PATTERN,
                                       {.Accepts = IsAtMost<ANN_FILLPATTERN_VERTICAL>}};
// Prepare adapts the drawing mode to the new fill mode, as MatchFillToRop2 does the other way
// round for kRop2. The two hooks belong together: a new fill mode has to be considered in both.
inline constexpr Property kFillMode{kField<&AnnObjectRecord::FillMode>,
                                    kFilledTypes,
                                    ANN_TEXT_MENU_FILL,
                                    ANN_EVENT_FILL_MODE,
                                    {.Accepts = IsAtMost<ANN_FILLMODE_ALPHA>, .Prepare = MatchRop2ToFill}};
// kNoEvent is written out because the hooks come after the event in the list. ANN_MAX_ALPHA itself
// still passes.
inline constexpr Property kAlpha{kField<&AnnObjectRecord::Alpha>,
                                 kAlphaFillTypes,
                                 ANN_TEXT_MENU_FILL,
                                 kNoEvent,
                                 {.Accepts = IsAtMost<ANN_MAX_ALPHA>}};
inline constexpr Property kPolyFillMode{kField<&AnnObjectRecord::PolyFillMode>,
                                        kPolyFillTypes,
                                        ANN_TEXT_MENU_FILL,
                                        ANN_EVENT_POLY_FILL_MODE,
                                        {.Accepts = IsAtMost<ANN_POLYFILL_ALTERNATE>}};
inline constexpr Property kRop2{kField<&AnnObjectRecord::Rop2>,
                                kRop2Types,
                                ANN_TEXT_MENU_ROP2,
                                ANN_EVENT_ROP2,
                                {.Prepare = MatchFillToRop2}};
inline constexpr Property kForeColor{kField<&AnnObjectRecord::ForeColor>, kForeColorTypes,
                                     ANN_TEXT_MENU_FOREGROUND_COLOR, ANN_EVENT_FORE_COLOR};
// Foreground and background have separate menu items, so permission to change one does not bring
// the other.
inline constexpr Property kBackColor{kField<&AnnObjectRecord::BackColor>, kBackColorTypes,
                                     ANN_TEXT_MENU_BACKGROUND_COLOR, ANN_EVENT_BACK_COLOR};
// Factor and addend are two entries, so setting both makes two changes; neither names an event.
inline constexpr Property kArrowFactor{kField<&AnnObjectRecord::ArrowFactor>, kArrowTypes,
                                       ANN_TEXT_MENU_TEXT};
inline constexpr Property kArrowAddend{kField<&AnnObjectRecord::ArrowAddend>, kArrowTypes,
                                       ANN_TEXT_MENU_TEXT};

// Text.
inline constexpr Property kText{kField<&AnnObjectRecord::Text>,
                                kPlainTextTypes,
                                ANN_TEXT_MENU_TEXT,
                                ANN_EVENT_TEXT,
                                {.Accompany = MakeRoomForText}};
// The six font entries cover kAllTypes, which is wider than the text sets, and each has a Restyle
// hook for its own attribute. A further font attribute would need a hook of its own to match.
inline constexpr Property kFontName{kField<&AnnObjectRecord::FontName>,
                                    kAllTypes,
                                    ANN_TEXT_MENU_FONT,
                                    ANN_EVENT_FONT_NAME,
                                    {.Accepts = IsFaceName, .Accompany = RestyleFace}};
inline constexpr Property kFontSize{kField<&AnnObjectRecord::FontSize>,
                                    kAllTypes,
                                    ANN_TEXT_MENU_FONT,
                                    ANN_EVENT_FONT_SIZE,
                                    {.Accepts = IsNotNegative, .Accompany = RestyleSize}};
inline constexpr Property kFontBold{kField<&AnnObjectRecord::FontBold>,
                                    kAllTypes,
                                    ANN_TEXT_MENU_FONT,
                                    ANN_EVENT_FONT_BOLD,
                                    {.Accompany = RestyleBold}};
inline constexpr Property kFontItalic{kField<&AnnObjectRecord::FontItalic>,
                                      kAllTypes,
                                      ANN_TEXT_MENU_FONT,
                                      ANN_EVENT_FONT_ITALIC,
                                      {.Accompany = RestyleItalic}};
inline constexpr Property kFontStrikeThrough{kField<&AnnObjectRecord::FontStrikeThrough>,
                                             kAllTypes,
                                             ANN_TEXT_MENU_FONT,
                                             ANN_EVENT_FONT_STRIKETHROUGH,
                                             {.Accompany = RestyleStrikeThrough}};
inline constexpr Property kFontUnderline{kField<&AnnObjectRecord::FontUnderline>,
                                         kAllTypes,
                                         ANN_TEXT_MENU_FONT,
                                         ANN_EVENT_FONT_UNDERLINE,
                                         {.Accompany = RestyleUnderline}};
// Checked by IsTextAlign rather than by an upper bound, much as kTextRotate has IsTextRotation; a
// new alignment must be admitted there.
inline constexpr Property kTextAlign{kField<&AnnObjectRecord::TextAlign>,
                                     kTextAlignTypes,
                                     ANN_TEXT_MENU_TEXT,
                                     ANN_EVENT_TEXT_ALIGN,
                                     {.Accepts = IsTextAlign}};
inline constexpr Property kTextRotate{kField<&AnnObjectRecord::TextRotate>,
                                      kTextRotateTypes,
                                      ANN_TEXT_MENU_TEXT,
                                      ANN_EVENT_TEXT_ROTATE,
                                      {.Accepts = IsTextRotation}};
// Shares ANN_EVENT_TEXT_FLAG with kTextExpandTokens, so the event code alone does not tell a host
// which of the two changed.
inline constexpr Property kPointerFixed{kField<&AnnObjectRecord::PointerFixed>,
                                        {ANNOBJECT_AUTOMATION, ANNOBJECT_TEXTPOINTER},
                                        ANN_TEXT_MENU_TEXT,
                                        ANN_EVENT_TEXT_FLAG};
inline constexpr Property kTextExpandTokens{kField<&AnnObjectRecord::TextExpandTokens>, kTokenTypes,
                                            ANN_TEXT_MENU_TEXT, ANN_EVENT_TEXT_FLAG};
// The option records also use this field for rich text, through a copy of the entry with other
// types and the same menu item. A change of the field here therefore reaches rich text as well.
inline constexpr Property kTextShowText{kField<&AnnObjectRecord::TextShowText>, kPlainTextTypes,
                                        ANN_TEXT_MENU_TEXT};
inline constexpr Property kTextShowBorder{kField<&AnnObjectRecord::TextShowBorder>, kPlainTextTypes,
                                          ANN_TEXT_MENU_TEXT};
// Rich text is not covered; the option records set its colour through AnnSetRtfTextColor.
inline constexpr Property kTextColor{kField<&AnnObjectRecord::TextColor>, kTextColorTypes,
                                     ANN_TEXT_MENU_TEXT};
inline constexpr Property kTextFixedSize{kField<&AnnObjectRecord::TextFixedSize>, kReadableTextTypes,
                                         ANN_TEXT_MENU_TEXT};

// Pictures.
inline constexpr Property kBitmap{kField<&AnnObjectRecord::Bitmap>,
                                  kBitmapTypes,
                                  kNoMenuItem,
                                  ANN_EVENT_BITMAP,
                                  {.Accompany = MakeRoomForBitmap}};
// A pushpin's second picture; the first comes from kBitmap. Unlike that one it goes by a menu
// item, and it has no hook that makes room for the picture.
inline constexpr Property kSecondaryBitmap{kField<&AnnObjectRecord::SecondaryBitmap>,
                                           {ANNOBJECT_PUSHPIN},
                                           ANN_TEXT_MENU_SECONDARY_BITMAP,
                                           ANN_EVENT_SECONDARY_BITMAP};
inline constexpr Property kMetaBitmap{kField<&AnnObjectRecord::MetaBitmap>,
                                      kMetafileTypes,
                                      ANN_TEXT_MENU_METAFILE,
                                      ANN_EVENT_METAFILE,
                                      {.Accompany = MakeRoomForMetafile}};
// Each metafile entry has a hook and an event of its own, so the two can be set independently;
// they share types and menu item.
inline constexpr Property kMetaBitmap2{kField<&AnnObjectRecord::MetaBitmap2>,
                                       kMetafileTypes,
                                       ANN_TEXT_MENU_METAFILE,
                                       ANN_EVENT_SECONDARY_METAFILE,
                                       {.Accompany = MakeRoomForSecondaryMetafile}};
inline constexpr Property kTransparent{kField<&AnnObjectRecord::Transparent>, kTransparencyTypes,
                                       ANN_TEXT_MENU_TRANSPARENT, ANN_EVENT_TRANSPARENT};
// The bitmap's region depends on which colour counts as transparent, so RebuildBitmapRegion goes
// with the change.
inline constexpr Property kTransparentColor{kField<&AnnObjectRecord::TransparentColor>,
                                            kTransparencyTypes,
                                            ANN_TEXT_MENU_TRANSPARENT_COLOR,
                                            ANN_EVENT_TRANSPARENT_COLOR,
                                            {.Accompany = RebuildBitmapRegion}};
inline constexpr Property kShowStampBorder{kField<&AnnObjectRecord::ShowStampBorder>,
                                           {ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION},
                                           ANN_TEXT_MENU_SHOW_STAMP_BORDER};

// Points.
inline constexpr Property kPointUseBitmap{kField<&PointValues::PointUseBitmap>, kPointOptionTypes,
                                          ANN_TEXT_MENU_POINT, ANN_EVENT_POINT_USE_BITMAP};
// The field lies in PointValues, apart from the object record's own fields.
inline constexpr Property kPointRadius{kField<&PointValues::PointRadius>, kPointOptionTypes,
                                       ANN_TEXT_MENU_POINT, ANN_EVENT_POINT_RADIUS};
inline constexpr Property kPointBorderColor{kField<&PointValues::PointBorderColor>, kPointOptionTypes,
                                            ANN_TEXT_MENU_POINT, ANN_EVENT_POINT_BORDER_COLOR};
inline constexpr Property kPointFillColor{kField<&PointValues::PointFillColor>, kPointOptionTypes,
                                          ANN_TEXT_MENU_POINT, ANN_EVENT_POINT_FILL_COLOR};
// EventKind is set outright: the event reports this value as ANN_VALUE_COLOR, and a host has to
// read it under that kind.
inline constexpr Property kPointTransparentFill{kField<&PointValues::PointTransparentFill>,
                                                kPointOptionTypes,
                                                ANN_TEXT_MENU_POINT,
                                                ANN_EVENT_POINT_TRANSPARENT_FILL,
                                                {.EventKind = ANN_VALUE_COLOR}};
inline constexpr Property kPointFixedSize{kField<&PointValues::PointFixedSize>, kPointOptionTypes,
                                          ANN_TEXT_MENU_POINT, ANN_EVENT_POINT_FIXED_SIZE};
// The types admit points too, but the option records pick this entry for an automation alone and
// use the field of kTransparent for a point.
inline constexpr Property kAutoPointTransparent{kField<&PointValues::AutoPointTransparent>, kPointOptionTypes,
                                                ANN_TEXT_MENU_POINT};
inline constexpr Property kAutoPointTransparentColor{kField<&PointValues::AutoPointTransparentColor>,
                                                     kPointOptionTypes, ANN_TEXT_MENU_POINT};

// The name label.
inline constexpr Property kShowName{kField<&AnnObjectRecord::ShowName>, kAllButContainer, ANN_TEXT_MENU_NAME,
                                    ANN_EVENT_SHOW_NAME};
// Separate from kText: containers are left out, but types without a kText entry, such as rich
// text, have a label.
inline constexpr Property kNameText{kField<&AnnObjectRecord::NameText>, kAllButContainer, ANN_TEXT_MENU_NAME,
                                    ANN_EVENT_NAME_TEXT};
// The value is a point, so x and y change together under one event.
inline constexpr Property kNameOffset{kField<&AnnObjectRecord::NameOffset>, kAllButContainer,
                                      ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_OFFSET};
inline constexpr Property kNameRestrict{kField<&AnnObjectRecord::NameRestrict>, kAllButContainer,
                                        ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_RESTRICT};
inline constexpr Property kNameForeColor{kField<&AnnObjectRecord::NameForeColor>, kAllButContainer,
                                         ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_FORE_COLOR};
inline constexpr Property kNameBackColor{kField<&AnnObjectRecord::NameBackColor>, kAllButContainer,
                                         ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_BACK_COLOR};
inline constexpr Property kNameBackTransparent{kField<&AnnObjectRecord::NameBackTransparent>,
                                               kAllButContainer, ANN_TEXT_MENU_NAME,
                                               ANN_EVENT_NAME_BACK_TRANSPARENT};
// The label has a font of its own, held in NameFont. The face test is that of kFontName, but there
// is no Restyle hook, as this font does not style the object's text.
inline constexpr Property kNameFontFace{kField<&NameFont::Face>,
                                        kAllButContainer,
                                        ANN_TEXT_MENU_NAME,
                                        ANN_EVENT_NAME_FONT_NAME,
                                        {.Accepts = IsFaceName}};
inline constexpr Property kNameFontSize{kField<&NameFont::Size>, kAllButContainer, ANN_TEXT_MENU_NAME,
                                        ANN_EVENT_NAME_FONT_SIZE};
inline constexpr Property kNameFontBold{kField<&NameFont::Bold>, kAllButContainer, ANN_TEXT_MENU_NAME,
                                        ANN_EVENT_NAME_FONT_BOLD};
inline constexpr Property kNameFontItalic{kField<&NameFont::Italic>, kAllButContainer, ANN_TEXT_MENU_NAME,
                                          ANN_EVENT_NAME_FONT_ITALIC};
inline constexpr Property kNameFontStrikeThrough{kField<&NameFont::StrikeThrough>, kAllButContainer,
                                                 ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_FONT_STRIKETHROUGH};
// The label's font entries go by ANN_TEXT_MENU_NAME, which also covers its text, offset and
// colours, so one menu item opens the whole label.
inline constexpr Property kNameFontUnderline{kField<&NameFont::Underline>, kAllButContainer,
                                             ANN_TEXT_MENU_NAME, ANN_EVENT_NAME_FONT_UNDERLINE};

// Measuring.
inline constexpr Property kBitmapDpiX{kField<&AnnObjectRecord::BitmapDpiX>,
                                      kResolutionTypes,
                                      kNoMenuItem,
                                      ANN_EVENT_BITMAP_DPI_X,
                                      {.Accepts = IsNotNegative}};
// Kept apart from the horizontal resolution, so the two can differ; zero passes the test.
inline constexpr Property kBitmapDpiY{kField<&AnnObjectRecord::BitmapDpiY>,
                                      kResolutionTypes,
                                      kNoMenuItem,
                                      ANN_EVENT_BITMAP_DPI_Y,
                                      {.Accepts = IsNotNegative}};
// The three ruler entries share ANN_TEXT_MENU_RULER and name no value test, so the table itself
// refuses no length.
inline constexpr Property kGaugeLength{kField<&AnnObjectRecord::GaugeLength>, kRulerOptionTypes,
                                       ANN_TEXT_MENU_RULER, ANN_EVENT_GAUGE_LENGTH};
inline constexpr Property kTicMarkLength{kField<&AnnObjectRecord::TicMarkLength>, kRulerOptionTypes,
                                         ANN_TEXT_MENU_RULER, ANN_EVENT_TICMARK_LENGTH};
// The show flags are one value with one event, so a caller who wants to change one bit must pass
// the others along unchanged.
inline constexpr Property kShowFlags{kField<&AnnObjectRecord::ShowFlags>, kRulerOptionTypes,
                                     ANN_TEXT_MENU_RULER, ANN_EVENT_SHOW_FLAGS};

// Encryptors.
inline constexpr Property kEncryptor{kField<&AnnObjectRecord::Encryptor>, kEncryptOptionTypes,
                                     ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_ENCRYPTOR};
// Encryptor and key are separate changes with separate events. The option records set the
// encryptor first, so a handler of its event may still find the old key.
inline constexpr Property kEncryptKey{kField<&AnnObjectRecord::EncryptKey>, kEncryptOptionTypes,
                                      ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_ENCRYPT_KEY};
inline constexpr Property kNeverEncrypted{kField<&AnnObjectRecord::NeverEncrypted>, kEncryptOptionTypes,
                                          ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_NEVER_ENCRYPTED};
inline constexpr Property kEncryptBitmap{kField<&AnnObjectRecord::EncryptBitmap>, kEncryptOptionTypes,
                                         ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_ENCRYPT_BITMAP};
inline constexpr Property kSaveEncryptorKey{kField<&AnnObjectRecord::SaveEncryptorKey>, kEncryptOptionTypes,
                                            ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_SAVE_ENCRYPTOR_KEY};
inline constexpr Property kSaveDecryptorKey{kField<&AnnObjectRecord::SaveDecryptorKey>, kEncryptOptionTypes,
                                            ANN_TEXT_MENU_ENCRYPT, ANN_EVENT_SAVE_DECRYPTOR_KEY};
// Neither clear flag names an event, so a host cannot follow them as it can the save flags.
inline constexpr Property kClearEncryptorKey{kField<&AnnObjectRecord::ClearEncryptorKey>, kEncryptOptionTypes,
                                             ANN_TEXT_MENU_ENCRYPT};
inline constexpr Property kClearDecryptorKey{kField<&AnnObjectRecord::ClearDecryptorKey>, kEncryptOptionTypes,
                                             ANN_TEXT_MENU_ENCRYPT};
// kLastViewPerspective itself passes, one above it does not; a further perspective needs that
// constant raised.
inline constexpr Property kViewPerspective{kField<&AnnObjectRecord::ViewPerspective>,
                                           kEncryptOptionTypes,
                                           ANN_TEXT_MENU_ENCRYPT,
                                           kNoEvent,
                                           {.Accepts = IsAtMost<kLastViewPerspective>}};
// Without the automation, unlike the other encryptor entries: the mode belongs to the single
// object and has no default there.
inline constexpr Property kRenderMode{kField<&AnnObjectRecord::RenderMode>, {ANNOBJECT_ENCRYPT}};

// The automation's own.
inline constexpr Property kHyperlinkMenuEnable{kField<&AnnObjectRecord::HyperlinkMenuEnable>,
                                               kAutomationOnly};
// The field lies in AnnAutomationArea, so the types have to stay kAutomationOnly here and in the
// entries below that use the same area.
inline constexpr Property kTool{
    kField<&AnnAutomationArea::Tool>, kAutomationOnly, kNoMenuItem, kNoEvent, {.Accepts = IsTool}};
// A negative resolution is refused, while a low one is accepted and left to RaiseLowDpi. kDpiY has
// the same test and hook, so both axes follow one rule.
inline constexpr Property kDpiX{kField<&AnnAutomationArea::DpiX>,
                                kAutomationOnly,
                                kNoMenuItem,
                                kNoEvent,
                                {.Accepts = IsNotNegative, .Accompany = RaiseLowDpi}};
inline constexpr Property kDpiY{kField<&AnnAutomationArea::DpiY>,
                                kAutomationOnly,
                                kNoMenuItem,
                                kNoEvent,
                                {.Accepts = IsNotNegative, .Accompany = RaiseLowDpi}};
// Notes, highlights and redactions have separate entries, because a single kBackColor on the
// automation could not hold three different defaults.
inline constexpr Property kNoteBackColor{kField<&AnnAutomationArea::NoteBackColor>, kAutomationOnly,
                                         ANN_TEXT_MENU_NOTE_BACKGROUND_COLOR, ANN_EVENT_AUTO_NOTE_BACK_COLOR};
inline constexpr Property kHiliteBackColor{kField<&AnnAutomationArea::HiliteBackColor>, kAutomationOnly,
                                           ANN_TEXT_MENU_HILITE_BACKGROUND_COLOR,
                                           ANN_EVENT_AUTO_HILITE_BACK_COLOR};
inline constexpr Property kRedactBackColor{kField<&AnnAutomationArea::RedactBackColor>, kAutomationOnly,
                                           ANN_TEXT_MENU_REDACT_BACKGROUND_COLOR,
                                           ANN_EVENT_AUTO_REDACT_BACK_COLOR};
// The automation also has kMetaBitmap, through kMetafileTypes; hotspots and encryptors have these
// further entries with menu items and events of their own.
inline constexpr Property kHotspotMetafile{kField<&AnnAutomationArea::HotspotMetafile>, kAutomationOnly,
                                           ANN_TEXT_MENU_HOTSPOT_METAFILE, ANN_EVENT_AUTO_HOTSPOT_METAFILE};
inline constexpr Property kEncryptMetafile{kField<&AnnAutomationArea::EncryptMetafile>, kAutomationOnly,
                                           ANN_TEXT_MENU_ENCRYPT_METAFILE, ANN_EVENT_AUTO_ENCRYPT_METAFILE};
// Set independently of kEncryptMetafile, so a host that replaces one picture has to set the other
// itself.
inline constexpr Property kDecryptMetafile{kField<&AnnAutomationArea::DecryptMetafile>, kAutomationOnly,
                                           ANN_TEXT_MENU_DECRYPT_METAFILE, ANN_EVENT_AUTO_DECRYPT_METAFILE};

}  // namespace zkann
