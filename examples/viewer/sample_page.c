/* The built-in sample page: a drawn sheet of paper with one cell for each kind of annotation object. */
#include <math.h>
#include <wchar.h>

#include "sample_page.h"
#include "viewer.h"

/* The palette for the objects' lines, fills and labels. A COLORREF keeps red in its lowest byte,
   so RGB(32, 64, 160) is 0x00A04020; build new colours with the macro, not as a web-style hex
   number. */
static const COLORREF kNavy = RGB(32, 64, 160);
static const COLORREF kRed = RGB(200, 40, 40);
static const COLORREF kGreen = RGB(30, 140, 70);
static const COLORREF kOrange = RGB(230, 120, 20);
static const COLORREF kPurple = RGB(120, 60, 170);
static const COLORREF kTeal = RGB(0, 128, 128);
static const COLORREF kPaleBlue = RGB(200, 220, 250);
static const COLORREF kPalePink = RGB(250, 215, 215);

/* Colours of the paper that GDI paints. kInk also serves as the label colour of the note, the
   button and the pushpin, so changing it alters those objects as well as the captions. */
static const COLORREF kPaper = RGB(252, 251, 246);
static const COLORREF kInk = RGB(40, 40, 48);
static const COLORREF kGreyInk = RGB(110, 110, 118);
static const COLORREF kCellEdge = RGB(222, 220, 212);
static const COLORREF kTextLine = RGB(176, 178, 186);

/* A cell's drawing area, in page pixels; the caption goes below it. */
typedef struct Area {
  /* Doubles, because the library takes its coordinates as doubles. The GDI code casts them to int,
     so the corner should stay a whole number if paper and objects are to line up. */
  double left, top;
} Area;

/* Shift an offset within a cell to page coordinates: in a cell whose left edge is at 200, an
   offset of 15 gives 215. There is no scaling, and y grows downwards. */
static double X(const Area* area, double dx) { return area->left + dx; }
static double Y(const Area* area, double dy) { return area->top + dy; }

/* ---- Making objects ---- */

/* The box is relative to the area. */
static int AddBox(AnnHandle page, uint32_t type, const Area* area, AnnRectD box, AnnHandle* made) {
  const AnnRectD rect = {X(area, box.left), Y(area, box.top), X(area, box.right), Y(area, box.bottom)};
  /* The object is made inside the page before it gets its place. If a later step fails, the
     builders clean up nothing themselves: the code goes up to BuildSamplePage, which destroys the
     whole container. The handle in made may be used only after success. */
  int result = K_AnnCreateItem(page, type, TRUE, made);
  if (result == ANN_SUCCESS) result = K_AnnSetRect(*made, &rect);
  return result;
}

/* The points are relative to the area. */
static int AddPoints(AnnHandle page, uint32_t type, const Area* area, const AnnPointD* relative,
                     uint32_t count, AnnHandle* made) {
  /* An enumerator is a constant expression in C, so points is an ordinary fixed array; a const int
     would make it a variable-length one. */
  enum { kMostPoints = 128 };
  AnnPointD points[kMostPoints];
  /* Tested before anything is written or created, so a refused call leaves the page as it was. The
     longest list here is the freehand stroke with 90 points. */
  if (count > kMostPoints) return ANN_ERR_INVALID_PARAMETER;
  for (uint32_t i = 0; i < count; ++i) {
    points[i].x = X(area, relative[i].x);
    points[i].y = Y(area, relative[i].y);
  }
  int result = K_AnnCreateItem(page, type, TRUE, made);
  if (result == ANN_SUCCESS) result = K_AnnSetPoints(*made, points, count);
  return result;
}

/* Like Fill and Label below, it runs its steps in order, stops at the first that fails and answers
   that step's code, so that builders can chain the helpers by testing one result. */
static int Outline(AnnHandle object, COLORREF colour, double width) {
  int result = K_AnnSetForeColor(object, colour, 0);
  if (result == ANN_SUCCESS) result = K_AnnSetLineWidth(object, width, 0);
  return result;
}

/* The alpha goes with the mode: the opaque fills pass ANN_KEEP_ALPHA, and only the blended ellipse
   passes a value of its own. */
static int Fill(AnnHandle object, COLORREF colour, uint32_t mode, int32_t alpha) {
  int result = K_AnnSetBackColor(object, colour, 0);
  if (result == ANN_SUCCESS) result = K_AnnSetFillMode(object, mode, alpha, 0);
  return result;
}

