// memo_icons.h: the memo control's icons, drawn by the module itself (sender faces in the slot
// colours, note and wait marks, the ticker's blinking letter, the buttons' pictures), by their
// resource numbers.
#pragma once

#include <QIcon>

QIcon MemoIcon(int resource);
