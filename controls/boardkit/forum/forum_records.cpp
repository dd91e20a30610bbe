// forum_records.cpp: the forum controls' request texts and answers (forum_records.h).
#include "controls/boardkit/forum/forum_records.h"

#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/picture_records.h"
#include "controls/boardkit/writedlg/write_rules.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace forum {
namespace {

// Builds the forum requests as text fields that each end in '|', and turns the fields of the
// host's answers into small tagged structs. Requests that carry keys, titles or file names go
// through Compose, which gives back nothing rather than a shortened text; a caller has to test the
// optional before sending. ParseForumAnswer and ParseWaitAnswer branch on the upper-cased first
// field and leave the acting to the controls. No state is kept between calls, so facts such as a
// waiting upload or an open supporters window come in as arguments.
bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A missing field reads as an empty string, which matches no keyword, so a short answer falls
// through the comparisons instead of reading past the end.
std::string Upper(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? platform::AsciiUpper(fields[index]) : std::string();
}

// Keeps a field that was not sent (nullopt) apart from one that was sent empty.
std::optional<std::string> Field(const std::vector<std::string>& fields, std::size_t index) {
    if (index < fields.size()) {
        return fields[index];
    }
    return std::nullopt;
}

} // namespace

// The length is tested after joining and counts the closing '|' too: RET, 1, 7, 12 and C give
// "RET|1|7|12|C|", 13 bytes. A text of exactly the bound passes. An empty field still adds its
// '|', so the later fields keep their positions.
std::optional<std::string> Compose(const std::vector<std::string>& fields, std::size_t bound) {
    std::string text;
    for (const std::string& field : fields) {
        if (!writedlg::FieldAllowed(field)) {
            return std::nullopt;
        }
        text += field;
        text += '|';
    }
    if (text.size() > bound) {
        return std::nullopt;
    }
    return text;
}

// The title comes in twice, as one of the fields and alone for its length. The limit counts bytes:
// 255 pass and 256 are refused, and as a Hangul syllable takes two bytes in CP949, that is 127 of
// them.
std::optional<std::string> TitledRequest(const std::vector<std::string>& fields, std::string_view title) {
    if (title.size() > kTitleBound) {
        return std::nullopt;
    }
    return Compose(fields);
}

// Board 7 with key 12 and DEL gives "PERM|1|7|12|DEL|"; board 0 without keys and WRITE gives
// "PERM|0|0||WRITE|".
std::optional<std::string> PermissionRequest(std::string_view operation, int board, std::string_view keys) {
    // Several keys come joined by ',' and '-', never by '|'.
    return Compose(
        {"PERM", board != 0 ? "1" : "0", std::to_string(board), std::string(keys), std::string(operation)},
        kPermissionBound);
}

// Holds nothing but fixed text and a number, so it needs no check by Compose and cannot be
// refused.
std::string HeaderRequest(int board) {
    return board == 0 ? std::string("H|0|0|") : "H|1|" + std::to_string(board) + "|";
}

// Mode 0 leaves the word out even if one is passed, so the word of an earlier search does no harm;
// the space after the mode stays. Mode 2 with the word go at position 0 gives "L|2 go|0|0|C|".
std::string UpperListRequest(int mode, std::string_view word, int position) {
    return "L|" + std::to_string(mode) + " " + (mode == 0 ? std::string() : std::string(word)) + "|0|" +
           std::to_string(position) + "|C|";
}

// Here the mode without a word is 1, not 0 as in the upper list: mode 1 for board 7 at position 40
// gives "L|1 |7|40|C|".
std::string LowerListRequest(int mode, std::string_view word, int board, int position) {
    return "L|" + std::to_string(mode) + " " + (mode == 1 ? std::string() : std::string(word)) + "|" +
           std::to_string(board) + "|" + std::to_string(position) + "|C|";
}

std::optional<std::string> ItemRequest(int board, std::string_view keys) {
    return Compose({"RET", "1", std::to_string(board), std::string(keys), "C"});
}

std::optional<std::string> PictureRequest(int board, std::string_view key) {
    return Compose({"SEE", "1", std::to_string(board), std::string(key), "1"});
}

