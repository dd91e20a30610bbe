// menu_record.cpp: line cutting, tag lookup and field splitting of the host's menu text.
#include "controls/navigator/menu_record.h"

#include "veskutil/bufferparser.h"

#include <array>
#include <utility>

namespace navigator {

namespace {

// The brackets belong to the key, so <AD> does not match inside <AD1> or <TTSAD>, and these kinds
// need no special order among themselves.
constexpr std::array<std::pair<std::string_view, MenuRecordKind>, 13> kTags{{
    {"<CAT>", MenuRecordKind::Category},
    {"<HD>", MenuRecordKind::Header},
    {"<BK>", MenuRecordKind::Back},
    {"<ML>", MenuRecordKind::MenuList},
    {"<ZVS>", MenuRecordKind::Script},
    {"<GP>", MenuRecordKind::GoPage},
    {"<CT>", MenuRecordKind::Comment},
    {"<AD>", MenuRecordKind::Ad},
    {"<AD1>", MenuRecordKind::Ad1},
    {"<AD2>", MenuRecordKind::Ad2},
    {"<TTSAD>", MenuRecordKind::TtsAd},
    {"<IT>", MenuRecordKind::Info},
    {"<END>", MenuRecordKind::End},
}};

} // namespace

MenuLine TakeMenuLine(std::string_view pending) {
    MenuLine line;
    // Taking this NUL alone protects the record behind it: left in place, it would become the
    // first byte of the next line's text, and the cut at the NUL below would empty that line.
    if (!pending.empty() && pending.front() == '\0') {
        line.complete = true;
        line.consumed = 1;
        return line;
    }
    const std::size_t end = pending.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return line;
    line.complete = true;
    line.text = std::string(pending.substr(0, end));
    // One end character is taken per call, so "AB\r\n" gives "AB" with consumed 3, then an empty
    // line with consumed 1 for the LF, which ClassifyMenuLine turns into Skip.
    line.consumed = end + 1;
    if (line.consumed < pending.size() && pending[line.consumed] == '\0')
        ++line.consumed;
    // A NUL inside the line ends its text, as the host's C strings do.
    if (const std::size_t nul = line.text.find('\0'); nul != std::string::npos)
        line.text.resize(nul);
    return line;
}

MenuRecord ClassifyMenuLine(std::string_view line) {
    MenuRecord record;
    if (line.empty() || line.front() == '#')
        return record;
    for (const auto& [tag, kind] : kTags) {
        if (line.find(tag) == std::string_view::npos)
            continue;
        record.kind = kind;
        // A matched tag contains a '>', so the search cannot fail here; "<HD>S|12" leaves the body
        // "S|12".
        const std::size_t close = line.find('>');
        record.body = std::string(line.substr(close + 1));
        return record;
    }
    record.kind = MenuRecordKind::Item;
    record.body = std::string(line);
    return record;
}

std::vector<std::string> SplitMenuFields(const std::string& body) {
    CBufferParser parser;
    // The length counts the terminating NUL that c_str() guarantees, hence the + 1.
    parser.DoParsing(body.c_str(), static_cast<int>(body.size()) + 1, '|');
    std::vector<std::string> fields;
    fields.reserve(static_cast<std::size_t>(parser.GetCount()));
    for (int i = 0; i < parser.GetCount(); ++i)
        fields.push_back(parser.GetAt(i));
    return fields;
}

} // namespace navigator
