// bbs_records.cpp: the board control's records and requests (bbs_records.h).
#include "controls/boardkit/bbs/bbs_records.h"

#include "controls/boardkit/bbs/bbs_texts.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace bbs {
namespace {

// Turns the host's split reply fields into typed results and builds the strings a board sends
// back, with no widgets and no state kept between calls. The control parses a permission record
// first, prepares a form from it, then asks the builder for its board kind for two strings: the
// request, sent at once, and the upload list, held until the host answers. Lengths and offsets
// count CP949 bytes, where a Hangul syllable takes two.
constexpr std::size_t kTitleBytes = 500;

bool IsYes(const std::string& field) {
    return field == "Y" || field == "y";
}

// Cuts with TruncateDbcs because a plain cut at the byte limit could split a two-byte character.
std::string Title(std::string_view title) {
    return platform::TruncateDbcs(title, kTitleBytes);
}

} // namespace

// An empty record or an unknown keyword comes back as Other and not granted, which the control
// passes on to its general reply handling.
PermReply ParsePermReply(const std::vector<std::string>& fields, bool qnaBoard) {
    PermReply reply;
    if (fields.empty()) {
        return reply;
    }
    const std::string& keyword = fields[0];
    // The size test comes first, so a record holding only its keyword counts as refused.
    const bool granted = fields.size() >= 2 && IsYes(fields[1]);
    if (keyword == "PERM" || keyword == "perm") {
        reply.kind = PermReply::Perm;
        reply.granted = granted;
        if (granted && fields.size() > 2) {
            if (qnaBoard) {
                reply.kinds = fields.back();
            } else {
                for (std::size_t i = 2; i < fields.size(); ++i) {
                    // Puts back the separators lost in the split: "PERM|Y|a|b" gives "a|b|".
                    reply.kinds += fields[i] + "|";
                }
            }
        }
    } else if (keyword == "RPERM" || keyword == "rperm") {
        reply.kind = PermReply::ReplyPerm;
        reply.granted = granted;
        if (!granted && fields.size() >= 3) {
            reply.text = fields[2];
        }
    } else if (keyword == "W" || keyword == "w") {
        reply.kind = PermReply::Write;
    }
    return reply;
}

// Runs of blanks yield no empty entries: "a  b" gives "a" and "b", because the second blank is
// found at start itself and nothing is added.
std::vector<std::string> SplitCategories(std::string_view list) {
    std::vector<std::string> categories;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t blank = list.find(' ', start);
        if (blank == std::string_view::npos) {
            blank = list.size();
        }
        if (blank > start) {
            categories.emplace_back(list.substr(start, blank - start));
        }
        start = blank + 1;
    }
    return categories;
}

