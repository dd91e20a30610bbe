// ini_document.cpp: line classification and the edits of a profile file.
#include "platform/registry/ini_document.h"

#include "platform/text/cp949.h"

namespace platform {
namespace {

// Holds a profile file as a list of lines and answers or edits by classifying those lines afresh
// on each call, with no index to keep up to date. FindSection gives the range of lines from a
// header to the next one, FindKey searches inside it, and the public calls build on these two.
// Edits replace, insert or erase whole lines, so a range or index found earlier is stale after
// one. Text joins the lines and returns the exact input when nothing was changed.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The views point into the line that was classified, so a Parsed is good only until that line's
// text changes or moves.
struct Parsed {
    enum Kind { Blank, Comment, Section, Entry } kind = Blank;
    std::string_view name;                 // section name or key name
    std::optional<std::string_view> value; // an entry's value, when its line has '='
};

// The order of the tests decides: blank, then ';', then '[', and whatever is left is an entry. A
// line with '[' but no ']' therefore counts as an entry and does not end a section.
Parsed Classify(std::string_view line) {
    Parsed p;
    std::string_view t = Trim(line);
    if (t.empty()) {
        return p;
    }
    if (t.front() == ';') {
        p.kind = Parsed::Comment;
        return p;
    }
    if (t.front() == '[') {
        // The last ']' closes the name and text after it is ignored: "[a]b] x" names the section
        // "a]b".
        std::size_t close = t.rfind(']');
        if (close != std::string_view::npos) {
            p.kind = Parsed::Section;
            p.name = Trim(t.substr(1, close - 1));
            return p;
        }
    }
    p.kind = Parsed::Entry;
    // The first '=' splits the line, so "a = b=c" gives the name "a" and the value "b=c". A line
    // "=x" is an entry with an empty name.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        p.name = t;
    } else {
        p.name = Trim(t.substr(0, eq));
        p.value = Trim(t.substr(eq + 1));
    }
    return p;
}

} // namespace

IniDocument::IniDocument(std::string_view text) {
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        Line line;
        if (nl == std::string_view::npos) {
            line.text = std::string(text);
            text = {};
        } else {
            // For "a\r\nb", nl is 2 and cut is 1: the text is "a" and the end is the two bytes
            // "\r\n". A '\r' elsewhere stays part of the text.
            std::size_t cut = (nl > 0 && text[nl - 1] == '\r') ? nl - 1 : nl;
            line.text = std::string(text.substr(0, cut));
            line.end = std::string(text.substr(cut, nl + 1 - cut));
            text.remove_prefix(nl + 1);
        }
        lines_.push_back(std::move(line));
    }
    // The first line sets the style for new lines; an empty file or a single unended line falls
    // back to "\r\n".
    eol_ = (!lines_.empty() && !lines_.front().end.empty()) ? lines_.front().end : "\r\n";
}

std::string IniDocument::Text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = Classify(lines_[i].text);
        if (p.kind != Parsed::Section || !EqualsNoCase(p.name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < lines_.size() && Classify(lines_[end].text).kind != Parsed::Section) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        Parsed p = Classify(lines_[i].text);
        if (p.kind == Parsed::Entry && EqualsNoCase(p.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    auto at = FindKey(*range, key);
    if (!at) {
        return std::nullopt;
    }
    Parsed p = Classify(lines_[*at].text);
    // "k=" has an empty value, while a bare "k" has none and makes the caller use its default.
    if (!p.value) {
        return std::nullopt;
    }
    return std::string(*p.value);
}

// Names come in file order, and a repeated section is listed each time.
std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const auto& line : lines_) {
        Parsed p = Classify(line.text);
        if (p.kind == Parsed::Section) {
            names.emplace_back(p.name);
        }
    }
    return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (auto range = FindSection(section)) {
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            Parsed p = Classify(lines_[i].text);
            // Lines such as "=x" have no name to list, though Entries still returns them.
            if (p.kind == Parsed::Entry && !p.name.empty()) {
                names.emplace_back(p.name);
            }
        }
    }
    return names;
}

std::vector<std::string> IniDocument::Entries(std::string_view section) const {
    std::vector<std::string> entries;
    if (auto range = FindSection(section)) {
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            Parsed p = Classify(lines_[i].text);
            if (p.kind != Parsed::Entry) {
                continue;
            }
            // Rebuilt from the trimmed parts, so "a = 1" comes back as "a=1".
            std::string entry(p.name);
            if (p.value) {
                entry += '=';
                entry += *p.value;
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// Places a line before index at, which may equal the line count to append. A last line without an
// end gets one first, or the new text would run on from it.
void IniDocument::Insert(std::size_t at, std::string text) {
    if (at > 0 && lines_[at - 1].end.empty()) {
        lines_[at - 1].end = eol_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol_});
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    auto range = FindSection(section);
    if (!range) {
        Insert(lines_.size(), "[" + std::string(section) + "]");
        Insert(lines_.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    if (auto at = FindKey(*range, key)) {
        // The key keeps the spelling it has in the file.
        std::string name(Classify(lines_[*at].text).name);
        // The name was copied because Classify's view points into the text replaced here. Blanks
        // around '=' are lost, but the line end stays.
        lines_[*at].text = name + "=" + std::string(value);
        return;
    }
    // Starting from the header puts the first key of an empty section right below it. Otherwise
    // the new line follows the last entry, ahead of trailing blanks or comments: entries on 4 and
    // 5 and a blank on 6 give an insert at 6.
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (Classify(lines_[i].text).kind == Parsed::Entry) {
            after = i;
        }
    }
    Insert(after + 1, std::string(key) + "=" + std::string(value));
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
    auto range = FindSection(section);
    if (!range) {
        return false;
    }
    auto at = FindKey(*range, key);
    if (!at) {
        return false;
    }
    // Only the first matching line goes; a later duplicate of the key becomes the one that is
    // found.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

bool IniDocument::RemoveSection(std::string_view section) {
    auto range = FindSection(section);
    if (!range) {
        return false;
    }
    // Takes the comments and blank lines up to the next header along with the entries.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

} // namespace platform
