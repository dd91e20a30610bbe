// stock_header_edit.h: CStockHeaderEdit, the read-only rich text above every stock view's lists
// (dark: white on grey) and the disclosure view's light text pane (black on pale yellow), with the
// line operations all views share: a line's character range (its line break included), colouring a
// line, reading a line back for printing and saving, and clearing. Each view writes its header's
// template through ReplaceText. Texts are CP949.
#pragma once

#include <QColor>
#include <QTextEdit>
#include <string>
#include <vector>

class CStockCtrl;

class CStockHeaderEdit : public QTextEdit {
public:
    // Lines are read as into a 256-byte buffer: longer ones are cut.
    static constexpr int kLineBuffer = 256;

    CStockHeaderEdit(CStockCtrl* owner, QWidget* parent, bool dark = true);

    // Replaces the whole text (CR LF, CR or LF separate lines) and puts the caret at 0.
    void ReplaceText(const std::string& text);
    // Line n covers [start, end); for n = 0 start is left as the caller set it.
    void GetLineRange(int n, int& start, int& end) const;
    void SetLineColor(int n, const QColor& colour);
    // Line n without its line break and without its first character (a blank in every header).
    std::string GetLineText(int n) const;
    void Clear();
    // The current screen's header filled with texts (at most 21 are used).
    void SetHeader(const std::vector<std::string>& texts);
    // Line n with its line break becomes text: a text without a break joins the next line.
    void ReplaceLine(int n, const std::string& text);
    CStockCtrl* Owner() const { return m_pOwner; }

private:
    // The characters of line n as the get-line operation copies them, line break included.
    int LineLength(int n) const;

    CStockCtrl* m_pOwner;
};
