// The export that opens the in-place text editor.
#include "zkann/text_edit.h"

#include "api/boundary.h"
#include "automation/editors/text_editor.h"

using namespace zkann;

int ZKANN_CALL K_AnnTextEdit(AnnHandle handle) { return WithObject(handle, AnnTextEdit); }