/* Texts are drawn in the text options' colour, which is red unless the host chooses another. */
static int Label(AnnHandle object, const wchar_t* text, double fontSize, COLORREF ink) {
  /* The flag marks the colour as the option being set, and the structure carries its own size in
     its first field. The ink given here is separate from the object's fore colour, which Label
     does not touch. */
  const AnnTextOptions options = {sizeof options, ANN_TEXTOPTION_COLOR, TRUE, TRUE, ink, 0};
  int result = K_AnnSetText(object, text, 0);
  if (result == ANN_SUCCESS) result = K_AnnSetFontSize(object, fontSize, 0);
  if (result == ANN_SUCCESS) result = K_AnnSetTextOptions(object, &options, 0);
  return result;
}

/* Each builder places one object in its cell and answers the library's code. */

static int BuildLine(AnnHandle page, const Area* area) {
  const AnnPointD ends[] = {{15, 115}, {145, 20}};
  AnnHandle line;
  const int result = AddPoints(page, ANNOBJECT_LINE, area, ends, 2, &line);
  return result == ANN_SUCCESS ? Outline(line, kNavy, 3) : result;
}

/* The head is at the first point. */
static int BuildPointer(AnnHandle page, const Area* area) {
  const AnnPointD ends[] = {{30, 25}, {140, 115}};
  AnnHandle pointer;
  const int result = AddPoints(page, ANNOBJECT_POINTER, area, ends, 2, &pointer);
  return result == ANN_SUCCESS ? Outline(pointer, kRed, 3) : result;
}

static int BuildRectangle(AnnHandle page, const Area* area) {
  AnnHandle rect;
  int result = AddBox(page, ANNOBJECT_RECT, area, (AnnRectD){20, 25, 140, 110}, &rect);
  if (result == ANN_SUCCESS) result = Outline(rect, kNavy, 2);
  if (result == ANN_SUCCESS) result = Fill(rect, kPaleBlue, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA);
  return result;
}

/* Blended, so the paper shows through. */
static int BuildEllipse(AnnHandle page, const Area* area) {
  enum { kHalfOpaque = 110 };
  AnnHandle ellipse;
  int result = AddBox(page, ANNOBJECT_ELLIPSE, area, (AnnRectD){15, 25, 145, 110}, &ellipse);
  if (result == ANN_SUCCESS) result = Outline(ellipse, kGreen, 3);
  if (result == ANN_SUCCESS) result = Fill(ellipse, kOrange, ANN_FILLMODE_ALPHA, kHalfOpaque);
  return result;
}

static int BuildPolyline(AnnHandle page, const Area* area) {
  const AnnPointD corners[] = {{15, 100}, {45, 30}, {80, 95}, {115, 30}, {145, 100}};
  AnnHandle polyline;
  int result = AddPoints(page, ANNOBJECT_POLYLINE, area, corners, 5, &polyline);
  if (result == ANN_SUCCESS) result = Outline(polyline, kPurple, 3);
  if (result == ANN_SUCCESS) result = K_AnnSetLineStyle(polyline, ANN_LINESTYLE_DASH, 0);
  return result;
}

/* A five-pointed star, hatched. */
static int BuildPolygon(AnnHandle page, const Area* area) {
  enum { kTips = 5 };
  const double pi = 3.14159265358979;
  AnnPointD star[2 * kTips];
  /* Even steps are tips at radius 55, odd steps are notches at radius 22, each 36 degrees further
     round (80, 70). Step 0 has the angle -90 degrees and gives (80, 15), the upper tip, since y
     grows downwards; step 5 gives the notch (80, 92) straight below the centre. */
  for (int i = 0; i < 2 * kTips; ++i) {
    const double radius = i % 2 ? 22 : 55;
    const double angle = -pi / 2 + i * pi / kTips;
    star[i].x = 80 + radius * cos(angle);
    star[i].y = 70 + radius * sin(angle);
  }
  AnnHandle polygon;
  int result = AddPoints(page, ANNOBJECT_POLYGON, area, star, 2 * kTips, &polygon);
  if (result == ANN_SUCCESS) result = Outline(polygon, kTeal, 2);
  if (result == ANN_SUCCESS) result = Fill(polygon, kTeal, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA);
  if (result == ANN_SUCCESS) result = K_AnnSetFillPattern(polygon, ANN_FILLPATTERN_DIAGCROSS, 0);
  return result;
}

