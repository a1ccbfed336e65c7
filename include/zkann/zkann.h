/* zkann: annotations for raster images. This header includes all the others; begin with objects.h. */
#ifndef ZKANN_ZKANN_H
#define ZKANN_ZKANN_H

#include "ansi.h"
#include "automation_settings.h"
#include "base.h"
#include "coordinates.h"
#include "define.h"
#include "draw.h"
#include "encrypt.h"
#include "events.h"
#include "files.h"
#include "handles.h"
#include "hit_test.h"
#include "imaging.h"
#include "library.h"
#include "measure.h"
#include "objects.h"
#include "pictures.h"
#include "properties.h"
#include "rich_text.h"
#include "shape.h"
#include "text.h"
#include "text_edit.h"
#include "text_ids.h"
#include "toolbar.h"
#include "transform.h"
#include "types.h"
#include "undo.h"

#endif
