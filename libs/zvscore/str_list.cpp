// str_list.cpp: text lines, their growth and their measured widths.
#include "zvscore/str_list.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <new>

// Holds text lines as list nodes, each with a zero-terminated byte block, a length and a pixel
// width stored in advance. Adding or inserting goes through CreateLine, which copies the text and
// measures it with GetTextWidth. The stored values do not follow later changes: after a line's
// text, the font or the tab stops change, RecalcLine or RecalcAllLines must run before GetMaxWidth
// is right again.
CStrList::~CStrList() {
    Reset();
}

void CStrList::DeleteContent(void* data) {
    delete static_cast<tagSTRLINE*>(data);
}

tagSTRLINE* CStrList::CreateLine(const char* text, int len) const {
    auto* line = new (std::nothrow) tagSTRLINE;
    if (line == nullptr) {
        return nullptr;
    }
    len = std::max(len, 0);
    // The extra byte keeps a terminator behind the text. If the text ends early the rest stays
    // zero: "abc" with len 10 gives an 11-byte block and length 10, but the width of three
    // characters.
    line->block.assign(static_cast<std::size_t>(len) + 1, '\0');
    if (text != nullptr) {
        const std::size_t available = strnlen(text, static_cast<std::size_t>(len));
        std::memcpy(line->block.data(), text, available);
    }
    line->length = len;
    line->width = GetTextWidth(line->text(), static_cast<int>(std::strlen(line->text())));
    return line;
}

int CStrList::GetTextWidth(const char* text, int n) const {
    // Without a font each width is 0, so lines made earlier need a recalculation once a font is
    // set.
    if (!m_Font || text == nullptr || n <= 0) {
        return 0;
    }
    // Tabs advance to the next stop: the stops given, then on at the last stop's spacing (every
    // eight average characters without stops).
    const QFontMetrics metrics(*m_Font);
    const int spacing = m_TabStops.empty() ? 8 * metrics.averageCharWidth()
                                           : (m_TabStops.size() == 1 ? m_TabStops[0] : m_TabStops.back());
    // The comparison is strict, so a tab standing exactly on a stop moves to the next one. With
    // stops 40 and 100, x 30 goes to 40 and x 120 to 100 + (20 / 100 + 1) * 100 = 200. With the
    // single stop 50, counting starts at 0 and x 120 goes to 150.
    auto nextStop = [&](int x) {
        for (int stop : m_TabStops) {
            if (stop > x) {
                return stop;
            }
        }
        const int last = (m_TabStops.size() > 1) ? m_TabStops.back() : 0;
        // Guards the division below; the tab then adds no width.
        if (spacing <= 0) {
            return x;
        }
        return last + ((x - last) / spacing + 1) * spacing;
    };
    const std::string_view bytes(text, strnlen(text, static_cast<std::size_t>(n)));
    int x = 0;
    std::size_t start = 0;
    // Equality is allowed so that text ending in a tab gets one last, empty run, which adds 0 and
    // leaves the loop.
    while (start <= bytes.size()) {
        const std::size_t tab = bytes.find('\t', start);
        const std::string_view run =
            bytes.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        x += metrics.horizontalAdvance(platform::FromCp949(run));
        if (tab == std::string_view::npos) {
            break;
        }
        x = nextStop(x);
        start = tab + 1;
    }
    return x;
}

int CStrList::AddString(const char* text, int len) {
    // Null text counts as success and adds no line, whereas an empty string adds an empty one.
    if (text == nullptr) {
        return 1;
    }
    tagSTRLINE* line = CreateLine(text, len < 0 ? static_cast<int>(std::strlen(text)) : len);
    if (line == nullptr || AddNode(line) != 1) {
        // A line that did not get into the list has no other owner; deleting null is harmless.
        delete line;
        return -4;
    }
    return 1;
}

int CStrList::InsertString(tagLINKNODE* at, const char* text, int len) {
    if (text == nullptr) {
        return 1;
    }
    if (at == nullptr) {
        return -3;
    }
    tagSTRLINE* line = CreateLine(text, len < 0 ? static_cast<int>(std::strlen(text)) : len);
    if (line == nullptr || InsertAfter(at, line) != 1) {
        delete line;
        return -4;
    }
    return 1;
}

int CStrList::InsertStringAt(int n, const char* text, int len) {
    if (text == nullptr) {
        return 1;
    }
    tagLINKNODE* node = SearchNode(n);
    // The new line goes after line n, not before it.
    return node ? InsertString(node, text, len) : -3;
}

void CStrList::GrowLine(tagSTRLINE* line, int needed) {
    const int size = static_cast<int>(line->block.size());
    // Keeps at least 8 bytes spare beyond the need. A block of 11 with 5 needed grows to 35, and
    // with 100 needed to 101; a block of 40 with 30 needed stays. Growing may move the block, so
    // text pointers taken earlier must be fetched again.
    if (size - 8 < needed) {
        line->block.resize(static_cast<std::size_t>(std::max(size + 24, needed + 1)), '\0');
    }
}

int CStrList::GrowLineAt(int n, int needed) {
    tagLINKNODE* node = SearchNode(n);
    if (node == nullptr) {
        return -4;
    }
    GrowLine(static_cast<tagSTRLINE*>(node->data), needed);
    return 1;
}

void CStrList::RecalcLine(tagLINKNODE* node) {
    if (node == nullptr || node->data == nullptr) {
        return;
    }
    auto* line = static_cast<tagSTRLINE*>(node->data);
    // Bounded by the block's size, so the count stops there even if an edit overwrote the
    // terminator.
    line->length = static_cast<int>(strnlen(line->text(), line->block.size()));
    line->width = GetTextWidth(line->text(), line->length);
}

void CStrList::RecalcAllLines() {
    for (tagLINKNODE* node = GetHeadNode()->next; node != GetHeadNode(); node = node->next) {
        RecalcLine(node);
    }
}

tagLINKNODE* CStrList::GetLine(int n, tagSTRLINE& line) const {
    tagLINKNODE* node = SearchNode(n);
    // The caller gets a copy, so changing it leaves the list untouched; a missing line resets it
    // to defaults.
    line = node ? *static_cast<tagSTRLINE*>(node->data) : tagSTRLINE{};
    return node;
}

int CStrList::GetMaxWidth() const {
    int widest = 0;
    for (void* p : *this) {
        widest = std::max(widest, static_cast<const tagSTRLINE*>(p)->width);
    }
    return widest;
}

std::string CStrList::GetAt(int n) const {
    const tagLINKNODE* node = SearchNode(n);
    // An empty result can mean either an empty line or no line n.
    return node ? std::string(static_cast<const tagSTRLINE*>(node->data)->text()) : std::string();
}