// The keys change place with the list: key 12 gives "DEL|0|12|0|C|" for the upper list, where the
// board is ignored, and "DEL|1|7|12|C|" for board 7.
std::optional<std::string> DeleteRequest(bool upper, int board, std::string_view keys) {
    if (upper) {
        return Compose({"DEL", "0", std::string(keys), "0", "C"}, kDeleteBound);
    }
    return Compose({"DEL", "1", std::to_string(board), std::string(keys), "C"}, kDeleteBound);
}

// The request carries the names that FileNameOf yields, while the upload list keeps the paths as
// given, led by the number of files. Without an attachment the last field is sent empty, so the
// number of fields stays the same.
std::optional<Write> OpinionWrite(int board, std::string_view title, std::string_view receiver,
                                  const std::string& bodyPath, const std::string& attachPath, bool attached) {
    const std::optional<std::string> request =
        Compose({"WRITE", "1", std::to_string(board), std::string(title), platform::AsciiUpper(receiver),
                 bbs::FileNameOf(bodyPath), attached ? "Y" : "N",
                 attached ? bbs::FileNameOf(attachPath) : std::string()});
    if (!request) {
        return std::nullopt;
    }
    if (attached) {
        return Write{*request, "2|" + bodyPath + "|" + attachPath + "|"};
    }
    return Write{*request, "1|" + bodyPath + "|"};
}

std::optional<Write> ApplicationWrite(std::string_view title, const std::string& bodyPath) {
    const std::optional<std::string> request =
        TitledRequest({"S", "0", std::string(title), bbs::FileNameOf(bodyPath)}, title);
    if (!request) {
        return std::nullopt;
    }
    return Write{*request, "1|" + bodyPath + "|"};
}

// The key has no bound of its own, unlike the application's title; the bound of the whole request
// is what limits it.
std::optional<Write> SupportWrite(std::string_view key, const std::string& bodyPath) {
    const std::optional<std::string> request =
        Compose({"V", "1", std::string(key), bbs::FileNameOf(bodyPath)});
    if (!request) {
        return std::nullopt;
    }
    return Write{*request, "1|" + bodyPath + "|"};
}

