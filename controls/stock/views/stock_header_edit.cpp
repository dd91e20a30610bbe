// stock_header_edit.cpp: the header edits' creation and line operations.
#include "controls/stock/views/stock_header_edit.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "platform/text/cp949.h"

#include <QTextBlock>
#include <algorithm>

// Builds a read-only text pane and gives it line-based operations. Incoming CP949 text is turned
// into Unicode with single line feeds, so each line is one text block. GetLineRange adds up the
// line lengths into document positions, and colouring and replacing a line both work on that
// range. The edits go through a QTextCursor on the document, which the widget's read-only state
// does not stop.
CStockHeaderEdit::CStockHeaderEdit(CStockCtrl* owner, QWidget* parent, bool dark)
    : QTextEdit(parent), m_pOwner(owner) {
    setFont(CStockUtil::MakeFont(StockFace(), 10));
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, dark ? QColor(110, 110, 110) : QColor(255, 255, 245));
    colours.setColor(QPalette::Text, dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    setPalette(colours);
    setTextColor(dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    setReadOnly(true);
    if (!dark) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void CStockHeaderEdit::ReplaceText(const std::string& text) {
    QString lines = platform::FromCp949(text);
    // The pair is replaced first; turning lone CRs first would make two breaks out of each CR LF.
    lines.replace("\r\n", "\n").replace('\r', '\n');
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines);
    cursor.setPosition(0);
    setTextCursor(cursor);
}

int CStockHeaderEdit::LineLength(int n) const {
    const QTextBlock block = document()->findBlockByNumber(n);
    if (!block.isValid()) {
        return 0;
    }
    // A block's length counts its separator even for the last line, which has no break of its own:
    // "ab\ncd" gives 3 and 2.
    const int withBreak = block.length() - (block.next().isValid() ? 0 : 1);
    return std::min(withBreak, kLineBuffer - 1);
}

// With line lengths 3 and 2, n = 1 gives start 3 and end 5. A line past the end adds 0, so start
// and end meet at the end of the text.
void CStockHeaderEdit::GetLineRange(int n, int& start, int& end) const {
    end = LineLength(0);
    for (int i = 1; i <= n; ++i) {
        start = end;
        end += LineLength(i);
    }
}

void CStockHeaderEdit::SetLineColor(int n, const QColor& colour) {
    int start = 0;
    int end = 0;
    GetLineRange(n, start, end);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    // characterCount() includes the final separator, so the last position a cursor can take is one
    // less.
    cursor.setPosition(std::min(end, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
    cursor.setPosition(0);
    setTextCursor(cursor);
}

std::string CStockHeaderEdit::GetLineText(int n) const {
    const QTextBlock block = document()->findBlockByNumber(n);
    if (!block.isValid()) {
        return {};
    }
    std::string line = platform::TruncateDbcs(platform::ToCp949(block.text()), kLineBuffer - 1);
    // An empty line is returned as it is, since substr(1) on it would throw. One byte is dropped,
    // so the first character must be a single-byte one.
    return line.empty() ? line : line.substr(1);
}

void CStockHeaderEdit::Clear() {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void CStockHeaderEdit::SetHeader(const std::vector<std::string>& texts) {
    ReplaceText(FormatQuoteHeader(m_pOwner != nullptr ? m_pOwner->ScreenNumber() : 0, texts));
}

void CStockHeaderEdit::ReplaceLine(int n, const std::string& text) {
    int start = 0;
    int end = 0;
    GetLineRange(n, start, end);
    const int last = document()->characterCount() - 1;
    QString replacement = platform::FromCp949(text);
    replacement.replace("\r\n", "\n").replace('\r', '\n');
    QTextCursor cursor(document());
    cursor.setPosition(std::min(start, last));
    cursor.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
    cursor.setPosition(0);
    setTextCursor(cursor);
}
