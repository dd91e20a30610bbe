// memo_icons.h: the memo control's pictures by their resource numbers, which the resource generator
// draws into res/MEMO beside the module (icon-<id>.png: sender faces, notifier marks, the buttons'
// pictures; cursor-<id>.png: the splitter's cursor with its hot spot). A missing picture loads empty
// and is not drawn; a missing cursor is the platform's of the fallback shape.
#pragma once

#include <QCursor>
#include <QIcon>
#include <string>

// Where the pictures are looked for instead of res/MEMO beside the module (tests).
void SetMemoResourceFolder(const std::string& folder);

QIcon MemoIcon(int resource);
QCursor MemoCursor(int resource, Qt::CursorShape fallback);
