// pds_records.cpp: the file room's widget-free rules (pds_records.h).
#include "controls/boardkit/pds/pds_records.h"

#include "controls/boardkit/pds/pds_texts.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"

#include <cstdio>

namespace pds {

namespace {

// Builds the file room's request texts, sorts the host's answers, and proposes names and keywords.
// The functions keep no state between calls; the control supplies board, key and texts and sends
// what comes back. Both proposal functions share LabelledWord(), which reads the word behind a
// known label, and differ in their fallback: one makes a name from the clock, the other scans the
// start of a second text.
constexpr std::size_t kProposalBytes = 20;
constexpr std::size_t kViewScanBytes = 100;

bool IsBlank(char c) {
    // Testing single bytes works on CP949 text because the second byte of a double-byte character
    // is never one of these values.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool ArchiveTypeAllowed(std::string_view typeCell) {
    const std::string upper = platform::AsciiUpper(typeCell);
    for (const char* kind : {"LZH", "ICE", "ZIP", "ZOO", "ARJ", "RAR"}) {
        // A kind may stand anywhere in the cell, so "zip" matches as well as a longer text that
        // contains it.
        if (upper.find(kind) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int BinaryFlag(std::string_view dataPath) {
    const std::string name = TrimPath(std::string(dataPath).c_str());
    const std::size_t dot = name.rfind('.');
    // Only the part after the last dot counts: "a.zip.txt" gives 0, "a.txt.zip" gives 1, and a
    // name without a dot gives 1.
    return dot != std::string::npos && platform::AsciiUpper(name.substr(dot + 1)) == "TXT" ? 0 : 1;
}

RegisterRequest RegisterRecords(int board, const std::string& title, const std::string& keyword,
                                const std::string& contentPath, const std::string& dataPath) {
    const std::string content = TrimPath(contentPath.c_str());
    const std::string data = TrimPath(dataPath.c_str());
    const std::string number = std::to_string(board);
    RegisterRequest out;
    // Board 5 with body.txt and data.zip gives "W|5|0|title|keyword|0|body.txt|" followed by
    // "W|5|1|0|data.zip|1|data.zip|". The upload record keeps the full paths, since the local
    // files have to be found from it.
    out.request = "W|" + number + "|0|" + title + "|" + keyword + "|0|" + content + "|";
    out.request +=
        "W|" + number + "|1|0|" + data + "|" + std::to_string(BinaryFlag(dataPath)) + "|" + data + "|";
    out.upload = "2|" + contentPath + "|" + dataPath + "|";
    return out;
}

PdsReply ParsePdsReply(const std::vector<std::string>& fields) {
    PdsReply reply;
    if (fields.empty()) {
        return reply;
    }
    // Just the all-upper and all-lower spellings are known; "Perm" falls through to Other. A
    // permission answer without a second field counts as refused.
    if (fields[0] == "PERM" || fields[0] == "perm") {
        reply.kind = PdsReply::Perm;
        reply.granted = fields.size() > 1 && (fields[1] == "Y" || fields[1] == "y");
    } else if (fields[0] == "W" || fields[0] == "w") {
        reply.kind = PdsReply::Write;
    }
    return reply;
}

const std::vector<std::string>& FileNameLabels() {
    static const std::vector<std::string> labels{pds_text::kFileNameLabel1, pds_text::kFileNameLabel2,
                                                 pds_text::kFileNameLabel3};
    return labels;
}

const std::vector<std::string>& KeywordLabels() {
    static const std::vector<std::string> labels{pds_text::kKeywordLabel1, pds_text::kKeywordLabel2,
                                                 pds_text::kKeywordLabel3};
    return labels;
}

bool HasAnyLabel(std::string_view text, const std::vector<std::string>& labels) {
    for (const std::string& label : labels) {
        if (platform::ContainsText(text, label)) {
            return true;
        }
    }
    return false;
}

std::string LabelledWord(std::string_view text, const std::vector<std::string>& labels,
                         std::size_t maxBytes) {
    // The order of labels decides, not their place in the text: if the second label stands earlier
    // in the text than the first, the first still wins.
    for (const std::string& label : labels) {
        // Searched character by character, so a label never matches across a double-byte character.
        std::size_t at = std::string_view::npos;
        // Adding on the left keeps the test valid when the text is shorter than the label;
        // subtracting the sizes would wrap around.
        for (std::size_t i = 0; i + label.size() <= text.size();
             i += platform::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1) {
            if (text.compare(i, label.size(), label) == 0) {
                at = i;
                break;
            }
        }
        if (at == std::string_view::npos) {
            continue;
        }
        std::string_view rest = text.substr(at + label.size());
        while (!rest.empty() && IsBlank(rest.front())) {
            rest.remove_prefix(1);
        }
        // Blanks are dropped before the cut, so they don't use up maxBytes. A label with nothing
        // behind it returns an empty word, and later labels are not tried.
        std::string word = platform::TruncateDbcs(rest, maxBytes);
        std::size_t end = 0;
        while (end < word.size() && !IsBlank(word[end])) {
            ++end;
        }
        return word.substr(0, end);
    }
    return {};
}

std::string FtpProposal(bool itemShown, std::string_view shownText, std::string_view typeCell,
                        const std::tm& now) {
    if (itemShown && HasAnyLabel(shownText, FileNameLabels())) {
        // Once a label is present its word is used even if it is empty; the clock name is for
        // texts without a label.
        return LabelledWord(shownText, FileNameLabels(), kProposalBytes);
    }
    const std::string extension =
        !typeCell.empty() && typeCell.size() <= 3 ? std::string(typeCell) : std::string("DAT");
    char stamp[16];
    // tm_mon counts from 0, hence the + 1. 7 March, 14:05 with type "ZIP" gives "03071405.ZIP".
    // The remainders hold each part to two digits, so the stamp fits its buffer.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d.", (now.tm_mon + 1) % 100, now.tm_mday % 100,
                  now.tm_hour % 100, now.tm_min % 100);
    return stamp + extension;
}

std::string KeywordProposal(std::string_view shownText, std::string_view viewText) {
    if (HasAnyLabel(shownText, KeywordLabels())) {
        return LabelledWord(shownText, KeywordLabels(), kProposalBytes);
    }
    // Only the start of the viewer's text is searched, so a label that begins after byte 100 or is
    // split by the cut is not found.
    std::string head = platform::TruncateDbcs(viewText, kViewScanBytes);
    for (char& c : head) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return LabelledWord(head, KeywordLabels(), kProposalBytes);
}

std::string FtpRequest(int board, const std::string& key, const std::string& name, bool overwrite) {
    // The last field is inverted: overwrite sends "0". Board 3, key "12" and name "A.ZIP" without
    // overwrite give "TOFTP|3|12|A.ZIP|1|".
    return "TOFTP|" + std::to_string(board) + "|" + key + "|" + name + "|" + (overwrite ? "0" : "1") + "|";
}

} // namespace pds
