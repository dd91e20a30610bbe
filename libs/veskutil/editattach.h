// editattach.h: how the library's edit classes attach to an edit item a dialog already has. The item
// is found by its control id, which dialogs keep as the object name; the new edit takes its place
// (parent, id, geometry, font, text, read-only state, visibility, layout slot and tab order) and the
// item is hidden and unnamed, so that every later look-up by id finds the new edit.
#pragma once

#include "platform/core/wintypes.h"

class QLineEdit;
class QWidget;

// The edit item `id` among parent's descendants, or null.
QLineEdit* FindEditItem(QWidget* parent, UINT id);

// FALSE when item is null, is self, or has no parent.
bool TakeOverEdit(QLineEdit& self, QLineEdit* item);
