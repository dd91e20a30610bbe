// list_double_click.h: the number lists of the connection dialogs answer a double click anywhere in
// the list, below the last row too, with their own command instead of the list's.
#pragma once

#include <functional>

class QListWidget;

// Every double click in the list's viewport runs onDoubleClick and goes no further.
void OnListDoubleClick(QListWidget& list, std::function<void()> onDoubleClick);