/* A row of cursive loops, as a pen writes them. */
static int BuildFreehand(AnnHandle page, const Area* area) {
  enum { kSteps = 90, kLoops = 4 };
  const double pi = 3.14159265358979;
  AnnPointD stroke[kSteps];
  for (int i = 0; i < kSteps; ++i) {
    /* Dividing by kSteps - 1 lets the last point finish the fourth turn exactly: step 0 is at (22,
       44) and step 89 at about (122, 51.9). The pen drifts right by only about 4 pixels per radian
       while the sine swings it by 16, so it runs backwards for part of each turn, and that closes
       the loops. */
    const double turn = 2 * pi * kLoops * i / (kSteps - 1);
    stroke[i].x = 22 + 100.0 * i / (kSteps - 1) + 16 * sin(turn);
    stroke[i].y = 72 - 28 * cos(turn) + 8.0 * i / kSteps;
  }
  AnnHandle freehand;
  const int result = AddPoints(page, ANNOBJECT_FREEHAND, area, stroke, kSteps, &freehand);
  return result == ANN_SUCCESS ? Outline(freehand, kOrange, 2) : result;
}

static int BuildCurve(AnnHandle page, const Area* area) {
  const AnnPointD nodes[] = {{15, 105}, {55, 25}, {100, 110}, {145, 30}};
  AnnHandle curve;
  const int result = AddPoints(page, ANNOBJECT_CURVE, area, nodes, 4, &curve);
  return result == ANN_SUCCESS ? Outline(curve, kNavy, 3) : result;
}

static int BuildClosedCurve(AnnHandle page, const Area* area) {
  const AnnPointD nodes[] = {{30, 40}, {95, 20}, {145, 70}, {100, 115}, {25, 100}};
  AnnHandle curve;
  int result = AddPoints(page, ANNOBJECT_CURVECLOSED, area, nodes, 5, &curve);
  if (result == ANN_SUCCESS) result = Outline(curve, kRed, 2);
  if (result == ANN_SUCCESS) result = Fill(curve, kPalePink, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA);
  return result;
}

/* The hilite and the redaction lie over the lines of text drawn in their cells. */
static int BuildHilite(AnnHandle page, const Area* area) {
  /* The box runs from 38 to 66 below the area's top, and the third bar of DrawTextLines lies at 50
     to 56, wholly within that height. Moving the bars or this box means checking the other. */
  AnnHandle hilite;
  return AddBox(page, ANNOBJECT_HILITE, area, (AnnRectD){8, 38, 118, 66}, &hilite);
}

static int BuildRedaction(AnnHandle page, const Area* area) {
  /* These four values are offsets within the cell, like the literal boxes of the other builders;
     AddBox adds the cell's corner. They come from the header, so code that includes it can work
     out the same box. */
  const AnnRectD box = {SAMPLE_REDACTION_LEFT, SAMPLE_REDACTION_TOP, SAMPLE_REDACTION_RIGHT,
                        SAMPLE_REDACTION_BOTTOM};
  AnnHandle redaction;
  return AddBox(page, ANNOBJECT_REDACT, area, box, &redaction);
}

static int BuildText(AnnHandle page, const Area* area) {
  AnnHandle text;
  int result = AddBox(page, ANNOBJECT_TEXT, area, (AnnRectD){10, 20, 150, 115}, &text);
  if (result == ANN_SUCCESS) result = Label(text, L"Text wraps inside its box, in any font.", 16, kNavy);
  /* Label has set the colour of the letters through the text options; the fore colour is a
     separate property and has to be set on its own. */
  if (result == ANN_SUCCESS) result = K_AnnSetForeColor(text, kNavy, 0);
  return result;
}

/* Rich text keeps its own fonts and colours, so that one object can mix them. */
static int BuildRichText(AnnHandle page, const Area* area) {
  /* The colour table opens with an empty entry, which is index 0, the default colour; hence \cf1
     is the red and \cf2 the blue, and \cf0 goes back to the default. \fs counts half-points, so
     \fs24 is 12 points. Each backslash is doubled for the C string. */
  static const wchar_t kRtf[] =
      L"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}"
      L"{\\colortbl;\\red192\\green32\\blue32;\\red24\\green64\\blue160;}"
      L"\\f0\\fs24 Rich text mixes \\b bold\\b0 , \\i italic\\i0 , \\cf1 colour\\cf0  and "
      L"\\cf2\\ul underline\\ulnone\\cf0 .}";
  AnnHandle rich;
  const int result = AddBox(page, ANNOBJECT_RTF, area, (AnnRectD){15, 20, 145, 115}, &rich);
  return result == ANN_SUCCESS ? K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, kRtf, 0) : result;
}

static int BuildNote(AnnHandle page, const Area* area) {
  AnnHandle note;
  int result = AddBox(page, ANNOBJECT_NOTE, area, (AnnRectD){15, 15, 145, 115}, &note);
  if (result == ANN_SUCCESS) result = Label(note, L"Call Anna about the second draft.", 14, kInk);
  return result;
}

