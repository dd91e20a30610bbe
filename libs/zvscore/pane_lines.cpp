// pane_lines.cpp: measuring pane lines character by character with tab stops, and keeping the widest.
#include "zvscore/pane_lines.h"

#include "zvscore/dbcs_text.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>

#include <algorithm>

// Measures lines of text in pixels and keeps the results up to date while lines are edited. Each
// edit measures the line it touches and adjusts a tally of widths, whose last key is the widest
// line. Questions that relate an x to a byte offset go through Prefix, which builds a table for a
// line when first asked. Font, tab stops and password mode feed every measurement, but setting
// them leaves the stored widths as they were, so RemeasureAll has to run afterwards.
void CPaneLines::SetFont(const QFont& font) {
    m_Font = font;
    m_Advances.clear();
    const QFontMetrics metrics(font);
    m_nStarWidth = metrics.horizontalAdvance(QLatin1Char('*'));
    m_nAverage = metrics.averageCharWidth();
}

void CPaneLines::SetTabStops(std::vector<int> stops) {
    m_TabStops = std::move(stops);
}

void CPaneLines::SetPassword(bool on) {
    m_bPassword = on;
}

// Only the sign of delta matters: a call adds or removes one line. A width that drops to zero
// lines is erased, because Widest reads the last key without looking at its tally.
void CPaneLines::Count(int width, int delta) {
    auto it = m_Widths.find(width);
    if (delta > 0) {
        ++m_Widths[width];
    } else if (it != m_Widths.end() && --it->second == 0) {
        m_Widths.erase(it);
    }
}

int CPaneLines::CharWidth(const char* p, int n) const {
    if (!m_Font) {
        return 0;
    }
    // A two-byte character counts as two stars here, so the width follows bytes, not characters.
    if (m_bPassword) {
        return m_nStarWidth * n;
    }
    // The unsigned casts stop bytes above 0x7F from sign-extending into the key. Bytes B0 A1 give
    // 0xB0A1 while 'A' gives 0x41, so one-byte and two-byte characters share the cache without
    // clashing.
    const unsigned key = n == 2 ? (static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1])
                                : static_cast<unsigned char>(p[0]);
    if (const auto it = m_Advances.find(key); it != m_Advances.end()) {
        return it->second;
    }
    const int width = QFontMetrics(*m_Font).horizontalAdvance(platform::FromCp949(std::string_view(p, n)));
    m_Advances.emplace(key, width);
    return width;
}

// Takes the first stop strictly right of x, so the stops must be in ascending order, and a tab
// that starts exactly on a stop goes on to the next one.
int CPaneLines::NextTabStop(int x) const {
    for (int stop : m_TabStops) {
        if (stop > x) {
            return stop;
        }
    }
    // Past the stops given: on at the last stop's spacing (every eight average characters without).
    const int spacing = m_TabStops.empty() ? 8 * m_nAverage : m_TabStops.back();
    // Without stops or a font the average width is 0; the tab then adds nothing and the division
    // below is avoided.
    if (spacing <= 0) {
        return x;
    }
    // A single stop acts as a plain interval from 0: stop 40 and x 100 give 120. With several,
    // counting starts at the last: stops 30 and 50 and x 60 give 50 + 50 = 100.
    const int last = m_TabStops.size() > 1 ? m_TabStops.back() : 0;
    return last + ((x - last) / spacing + 1) * spacing;
}

int CPaneLines::Advance(std::string_view text, std::size_t i, int& n, int x) const {
    if (text[i] == '\t' && !m_bPassword) {
        n = 1;
        return NextTabStop(x);
    }
    // A lead byte at the very end of the text counts as one byte, so the character never reaches
    // past the end.
    n = platform::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return x + CharWidth(text.data() + i, n);
}

int CPaneLines::MeasureText(std::string_view text) const {
    int x = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        int n = 1;
        x = Advance(text, i, n, x);
        i += static_cast<std::size_t>(n);
    }
    return x;
}

// Returns a count of bytes of text alone. If before is 20 wide, the next stop is 50 and text is a
// tab and a 10-pixel letter, a limit of 55 takes the tab (x 50) but not the letter (x 60), giving
// 1.
int CPaneLines::FitBytes(std::string_view before, std::string_view text, int limit) const {
    // Measured on the joined text, so that tabs keep their columns.
    std::string joined(before);
    joined.append(text);
    const std::string_view all(joined);
    int x = MeasureText(before);
    std::size_t i = before.size();
    while (i < all.size()) {
        int n = 1;
        const int next = Advance(all, i, n, x);
        if (next > limit) {
            break;
        }
        x = next;
        i += static_cast<std::size_t>(n);
    }
    return static_cast<int>(std::min(i, all.size()) - before.size());
}

void CPaneLines::Measure(Line& line) {
    // Prefix rebuilds its table only when the size is wrong, so new text of the same length would
    // otherwise keep the old positions.
    line.prefix.clear();
    line.width = MeasureText(line.text);
}

