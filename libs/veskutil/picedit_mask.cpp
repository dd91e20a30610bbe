// picedit_mask.cpp: parsing the picture mask, the placeholder classes, and the moves of the display
// text (insert, remove, fill) that the masked edit's keys and clipboard are built from.
#include "veskutil/picedit_mask.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace {

// Holds a picture mask as a row of positions and the text shown over it as a second row with the
// same indexes. ParseMaskString fills the first and has BuildDisplayStr fill the second. Edits
// then go from placeholder to placeholder with GetNextDataPos and write only there, which keeps
// the literals in place. There is no separate record of what is filled: a placeholder showing the
// prompt counts as empty, and PushChar and GetData depend on that.
bool IsAsciiDigit(CPicMask::Char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(CPicMask::Char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::vector<CPicMask::Char> CPicMask::SplitCp949(std::string_view text) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (platform::IsLeadByte(b) && i + 1 < text.size()) {
            out.push_back(static_cast<Char>((b << 8) | static_cast<unsigned char>(text[++i])));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

void CPicMask::AppendCp949(std::string& out, Char c) {
    if (c > 0xFF) {
        out.push_back(static_cast<char>(c >> 8));
    }
    out.push_back(static_cast<char>(c & 0xFF));
}

void CPicMask::ParseMaskString(std::string_view mask) {
    m_mask.clear();
    const std::vector<Char> chars = SplitCp949(mask);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char c = chars[i];
        // The mask /99 gives a literal 9 and then a digit placeholder, and // gives a literal
        // slash. An escape at the very end adds no position.
        if (c == static_cast<unsigned char>(kEscape)) {
            if (i + 1 < chars.size()) {
                m_mask.push_back({chars[++i], 0});
            }
            continue;
        }
        // The range test must come before the cast to char: 0x8141 cut to one byte would be 0x41
        // and pass for the placeholder A.
        const bool placeholder =
            c <= 0x7F && kPlaceholders.find(static_cast<char>(c)) != std::string_view::npos;
        m_mask.push_back({c, placeholder ? static_cast<char>(c) : '\0'});
    }
    // An undo text of another mask would not fit this one.
    m_undo.clear();
    BuildDisplayStr();
}

void CPicMask::BuildDisplayStr() {
    m_display.clear();
    for (const MaskPos& pos : m_mask) {
        m_display.push_back(pos.placeholder ? static_cast<unsigned char>(m_prompt) : pos.literal);
    }
}

bool CPicMask::IsMaskLiteral(int p) const {
    // Positions outside count as literals, so a true IsPlaceholder also proves that p is a valid
    // index, and a -1 from a search can be passed in unchecked.
    return p < 0 || p >= GetLength() || m_mask[static_cast<std::size_t>(p)].placeholder == 0;
}

bool CPicMask::IsCharValid(int p, Char& c) const {
    if (IsMaskLiteral(p) || c == 0) {
        return false;
    }
    switch (m_mask[static_cast<std::size_t>(p)].placeholder) {
    case '9':
        return IsAsciiDigit(c);
    case 'A':
        return IsAsciiLetter(c);
    case 'N':
        return IsAsciiLetter(c) || IsAsciiDigit(c);
    case 'L':
        if (!IsAsciiLetter(c)) {
            return false;
        }
        c = static_cast<Char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return true;
    case 'U':
        if (!IsAsciiLetter(c)) {
            return false;
        }
        c = static_cast<Char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return true;
    default: // 'X'
        return true;
    }
}

int CPicMask::GetNextDataPos(int p) const {
    if (p >= GetLength()) {
        return p;
    }
    // A negative p starts the search at 0. The end shows itself as -1 here but as p itself above,
    // so loops over this function test both bounds.
    for (int i = std::max(p + 1, 0); i < GetLength(); ++i) {
        if (IsPlaceholder(i)) {
            return i;
        }
    }
    return -1;
}

int CPicMask::GetPrevDataPos(int p) const {
    for (int i = std::min(p, GetLength()) - 1; i >= 0; --i) {
        if (IsPlaceholder(i)) {
            return i;
        }
    }
    return -1;
}

int CPicMask::GetDataPosFrom(int p) const {
    if (p >= GetLength()) {
        return -1;
    }
    if (p >= 0 && IsPlaceholder(p)) {
        return p;
    }
    return GetNextDataPos(std::max(p, -1));
}

bool CPicMask::IsFilled(int p) const {
    return IsPlaceholder(p) && m_display[static_cast<std::size_t>(p)] != static_cast<unsigned char>(m_prompt);
}

int CPicMask::FindLastFilledDataPos(int p) const {
    const int at = GetDataPosFrom(p);
    if (at >= 0 && IsFilled(at)) {
        return p;
    }
    for (int i = std::min(p, GetLength()) - 1; i >= 0; --i) {
        // With the mask 99-99 showing 12 and then blanks, p = 4 goes back over 3 and the dash to
        // the filled 1 and returns 2.
        if (IsFilled(i)) {
            return i + 1;
        }
    }
    return std::max(GetDataPosFrom(0), 0);
}

bool CPicMask::PushChar(int p, Char c) {
    const int last = GetLastDataPos();
    if (IsMaskLiteral(p) || IsFilled(last)) {
        return false;
    }
    std::vector<int> places;
    for (int q = p; q >= 0 && q < GetLength(); q = GetNextDataPos(q)) {
        places.push_back(q);
    }
    int lastFilled = -1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (IsFilled(places[i])) {
            lastFilled = static_cast<int>(i);
        }
    }
    // The last placeholder is empty, so places[k + 1] exists for each k up to lastFilled. Going
    // from right to left copies each character before its place is overwritten: with the mask 9999
    // showing 12, pushing 7 at 0 moves the 2, then the 1, and gives 712.
    for (int i = lastFilled; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        SetCharAt(places[k + 1], GetCharAt(places[k]));
    }
    SetCharAt(p, c);
    return true;
}

void CPicMask::PullChar(int from, int to, bool saveUndo) {
    if (saveUndo) {
        SaveUndo();
    }
    if (IsMaskLiteral(to)) {
        to = GetNextDataPos(to);
        if (to < 0 || to >= GetLength() || to > from) {
            return;
        }
    }
    if (from < to) {
        return;
    }
    int src = -1;
    if (from < GetLength()) {
        src = IsMaskLiteral(from) ? GetNextDataPos(from) : from;
    }
    int dst = to;
    // dst starts at or before src and both advance one placeholder at a time, so no character is
    // overwritten before it is read. For 99-99 showing 12-34, from 1 and to 0 give 23-4, and the
    // loop below empties the last place. With from at the end, src is -1 and only that loop runs.
    for (; src >= 0 && src < GetLength(); src = GetNextDataPos(src), dst = GetNextDataPos(dst)) {
        SetCharAt(dst, GetCharAt(src));
    }
    for (; dst >= 0 && dst < GetLength(); dst = GetNextDataPos(dst)) {
        SetCharAt(dst, static_cast<unsigned char>(m_prompt));
    }
}

int CPicMask::ClearDataRange(int start, int end, bool insertMode) {
    if (start < 0 || end < 0 || end > GetLength() || end < start) {
        return -1;
    }
    if (insertMode) {
        PullChar(end, start, true);
    } else {
        for (int p = start; p < end; ++p) {
            if (IsPlaceholder(p)) {
                SetCharAt(p, static_cast<unsigned char>(m_prompt));
            }
        }
    }
    return start;
}

bool CPicMask::SetData(std::string_view text, int start, bool insert, bool skipPrompt) {
    if (m_mask.empty() || start < 0 || start >= GetLength()) {
        return false;
    }
    int cur = GetDataPosFrom(start);
    if (cur < 0) {
        return false;
    }
    // Emptied only after the checks above, so a refused call leaves the display as it was.
    if (start == 0) {
        EmptyData();
    }
    for (const Char c : SplitCp949(text)) {
        if (cur < 0 || cur >= GetLength()) {
            break;
        }
        Char v = c;
        // Without skipPrompt a prompt character stands for an empty placeholder.
        if (!IsCharValid(cur, v) && (skipPrompt || c != static_cast<unsigned char>(m_prompt))) {
            // The character is used up but cur stays, so putting 12-34 into 99-99 drops the dash
            // and still fills the four places in order.
            continue;
        }
        if (insert) {
            PushChar(cur, v);
        } else {
            SetCharAt(cur, v);
        }
        cur = GetNextDataPos(cur);
    }
    return true;
}

std::string CPicMask::GetData(int start, int end, bool trim) const {
    std::string out;
    for (int p = std::max(start, 0); p < std::min(end, GetLength()); ++p) {
        if (IsPlaceholder(p)) {
            AppendCp949(out, IsFilled(p) ? GetCharAt(p) : Char{' '});
        }
    }
    if (trim) {
        out.erase(out.find_last_not_of(' ') + 1);
    }
    return out;
}

void CPicMask::EmptyData() {
    for (int p = 0; p < GetLength(); ++p) {
        if (IsPlaceholder(p)) {
            SetCharAt(p, static_cast<unsigned char>(m_prompt));
        }
    }
}

std::string CPicMask::GetString() const {
    std::string out;
    for (const Char c : m_display) {
        AppendCp949(out, c);
    }
    return out;
}

void CPicMask::SetPromptChar(char c) {
    if (c == 0) {
        return;
    }
    for (int p = 0; p < GetLength(); ++p) {
        if (IsPlaceholder(p) && GetCharAt(p) == static_cast<unsigned char>(m_prompt)) {
            SetCharAt(p, static_cast<unsigned char>(c));
        }
    }
    // Set last, because the loop finds the empty placeholders by comparing with the old prompt.
    m_prompt = c;
}