bool BarePictureName(std::string_view name) {
    if (name.empty() || name == "." || Has(name, "..")) {
        return false;
    }
    // The cast matters where char is signed: the high bytes of CP949 text would be negative, pass
    // as less than 0x20 and get Korean names refused. The separators can be compared byte by byte,
    // since CP949 does not use their codes as second bytes.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

ForumAnswer ParseForumAnswer(const std::vector<std::string>& fields, bool writeUpload) {
    ForumAnswer answer;
    answer.keyword = Upper(fields, 0);
    const std::string& keyword = answer.keyword;
    const std::string result = Upper(fields, 1);
    answer.success = Has(result, "SUCCESS");
    if (keyword == "PERM") {
        answer.operation = result;
        // The operation is kept even when the answer goes on to the board, so that the caller can
        // still tell which permission was meant.
        if (fields.size() < 3 || (result != "DEL" && result != "WRITE" && result != "REPLY")) {
            answer.kind = Answer::BoardAnswer;
            return answer;
        }
        answer.kind = Upper(fields, 2) == "OK" ? Answer::PermGranted : Answer::PermRefused;
        if (answer.kind == Answer::PermRefused) {
            answer.text = Field(fields, 3);
        }
        return answer;
    }
    if (keyword == "WRITE" || keyword == "DEL" || keyword == "CHG") {
        // A deletion has no text to send, so DEL ends as Finished even while the upload flag is
        // set.
        const bool upload = keyword != "DEL" && writeUpload && answer.success;
        answer.kind = upload ? Answer::Upload : Answer::Finished;
        if (!upload) {
            answer.text = Field(fields, 2);
        }
        return answer;
    }
    if (keyword == "SYSOP" || keyword == "USER") {
        if (!answer.success) {
            answer.kind = Answer::ModeRefused;
            answer.text = Field(fields, 2);
        } else {
            answer.kind = keyword == "SYSOP" ? Answer::OperatorOn : Answer::UserOn;
        }
        return answer;
    }
    if (keyword == "SEQ" || keyword == "MV" || keyword == "REG" || keyword == "SBBS") {
        answer.kind = Answer::Listed;
        answer.text = Field(fields, 2);
        return answer;
    }
    if (keyword == "IMG") {
        if (!Has(result, "Y")) {
            answer.kind = Answer::NoPictures;
            return answer;
        }
        answer.kind = Answer::Pictures;
        // The count is the number the host states, held between 0 and kMaxPictures, while the
        // names are filtered one by one, so the two can differ: a stated 3 with one refused name
        // leaves two pictures. Loops over the names have to go by the size of the vector.
        const int count = fields.size() > 2 ? listbase::LeadingNumber(fields[2]) : 0;
        answer.pictureCount = std::clamp(count, 0, listbase::kMaxPictures);
        for (std::size_t i = 3; i < fields.size(); ++i) {
            if (static_cast<int>(answer.pictures.size()) < listbase::kMaxPictures &&
                BarePictureName(fields[i])) {
                answer.pictures.push_back(fields[i]);
            }
        }
        return answer;
    }
    return answer;
}

// The marker has eight bytes. With two bytes before it and "1text" after it, the cut falls at 2 +
// 8 + 1 = 11 and "text" remains. The min keeps substr from throwing when the text ends right at
// the marker.
std::string PurposeShown(const std::string& text, bool operatorMode) {
    const std::size_t at = text.find(kPurposeMarker);
    if (!operatorMode || at == std::string::npos) {
        return text;
    }
    return text.substr(std::min(text.size(), at + kPurposeMarker.size() + 1));
}

std::string ChangeContent(const std::string& text) {
    const std::size_t at = text.find(kPurposeMarker);
    if (at == std::string::npos) {
        return text;
    }
    // Skips one byte more than PurposeShown, so the two results are not interchangeable: "1text"
    // after the marker gives "ext" here.
    return text.substr(std::min(text.size(), at + kPurposeMarker.size() + 2));
}

WaitReply ParseWaitAnswer(const std::vector<std::string>& fields, const std::string& record, bool writeUpload,
                          bool supportersOpen) {
    WaitReply reply;
    const std::string keyword = Upper(fields, 0);
    const std::string result = Upper(fields, 1);
    reply.success = Has(result, "SUCCESS");
    if (keyword == "PERM" && result == "V") {
        const bool granted = Upper(fields, 2) == "OK";
        reply.kind = granted ? WaitAnswer::VotePermGranted : WaitAnswer::VotePermRefused;
        if (!granted) {
            reply.text = Field(fields, 3);
        }
        return reply;
    }
    if (keyword == "S" || keyword == "V") {
        // NO is looked for before OK, so a result that holds both counts as a refusal.
        if (keyword == "V" && Has(result, "NO")) {
            reply.kind = WaitAnswer::VoteRefused;
            reply.text = Field(fields, 2);
        } else if (keyword == "V" && Has(result, "OK")) {
            reply.kind = WaitAnswer::OpinionWanted;
        } else if (writeUpload && reply.success) {
            reply.kind = WaitAnswer::Upload;
        } else {
            reply.kind = keyword == "S" ? WaitAnswer::ApplyFinished : WaitAnswer::VoteFinished;
            reply.text = Field(fields, 2);
        }
        return reply;
    }
    // Permission answers for other operations have to leave here, or an open supporters window
    // would take them as its content in the last branch.
    if (keyword == "PERM") {
        return reply;
    }
    if (keyword == "VDIR") {
        reply.kind = supportersOpen ? WaitAnswer::Supporters : WaitAnswer::Dropped;
        reply.text = supportersOpen ? Field(fields, 2).value_or(std::string()) : std::string();
        return reply;
    }
    if (supportersOpen) {
        reply.kind = WaitAnswer::Supporters;
        // Takes the raw record up to its first zero byte; without one, find gives npos and the
        // whole record is taken.
        reply.text = record.substr(0, record.find('\0'));
    }
    return reply;
}

// Both ends are excluded: with a height of 300 and buttons of 40 the limit is 300 - 120 = 180, so
// y may run from 31 to 179.
bool SplitterAllows(int y, int clientHeight, int buttonHeight) {
    return y > 30 && y < clientHeight - 3 * buttonHeight;
}

} // namespace forum
