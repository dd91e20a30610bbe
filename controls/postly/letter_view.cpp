// letter_view.cpp: the viewer's lines.
#include "controls/postly/letter_view.h"

#include "controls/postly/postly_texts.h"
#include "platform/text/cp949.h"

#include <QTextCursor>
#include <QTextEdit>

namespace postly {

void AddViewerLines(QTextEdit& viewer, const std::vector<std::string>& lines, const QFont& viewerFont) {
    if (lines.empty()) {
        return;
    }
    QTextCharFormat first;
    first.setFontFamilies({platform::FromCp949(kGulimChe)});
    // pointSizeF is -1 for a font sized in pixels; 9 points then stand in, giving 11. A 10 point
    // font gives 12.
    first.setFontPointSize((viewerFont.pointSizeF() > 0 ? viewerFont.pointSizeF() : 9.0) + 2.0);
    const QTextCharFormat plain;
    QTextCursor cursor(viewer.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (std::string_view line : lines) {
        const bool ends = !line.empty() && line.back() == '\n';
        if (ends) {
            // The size test keeps a lone "\n" from reading before its start.
            line.remove_suffix(line.size() > 1 && line[line.size() - 2] == '\r' ? 2 : 1);
        }
        const QString shown = platform::FromCp949(line);
        if (!shown.isEmpty()) {
            // The first character is cut after decoding, so a two-byte Hangul syllable stays
            // whole.
            cursor.insertText(shown.left(1), first);
            cursor.insertText(shown.mid(1), plain);
        }
        // A part without a line feed leaves its paragraph open, and the next text added continues
        // on the same line.
        if (ends) {
            cursor.insertBlock();
        }
    }
    cursor.endEditBlock();
}

QString ViewerString(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; any other is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        plain += text[i];
    }
    return platform::FromCp949(plain);
}

} // namespace postly