static int BuildRuler(AnnHandle page, const Area* area) {
  const AnnPointD ends[] = {{12, 75}, {96, 75}};
  AnnHandle ruler;
  int result = AddPoints(page, ANNOBJECT_RULER, area, ends, 2, &ruler);
  if (result == ANN_SUCCESS) result = Outline(ruler, kNavy, 1);
  if (result == ANN_SUCCESS) result = K_AnnSetUnit(ruler, ANNUNIT_MILLIMETERS, NULL, 1, 0);
  return result;
}

static int BuildPolyruler(AnnHandle page, const Area* area) {
  const AnnPointD corners[] = {{15, 105}, {45, 35}, {80, 95}, {110, 40}};
  AnnHandle polyruler;
  int result = AddPoints(page, ANNOBJECT_POLYRULER, area, corners, 4, &polyruler);
  if (result == ANN_SUCCESS) result = Outline(polyruler, kGreen, 1);
  if (result == ANN_SUCCESS) result = K_AnnSetUnit(polyruler, ANNUNIT_MILLIMETERS, NULL, 0, 0);
  return result;
}

/* Arm one ends at the first point, the vertex is the second, arm two ends at the third. */
static int BuildProtractor(AnnHandle page, const Area* area) {
  /* Arm one runs level to the right from the vertex (62, 105). Arm two goes 68 to the right and 75
     up, so the angle between them is about 48 degrees. */
  const AnnPointD arms[] = {{148, 105}, {62, 105}, {130, 30}};
  AnnHandle protractor;
  const int result = AddPoints(page, ANNOBJECT_PROTRACTOR, area, arms, 3, &protractor);
  return result == ANN_SUCCESS ? Outline(protractor, kPurple, 1) : result;
}

/* Arm one, the crossing point on it, then arm two. */
static int BuildCrossProduct(AnnHandle page, const Area* area) {
  /* The arms halve each other at a right angle: 58 is midway between 12 and 104, and 62 is midway
     between 18 and 106. The order of the five points carries the meaning, so they cannot be sorted
     or swapped freely. */
  const AnnPointD arms[] = {{12, 62}, {104, 62}, {58, 62}, {58, 18}, {58, 106}};
  AnnHandle cross;
  int result = AddPoints(page, ANNOBJECT_CROSSPRODUCT, area, arms, 5, &cross);
  if (result == ANN_SUCCESS) result = Outline(cross, kRed, 1);
  if (result == ANN_SUCCESS) result = K_AnnSetUnit(cross, ANNUNIT_MILLIMETERS, NULL, 0, 0);
  return result;
}

static int BuildPoint(AnnHandle page, const Area* area) {
  const AnnPointD place = {80, 65};
  AnnHandle point;
  /* A single point is passed as an array of one, so the address of place will do. */
  return AddPoints(page, ANNOBJECT_POINT, area, &place, 1, &point);
}

/* Two corners of the box, then the tip. */
static int BuildTextPointer(AnnHandle page, const Area* area) {
  /* The tip (140, 118) lies below and to the right of the box, which ends at (110, 58), so the
     pointer has a visible distance to cross. */
  const AnnPointD points[] = {{10, 12}, {110, 58}, {140, 118}};
  AnnHandle pointer;
  int result = AddPoints(page, ANNOBJECT_TEXTPOINTER, area, points, 3, &pointer);
  if (result == ANN_SUCCESS) result = Label(pointer, L"Look here", 14, kRed);
  return result;
}

static int BuildStamp(AnnHandle page, const Area* area) {
  AnnHandle stamp;
  const int result = AddBox(page, ANNOBJECT_STAMP, area, (AnnRectD){10, 40, 150, 95}, &stamp);
  /* No metafile is handed over, only the number of one of the library's pictures; BuildStampRow
     does the same for its stamps. */
  return result == ANN_SUCCESS ? K_AnnSetMetafile(stamp, NULL, ANN_PICTURE_APPROVED, 0) : result;
}

static int BuildButton(AnnHandle page, const Area* area) {
  AnnHandle button;
  const int result = AddBox(page, ANNOBJECT_BUTTON, area, (AnnRectD){25, 45, 135, 90}, &button);
  return result == ANN_SUCCESS ? Label(button, L"Press me", 14, kInk) : result;
}

static int BuildHotspot(AnnHandle page, const Area* area) {
  AnnHandle hotspot;
  return AddBox(page, ANNOBJECT_HOTSPOT, area, (AnnRectD){30, 25, 130, 110}, &hotspot);
}