// With no item shown, the question category is pre-selected if the list has it, otherwise the
// first entry. With a question shown, the form becomes its answer; with another item shown, the
// first entry is selected.
QnaStart PrepareQna(std::vector<std::string> categories, bool itemShown, std::string_view writerId,
                    std::string_view lastColumn) {
    QnaStart start;
    start.categories = std::move(categories);
    const int first = start.categories.empty() ? -1 : 0;
    if (!itemShown) {
        const auto question =
            std::find(start.categories.begin(), start.categories.end(), bbs_text::kQuestion);
        start.selected = question == start.categories.end()
                             ? first
                             : static_cast<int>(question - start.categories.begin());
        return start;
    }
    // Six bytes are exactly "[질문]", the mark QnaWrite puts before a question's title, so the word
    // further along in a title does not count.
    if (platform::ContainsText(lastColumn.substr(0, std::min<std::size_t>(lastColumn.size(), 6)),
                               bbs_text::kQuestion)) {
        // The answer category is added only here and goes last, so with three host categories it
        // gets index 3.
        start.categories.emplace_back(bbs_text::kAnswer);
        start.selected = static_cast<int>(start.categories.size()) - 1;
        start.answering = true;
        // Skips the mark and its blank, seven bytes: "[질문] Help" by kim becomes "[답변] kim/ Help".
        // A title with nothing after the mark leaves the rest empty.
        const std::string_view rest = lastColumn.size() > 7 ? lastColumn.substr(7) : std::string_view();
        start.title = std::string(bbs_text::kAnswerPrefix) + std::string(writerId) + "/ " + std::string(rest);
        return start;
    }
    start.selected = first;
    return start;
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

WriteRequest GeneralWrite(std::string_view title, const std::string& bodyPath, const std::string& attachPath,
                          bool attached) {
    WriteRequest write;
    // The request names files without their folders, while the upload list carries full paths.
    // Title "Hi" with body /tmp/b.txt and no attachment gives "W|1|2|0|Hi||0|b.txt|N|".
    write.request =
        "W|1|2|0|" + Title(title) + "||0|" + FileNameOf(bodyPath) + "|" + (attached ? "Y" : "N") + "|";
    if (attached) {
        write.request += "W|1|1|0|" + FileNameOf(attachPath) + "|1|" + attachPath + "|";
    }
    // The leading number is the count of paths that follow, body first.
    write.uploads = attachPath.empty() ? "1|" + bodyPath + "|" : "2|" + bodyPath + "|" + attachPath + "|";
    write.tempFile = bodyPath;
    return write;
}

WriteRequest ApplicationWrite(std::string_view title, const std::string& bodyPath, std::string_view address,
                              std::string_view name, std::string_view telephone) {
    WriteRequest write;
    write.request = "W|2|0|" + Title(title) + "|" + FileNameOf(bodyPath) + "|type|" + std::string(address) +
                    "|" + std::string(name) + "|" + std::string(telephone) + "|";
    // The driver is given the whole path: a bare name would send it to its own current folder.
    write.uploads = "1|" + bodyPath + "|";
    return write;
}

// Leaves tempFile empty, so SendWrite keeps whatever temporary file the control already had noted.
WriteRequest AddressedWrite(std::string_view title, const std::string& bodyPath, std::string_view receiver) {
    WriteRequest write;
    write.request = "W|2|0|" + Title(title) + "|" + bodyPath + "|type|" + std::string(receiver) + "|";
    write.uploads = "1|" + bodyPath + "|";
    return write;
}

WriteRequest QnaWrite(std::string_view title, const std::string& bodyPath, std::string_view category,
                      std::string_view answerKey) {
    // An answer's title goes out as typed, since PrepareQna has already given it a prefix; other
    // categories are put in front here and count toward the title limit.
    const bool answer = category == bbs_text::kAnswer;
    const std::string sent =
        answer ? std::string(title) : "[" + std::string(category) + "] " + std::string(title);
    WriteRequest write;
    // The last field ties an answer to its question by key; -1 marks a write that answers nothing.
    write.request = "W|2|0|" + Title(sent) + "|" + bodyPath + "|type|" +
                    (answer ? std::string(answerKey) : std::string("-1")) + "|";
    write.uploads = "1|" + bodyPath + "|";
    return write;
}

// The first matching heading wins for each column: 번호, 제목, 등록자 gives key 0 and writer 2.
ReplyColumns FindReplyColumns(const std::vector<std::string>& headings) {
    ReplyColumns columns;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const std::string& heading = headings[i];
        const int column = static_cast<int>(i);
        if (columns.keyColumn < 0 && (platform::ContainsText(heading, bbs_text::kNumberHeading) ||
                                      platform::ContainsText(heading, "NO") ||
                                      platform::ContainsText(heading, bbs_text::kNumberShort))) {
            columns.keyColumn = column;
            // A heading taken as the key is not also tested as the writer.
            continue;
        }
        if (columns.writerColumn < 0 && (platform::ContainsText(heading, bbs_text::kWriterHeading) ||
                                         platform::ContainsText(heading, bbs_text::kWriterShort))) {
            columns.writerColumn = column;
        }
    }
    return columns;
}

// A text board keeps only 17 and 19, an opinion board also keeps 7 and 8 compared with the other
// boards, and an unknown kind hides nothing.
std::vector<int> HiddenTextButtons(int kind) {
    switch (kind) {
    case kTextBoard: {
        std::vector<int> hidden;
        for (int id = 2; id <= 19; ++id) {
            if (id != 17 && id != 19) {
                hidden.push_back(id);
            }
        }
        return hidden;
    }
    case kOpinionBoard:
        return {4, 5, 10, 11, 12, 13, 15, 16, 18};
    case kGeneralBoard:
    case kApplicationBoard:
    case kAddressedBoard:
    case kQnaBoard:
        return {4, 5, 7, 8, 10, 11, 12, 13, 15, 16, 18};
    default:
        return {};
    }
}

} // namespace bbs
