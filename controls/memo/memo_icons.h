// memo_icons.h: the memo control's icons, drawn by the module itself (sender faces in the slot
// colours, note and wait marks, the ticker's blinking letter, the buttons' pictures), by their
// resource numbers. Made once and kept.
#pragma once

#include <QIcon>

QIcon MemoIcon(int resource);