static int BuildFreehandHotspot(AnnHandle page, const Area* area) {
  /* The last point repeats the first, so that the outline is closed by its own points; that makes
     seven points for six corners. */
  const AnnPointD outline[] = {{25, 40}, {70, 18}, {135, 35}, {145, 90}, {95, 118}, {35, 105}, {25, 40}};
  AnnHandle hotspot;
  return AddPoints(page, ANNOBJECT_FREEHANDHOTSPOT, area, outline, 7, &hotspot);
}

static int BuildPushpin(AnnHandle page, const Area* area) {
  AnnHandle pushpin;
  const int result = AddBox(page, ANNOBJECT_PUSHPIN, area, (AnnRectD){20, 25, 140, 110}, &pushpin);
  return result == ANN_SUCCESS ? Label(pushpin, L"A note pinned to the page", 14, kInk) : result;
}

/* Audio and video name their files; the sample plays nothing, so the files need not exist. */
static int BuildAudio(AnnHandle page, const Area* area) {
  AnnHandle audio;
  const int result = AddBox(page, ANNOBJECT_AUDIO, area, (AnnRectD){55, 40, 105, 90}, &audio);
  return result == ANN_SUCCESS ? K_AnnSetText(audio, L"greeting.wav", 0) : result;
}

static int BuildVideo(AnnHandle page, const Area* area) {
  AnnHandle video;
  const int result = AddBox(page, ANNOBJECT_VIDEO, area, (AnnRectD){55, 40, 105, 90}, &video);
  return result == ANN_SUCCESS ? K_AnnSetText(video, L"walkthrough.avi", 0) : result;
}

/* Scrambles the picture once the paper is drawn: see ScrambleUnderEncryptors. */
static int BuildEncryptor(AnnHandle page, const Area* area) {
  AnnHandle encryptor;
  return AddBox(page, ANNOBJECT_ENCRYPT, area, (AnnRectD){35, 30, 125, 105}, &encryptor);
}

/* ---- The page's cells ---- */

typedef int (*Builder)(AnnHandle page, const Area* area);

/* One row of the table below. BuildObjects calls build, while DrawCell reads caption and onText,
   so the object and its paper are made in separate passes that share only the index. */
typedef struct Specimen {
  const wchar_t* caption;
  Builder build;
  BOOL onText; /* Drawn over lines of text, as it would be on a real page. */
} Specimen;

/* The position in this table is the cell's position on the page: entry i is built in CellArea(i),
   its success is kept in built[i], and its frame and caption are drawn in the same cell. Inserting
   an entry moves all later ones along, and the grid must keep enough rows above the stamps.
   DrawCell's buffer limits the caption's length. */
static const Specimen kSpecimens[] = {
    {L"Line", BuildLine, FALSE},
    {L"Pointer", BuildPointer, FALSE},
    {L"Rectangle", BuildRectangle, FALSE},
    {L"Ellipse", BuildEllipse, FALSE},
    {L"Polyline", BuildPolyline, FALSE},
    {L"Polygon", BuildPolygon, FALSE},
    {L"Freehand", BuildFreehand, FALSE},
    {L"Curve", BuildCurve, FALSE},
    {L"Closed curve", BuildClosedCurve, FALSE},
    {L"Hilite", BuildHilite, TRUE},
    {L"Redaction", BuildRedaction, TRUE},
    {L"Text", BuildText, FALSE},
    {L"Rich text", BuildRichText, FALSE},
    {L"Note", BuildNote, FALSE},
    {L"Ruler", BuildRuler, FALSE},
    {L"Polyruler", BuildPolyruler, FALSE},
    {L"Protractor", BuildProtractor, FALSE},
    {L"Cross-product", BuildCrossProduct, FALSE},
    {L"Point", BuildPoint, FALSE},
    {L"Text pointer", BuildTextPointer, FALSE},
    {L"Stamp", BuildStamp, FALSE},
    {L"Button", BuildButton, FALSE},
    {L"Hotspot", BuildHotspot, FALSE},
    {L"Freehand hotspot", BuildFreehandHotspot, FALSE},
    {L"Pushpin", BuildPushpin, FALSE},
    {L"Audio", BuildAudio, FALSE},
    {L"Video", BuildVideo, FALSE},
    {L"Encryptor", BuildEncryptor, TRUE},
};
/* An enumerator and not a variable, because BuildSamplePage gives an array of this length an
   initialiser, which C does not allow for a variable-length array. */
enum { kSpecimenCount = sizeof kSpecimens / sizeof kSpecimens[0] };

/* More of the rubber stamps, along the foot of the page. */
static const AnnPicture kStampRow[] = {ANN_PICTURE_DRAFT,      ANN_PICTURE_PAID,     ANN_PICTURE_URGENT,
                                       ANN_PICTURE_TOP_SECRET, ANN_PICTURE_RECEIVED, ANN_PICTURE_FAXED,
                                       ANN_PICTURE_VOID};
