// chat_widgets.h: what the chat control's windows share: the teal title bar painting, the list
// windows' font and set-up, and CP949 cells of list rows (each row keeps its bytes beside the text
// it shows, so what a list hands on is exactly what the host sent).
#pragma once

#include <QFont>
#include <QString>
#include <QTreeWidget>
#include <string>
#include <vector>

class QPainter;
class QWidget;

namespace chat_widgets {

// The item data role that holds a cell's CP949 bytes.
constexpr int kBytesRole = Qt::UserRole + 1;

// Teal background, picture 1002 at the top-left, the text in white 10-point "굴림체" moved right
// by 25 and down by dy pixels.
void PaintTitleBar(QWidget& widget, const std::string& text, int dy);
QFont TitleFont();
// The 9-point "굴림체" of the lists.
QFont ListFont();

// A report list: the given columns (CP949 titles), single or multiple selection, whole-row
// highlight, no tree decoration.
void SetUpList(QTreeWidget& list, const std::vector<std::string>& columns, bool header, bool multiple);
void SetCell(QTreeWidgetItem& item, int column, const std::string& bytes);
std::string Cell(const QTreeWidgetItem& item, int column);

} // namespace chat_widgets
