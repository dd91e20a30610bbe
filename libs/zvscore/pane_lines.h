// pane_lines.h: CPaneLines, the lines of a text pane with their measured widths: each line keeps its
// CP949 text, its tabbed width and, once asked, the width before every byte offset, so that placing
// the caret or finding the offset under a click in a long line is a lookup. The widest line is kept
// as lines change, so that editing one line of many does not measure them all again.
#pragma once

#include <QFont>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPaneLines {
public:
    // The measuring font, the tab stops in pixels, and the password look (every byte one '*').
    void SetFont(const QFont& font);
    void SetTabStops(std::vector<int> stops);
    void SetPassword(bool on);
    bool HasFont() const { return m_Font.has_value(); }
    // The measuring font (HasFont first).
    const QFont& Font() const { return *m_Font; }
    int PasswordCharWidth() const { return m_nStarWidth; }

    int Count() const { return static_cast<int>(m_Lines.size()); }
    bool Empty() const { return m_Lines.empty(); }
    const std::string& Text(int i) const { return m_Lines[static_cast<std::size_t>(i)].text; }
    int Length(int i) const { return static_cast<int>(Text(i).size()); }
    int Width(int i) const { return m_Lines[static_cast<std::size_t>(i)].width; }
    int Widest() const { return m_Widths.empty() ? 0 : m_Widths.rbegin()->first; }

    void Assign(std::vector<std::string> lines);
    void Clear();
    void Insert(int at, std::string text);
    void InsertMany(int at, std::vector<std::string> texts);
    void Erase(int at);
    void EraseRange(int first, int last); // first .. last inclusive
    void Set(int i, std::string text);
    void RemeasureAll();

    // The width of the line's first offset bytes (an offset on a trail byte counts the character
    // before it only).
    int XOfOffset(int line, int offset) const;
    // The largest character boundary whose width is at most px (0 when none fits).
    int OffsetAtOrBefore(int line, int px) const;
    // The offset nearest to px: the character boundary reached by px, or the one before it when px
    // lies left of the middle between the two.
    int OffsetOfX(int line, int px) const;
    int MeasureText(std::string_view text) const;
    // How many bytes of text, whole characters only, fit after `before` within limit pixels.
    int FitBytes(std::string_view before, std::string_view text, int limit) const;
    // The x of each tab-separated run of the line, for drawing: (byte offset, x) pairs.
    std::vector<std::pair<int, int>> Runs(int line) const;

private:
    struct Line {
        std::string text;
        int width = 0;
        mutable std::vector<int> prefix; // width before each offset; empty until asked
    };
    int CharWidth(const char* p, int n) const;
    int NextTabStop(int x) const;
    // The x after the character at text[i] (n bytes) drawn from x.
    int Advance(std::string_view text, std::size_t i, int& n, int x) const;
    void Measure(Line& line);
    const std::vector<int>& Prefix(int i) const;
    void Count(int width, int delta);

    std::vector<Line> m_Lines;
    std::map<int, int> m_Widths; // width -> how many lines have it
    std::optional<QFont> m_Font;
    std::vector<int> m_TabStops;
    bool m_bPassword = false;
    int m_nStarWidth = 0;
    int m_nAverage = 0;
    mutable std::unordered_map<unsigned, int> m_Advances;
};