enum { kStampRowCount = sizeof kStampRow / sizeof kStampRow[0] };

/* Cells fill row by row from the left: index 0 is at the grid's corner, index SAMPLE_COLUMNS
   starts the second row. The gap is part of the step, so neighbouring frames never touch as long
   as SAMPLE_GAP is positive. */
static Area CellArea(int index) {
  const int column = index % SAMPLE_COLUMNS, row = index / SAMPLE_COLUMNS;
  const Area area = {SAMPLE_GRID_LEFT + column * (SAMPLE_CELL_WIDTH + SAMPLE_GAP),
                     SAMPLE_GRID_TOP + row * (SAMPLE_CELL_HEIGHT + SAMPLE_GAP)};
  return area;
}

/* Uses the grid's column step, so the stamps stand under the columns. It does not wrap: a longer
   kStampRow goes on to the right and must still fit the page's width. */
static Area StampArea(int index) {
  const Area area = {SAMPLE_GRID_LEFT + index * (SAMPLE_CELL_WIDTH + SAMPLE_GAP), SAMPLE_STAMPS_TOP};
  return area;
}

/* Stops at the first failure and, unlike BuildObjects, excuses no code: a stamp that cannot be
   made fails the whole page. */
static int BuildStampRow(AnnHandle page) {
  enum { kStampInset = 8 };
  int result = ANN_SUCCESS;
  for (int i = 0; i < kStampRowCount && result == ANN_SUCCESS; ++i) {
    const Area area = StampArea(i);
    AnnHandle stamp;
    result = AddBox(page, ANNOBJECT_STAMP, &area,
                    (AnnRectD){8, 0, SAMPLE_CELL_WIDTH - 8, SAMPLE_STAMP_HEIGHT}, &stamp);
    if (result == ANN_SUCCESS) result = K_AnnSetMetafile(stamp, NULL, kStampRow[i], 0);
  }
  return result;
}

/* A system without a media player or a rich-text control lacks those objects; the rest is still shown. */
static BOOL IsMissingFromSystem(int result) {
  /* Only these two codes are forgiven. Everything else, such as a lack of memory, ends the build. */
  return result == ANN_ERR_NO_MULTIMEDIA || result == ANN_ERR_NOT_SUPPORTED;
}

/* Fills built for DrawPaper. An object the system lacks leaves FALSE and the loop goes on; another
   error returns at once with the later entries untouched, which does no harm because the caller
   then draws nothing. */
static int BuildObjects(AnnHandle page, BOOL built[kSpecimenCount]) {
  for (int i = 0; i < kSpecimenCount; ++i) {
    const Area area = CellArea(i);
    const int result = kSpecimens[i].build(page, &area);
    if (result != ANN_SUCCESS && !IsMissingFromSystem(result)) return result;
    built[i] = result == ANN_SUCCESS;
  }
  return BuildStampRow(page);
}

/* ---- Drawing the paper ---- */

static HFONT MakeFont(const wchar_t* face, int height, int weight) {
  /* A negative height asks GDI for the height of the characters without the internal leading, so
     17 means letters of 17 pixels and not a line of 17. The caller owns the font and must delete
     it. */
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face);
}

static void WriteText(HDC dc, HFONT font, COLORREF colour, int x, int y, const wchar_t* text) {
  /* The old font is put back before returning, because DrawPaper deletes its fonts at the end and
     a font must not be deleted while a DC still has it selected. */
  const HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text, (int)wcslen(text));
  SelectObject(dc, previous);
}

/* The right and bottom edges are not painted, as usual with FillRect: from 150 to 152 gives a rule
   two pixels thick. DC_BRUSH is a stock object that takes its colour from the DC, so no brush is
   made or deleted for each call. */
static void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT rect = {left, top, right, bottom};
  SetDCBrushColor(dc, colour);
  FillRect(dc, &rect, GetStockObject(DC_BRUSH));
}

/* Grey bars of varied lengths, which read as a paragraph at a glance. */
static void DrawTextLines(HDC dc, const Area* area) {
  static const int kLengths[] = {140, 128, 144, 96, 136, 120, 70};
  enum { kLineCount = sizeof kLengths / sizeof kLengths[0], kFirst = 20, kPitch = 15, kThickness = 6 };
  for (int i = 0; i < kLineCount; ++i) {
    /* The seven bars start at 20, 35 and so on to 110 below the cell's top, and the last ends at
       116. The hilite, redaction and encryptor cells need them, as those objects act on what lies
       beneath. */
    const int top = (int)area->top + kFirst + i * kPitch;
    FillColour(dc, (int)area->left + 10, top, (int)area->left + 10 + kLengths[i], top + kThickness,
               kTextLine);
  }
}