// The table has one entry more than the text has bytes, the last being the full width; a cleared
// table therefore never passes for a finished one. The steps must match those in Advance, or the
// last entry would differ from the stored width.
const std::vector<int>& CPaneLines::Prefix(int i) const {
    const Line& line = m_Lines[static_cast<std::size_t>(i)];
    if (line.prefix.size() != line.text.size() + 1) {
        std::vector<int>& prefix = line.prefix;
        prefix.assign(line.text.size() + 1, 0);
        int x = 0;
        std::size_t k = 0;
        const std::string& t = line.text;
        while (k < t.size()) {
            prefix[k] = x;
            if (t[k] == '\t' && !m_bPassword) {
                x = NextTabStop(x);
                ++k;
                continue;
            }
            const int n = platform::IsLeadByte(static_cast<unsigned char>(t[k])) && k + 1 < t.size() ? 2 : 1;
            x += CharWidth(t.data() + k, n);
            if (n == 2) {
                // A trail byte gets the x of its lead byte. That keeps the table from decreasing,
                // which the binary searches in OffsetAtOrBefore and OffsetOfX depend on.
                prefix[k + 1] = prefix[k];
            }
            k += static_cast<std::size_t>(n);
        }
        prefix[t.size()] = x;
    }
    return line.prefix;
}

void CPaneLines::Assign(std::vector<std::string> lines) {
    Clear();
    m_Lines.reserve(lines.size());
    for (std::string& text : lines) {
        Line line;
        line.text = std::move(text);
        Measure(line);
        Count(line.width, 1);
        m_Lines.push_back(std::move(line));
    }
}

void CPaneLines::Clear() {
    m_Lines.clear();
    m_Widths.clear();
}

void CPaneLines::Insert(int at, std::string text) {
    Line line;
    line.text = std::move(text);
    Measure(line);
    Count(line.width, 1);
    at = std::clamp(at, 0, Count());
    m_Lines.insert(m_Lines.begin() + at, std::move(line));
}

void CPaneLines::InsertMany(int at, std::vector<std::string> texts) {
    std::vector<Line> added(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        added[k].text = std::move(texts[k]);
        Measure(added[k]);
        Count(added[k].width, 1);
    }
    at = std::clamp(at, 0, Count());
    // A single insert shifts the lines behind the position once, instead of once for each new
    // line.
    m_Lines.insert(m_Lines.begin() + at, std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
}

void CPaneLines::Erase(int at) {
    EraseRange(at, at);
}

void CPaneLines::EraseRange(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    if (first > last) {
        return;
    }
    // The widths leave the tally first, as they can no longer be read once the lines are gone.
    for (int i = first; i <= last; ++i) {
        Count(Width(i), -1);
    }
    m_Lines.erase(m_Lines.begin() + first, m_Lines.begin() + last + 1);
}

void CPaneLines::Set(int i, std::string text) {
    Line& line = m_Lines[static_cast<std::size_t>(i)];
    // The old width has to be taken out before Measure overwrites it. The index is not checked
    // here.
    Count(line.width, -1);
    line.text = std::move(text);
    Measure(line);
    Count(line.width, 1);
}

void CPaneLines::RemeasureAll() {
    m_Widths.clear();
    m_Advances.clear();
    for (Line& line : m_Lines) {
        Measure(line);
        Count(line.width, 1);
    }
}

int CPaneLines::XOfOffset(int line, int offset) const {
    if (line < 0 || line >= Count()) {
        return 0;
    }
    const std::vector<int>& prefix = Prefix(line);
    return prefix[static_cast<std::size_t>(std::clamp(offset, 0, Length(line)))];
}

int CPaneLines::OffsetAtOrBefore(int line, int px) const {
    if (line < 0 || line >= Count()) {
        return 0;
    }
    const std::vector<int>& prefix = Prefix(line);
    // The first offset whose width passes px, then back to a character boundary.
    auto it = std::upper_bound(prefix.begin(), prefix.end(), px);
    // With a 14-pixel two-byte character the table is 0, 0, 14; px 5 finds index 2, steps back to
    // 1, and the trail byte check moves it to 0. A negative px gives -1, raised to 0 below.
    int k = static_cast<int>(it - prefix.begin()) - 1;
    k = std::max(k, 0);
    const std::string& t = Text(line);
    if (k > 0 && k < static_cast<int>(t.size()) && IsDBCSTrailByte(t.data(), t.data() + k) != 0) {
        --k;
    }
    return k;
}

int CPaneLines::OffsetOfX(int line, int px) const {
    if (line < 0 || line >= Count()) {
        return 0;
    }
    const std::vector<int>& prefix = Prefix(line);
    // The first character boundary whose width reaches px (equal widths put a lead byte first).
    const int k = static_cast<int>(std::lower_bound(prefix.begin(), prefix.end(), px) - prefix.begin());
    const int end = Length(line);
    if (k >= end) {
        return end;
    }
    if (k == 0) {
        return 0;
    }
    const int prev = PrevCharOffset(Text(line), k);
    // With widths 0, 10, 20, 30 and px 14, k is 2 and prev is 1; the middle is 15, so the result
    // is 1, while px 15 gives 2.
    const int middle = (prefix[static_cast<std::size_t>(k)] + prefix[static_cast<std::size_t>(prev)]) / 2;
    return px < middle ? prev : k;
}

std::vector<std::pair<int, int>> CPaneLines::Runs(int line) const {
    std::vector<std::pair<int, int>> runs;
    const std::string& t = Text(line);
    const std::vector<int>& prefix = Prefix(line);
    int start = 0;
    // The loop runs one step past the last byte to close the final run, so an empty line still
    // yields one run at 0. Looking at single bytes is enough, since a CP949 trail byte is never a
    // tab.
    for (int k = 0; k <= static_cast<int>(t.size()); ++k) {
        if (k == static_cast<int>(t.size()) || (t[static_cast<std::size_t>(k)] == '\t' && !m_bPassword)) {
            runs.emplace_back(start, prefix[static_cast<std::size_t>(start)]);
            start = k + 1;
        }
    }
    return runs;
}
