// letter_view.h: how the text viewer shows a letter's lines: each line added at the end with its
// first character in the fixed face two points larger, or a whole text set at once. Texts are
// CP949 bytes.
#pragma once

#include <QFont>
#include <string>
#include <string_view>
#include <vector>

class QTextEdit;

namespace postly {

// Adds lines (each ended by "\r\n" or "\n", or a last part without one) at the viewer's end, as
// one edit so the document is laid out once.
void AddViewerLines(QTextEdit& viewer, const std::vector<std::string>& lines, const QFont& viewerFont);

// A text as the viewer's document holds it: line feeds alone.
QString ViewerString(std::string_view text);

} // namespace postly