static void DrawCell(HDC dc, HFONT font, const Area* area, const Specimen* specimen, BOOL built) {
  const int left = (int)area->left, top = (int)area->top;
  const RECT frame = {left, top, left + SAMPLE_CELL_WIDTH, top + SAMPLE_CELL_HEIGHT};
  SetDCBrushColor(dc, kCellEdge);
  FrameRect(dc, &frame, GetStockObject(DC_BRUSH));
  if (specimen->onText) DrawTextLines(dc, area);
  /* The caption takes the strip between the drawing area and the cell's bottom edge. DT_VCENTER
     below works only together with DT_SINGLELINE. */
  RECT caption = {left, top + SAMPLE_DRAWING_HEIGHT, left + SAMPLE_CELL_WIDTH, top + SAMPLE_CELL_HEIGHT};
  const HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, built ? kInk : kGreyInk);
  /* The copies are not bounded, so captions must stay short: the longest now, "Freehand hotspot",
     takes 16 characters, the suffix 14 and the terminator one, 31 of the 64. A caption may have at
     most 49 characters. */
  wchar_t text[64];
  wcscpy(text, specimen->caption);
  if (!built) wcscat(text, L" (unavailable)");
  DrawTextW(dc, text, -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previous);
}

/* All heights here are fixed page pixels and the rule ends at 152, so SAMPLE_GRID_TOP has to lie
   below that or the first row of cells would cover the heading. */
static void DrawHeading(HDC dc, HFONT title, HFONT body) {
  WriteText(dc, title, kInk, SAMPLE_GRID_LEFT, 36, L"Annotation sample page");
  WriteText(dc, body, kGreyInk, SAMPLE_GRID_LEFT, 94,
            L"Each cell holds one kind of annotation object, drawn by the library over this picture.");
  WriteText(dc, body, kGreyInk, SAMPLE_GRID_LEFT, 118,
            L"The page itself is a container. The automation, which lets a user edit them, draws nothing.");
  FillColour(dc, SAMPLE_GRID_LEFT, 150, SAMPLE_PAGE_WIDTH - SAMPLE_GRID_LEFT, 152, kCellEdge);
}

static void DrawPaper(HDC dc, const BOOL built[kSpecimenCount]) {
  const HFONT title = MakeFont(L"Times New Roman", 44, FW_BOLD);
  const HFONT body = MakeFont(L"Arial", 17, FW_NORMAL);
  const HFONT caption = MakeFont(L"Arial", 15, FW_SEMIBOLD);
  /* Without this, GDI would fill a box in the background colour, white by default, behind each
     piece of text on the tinted paper. The fill that follows must come before all other drawing,
     as it covers the whole page. */
  SetBkMode(dc, TRANSPARENT);
  FillColour(dc, 0, 0, SAMPLE_PAGE_WIDTH, SAMPLE_PAGE_HEIGHT, kPaper);
  DrawHeading(dc, title, body);
  for (int i = 0; i < kSpecimenCount; ++i) {
    const Area area = CellArea(i);
    DrawCell(dc, caption, &area, &kSpecimens[i], built[i]);
  }
  WriteText(dc, caption, kInk, SAMPLE_GRID_LEFT, SAMPLE_STAMPS_TOP - 26, L"Rubber stamps");
  DeleteObject(caption);
  DeleteObject(body);
  DeleteObject(title);
}

