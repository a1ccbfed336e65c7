/* Where the sample page puts things, in its own pixels; a check of the rendered page reads them too. */
#ifndef VIEWER_SAMPLE_PAGE_H
#define VIEWER_SAMPLE_PAGE_H

#define SAMPLE_PAGE_WIDTH 1280
#define SAMPLE_PAGE_HEIGHT 1040
#define SAMPLE_COLUMNS 7
#define SAMPLE_CELL_WIDTH 160
#define SAMPLE_DRAWING_HEIGHT 132 /* Of a cell, above its caption. */
#define SAMPLE_CELL_HEIGHT 164
#define SAMPLE_GAP 12
#define SAMPLE_GRID_LEFT 44
#define SAMPLE_GRID_TOP 170
#define SAMPLE_STAMPS_TOP 918
#define SAMPLE_STAMP_HEIGHT 64

/* The redaction's box within its cell, the eleventh (row 1, column 3). */
#define SAMPLE_REDACTION_CELL 10
#define SAMPLE_REDACTION_LEFT 20
#define SAMPLE_REDACTION_TOP 50
#define SAMPLE_REDACTION_RIGHT 140
#define SAMPLE_REDACTION_BOTTOM 86

#endif