/* The paper is drawn with GDI into a DIB section, then handed to the library as its own bitmap. */
static int PaintPage(const BOOL built[kSpecimenCount], AnnBitmapRecord* image) {
  /* The negative height makes the DIB top-down, so its first row is the top of the page, as
     ANN_VIEW_TOP_LEFT says of the library's bitmap. A 24-bit BI_RGB DIB stores blue, green, red,
     which matches ANN_ORDER_BGR; with these in step the rows can be copied unchanged. */
  BITMAPINFO format = {{sizeof format.bmiHeader, SAMPLE_PAGE_WIDTH, -SAMPLE_PAGE_HEIGHT, 1, 24, BI_RGB}};
  void* bits = NULL;
  const HBITMAP dib = CreateDIBSection(NULL, &format, DIB_RGB_COLORS, &bits, NULL, 0);
  const HDC dc = CreateCompatibleDC(NULL);
  int result = dib && dc ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
  if (result == ANN_SUCCESS) {
    const HGDIOBJ previous = SelectObject(dc, dib);
    DrawPaper(dc, built);
    /* GDI may hold drawing calls back in a batch. They have to be finished before the program
       reads the pixels through bits itself. */
    GdiFlush();
    SelectObject(dc, previous);
    result = K_BitmapCreate(image, sizeof *image, SAMPLE_PAGE_WIDTH, SAMPLE_PAGE_HEIGHT, 24, ANN_ORDER_BGR,
                            ANN_VIEW_TOP_LEFT, NULL);
  }
  /* Rows of DIBs and of the library's bitmaps are both padded to four bytes. */
  if (result == ANN_SUCCESS) {
    /* One call copies all rows, which needs equal row lengths on both sides: a width of 10 pixels,
       for example, takes 30 bytes, padded to 32. The memory behind bits belongs to the DIB, so
       this has to come before DeleteObject. */
    result =
        K_BitmapPutRows(image, 0, SAMPLE_PAGE_HEIGHT, bits, (size_t)image->BytesPerLine * SAMPLE_PAGE_HEIGHT);
    /* After a failure the caller gets no bitmap to free; BuildSamplePage relies on this and only
       destroys the container. */
    if (result != ANN_SUCCESS) K_BitmapFree(image);
  }
  /* Reached on success and failure alike, and each handle is tested because either may not have
     been made. The DIB is no longer selected into the DC by now, so it can be deleted. */
  if (dc) DeleteDC(dc);
  if (dib) DeleteObject(dib);
  return result;
}

/* The sample's key; a real host asks its user for one. */
static const uint32_t kSampleKey = 0x5EED;

/* An encryptor scrambles the picture under it, and is then a decryptor that can put it back. The library
 * keeps the host's bitmap record without copying it, so the record is taken back as soon as the work is done.
 */
static int ZKANN_CALL Scramble(AnnHandle object, void* image) {
  uint32_t type = ANNOBJECT_CONTAINER;
  int result = K_AnnGetType(object, &type);
  /* Called for each child of the page. Other kinds of object answer ANN_SUCCESS here and are left
     alone; a failed type query answers its own code. */
  if (result != ANN_SUCCESS || type != ANNOBJECT_ENCRYPT) return result;
  AnnEncryptOptions options = {sizeof options, ANN_ENCRYPT_BITMAP | ANN_ENCRYPT_KEY};
  options.Key = kSampleKey;
  options.Bitmap = image;
  result = K_AnnSetEncryptOptions(object, &options, 0);
  if (result == ANN_SUCCESS) result = K_AnnEncryptApply(object, ANN_ENCRYPT_APPLY_ENCRYPT, 0);
  /* Runs even when a step above failed, so that the object does not keep a pointer to the host's
     record. The flags now name only the bitmap, and this call's answer is dropped so that result
     still tells how the scrambling went. */
  options.Flags = ANN_ENCRYPT_BITMAP;
  options.Bitmap = NULL;
  K_AnnSetEncryptOptions(object, &options, 0);
  return result;
}

static int ScrambleUnderEncryptors(AnnHandle page, AnnBitmapRecord* image) {
  /* The image travels as the enumeration's user value and reaches Scramble as its second
     parameter. It must already hold the painted page. */
  return K_AnnEnumerate(page, Scramble, image, ANN_FLAG_CHILDREN, NULL);
}

/* The order matters: the objects come first, because the captions tell which of them could be
   made; then the paper is painted; the scrambling is last, since it changes finished pixels. On
   success the caller owns both the bitmap and the container. On failure it owns neither: the
   bitmap is freed, the container destroyed and *page left unwritten. */
int BuildSamplePage(AnnBitmapRecord* image, AnnHandle* page) {
  const AnnRectD whole = {0, 0, SAMPLE_PAGE_WIDTH, SAMPLE_PAGE_HEIGHT};
  AnnHandle container = NULL;
  BOOL built[kSpecimenCount] = {FALSE};
  int result = K_AnnCreateContainer(NULL, &whole, TRUE, &container);
  if (result == ANN_SUCCESS) result = BuildObjects(container, built);
  if (result == ANN_SUCCESS) result = PaintPage(built, image);
  if (result == ANN_SUCCESS) {
    result = ScrambleUnderEncryptors(container, image);
    /* PaintPage has succeeded at this point, so the bitmap exists and is freed here. If PaintPage
       itself fails, it has already cleaned up and this block is skipped, so the bitmap is not
       freed twice. */
    if (result != ANN_SUCCESS) K_BitmapFree(image);
  }
  if (result != ANN_SUCCESS) {
    /* The container is still NULL if creating it was the step that failed, hence the test. */
    if (container) K_AnnDestroy(container, ANN_FLAG_NO_NOTIFY);
    return result;
  }
  *page = container;
  return ANN_SUCCESS;
}
