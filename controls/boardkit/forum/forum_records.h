// forum_records.h: the forum controls' widget-free protocol: the request texts of rooms, opinions,
// writes, permissions and operator commands (each built whole within its bound, or refused), the
// host's 'P' answers to them with their picture lists, the purpose text after its marker, the
// waiting forum's vote answers, and the splitter's bounds. Texts are CP949 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forum {

// The bounds of the request texts (without the terminating zero).
constexpr std::size_t kPermissionBound = 255;
constexpr std::size_t kKeysBound = 1009;
constexpr std::size_t kDeleteBound = 1023;
constexpr std::size_t kTitleBound = 255;
constexpr std::size_t kRequestBound = 1023;

// The fields, each followed by "|"; none when the text would pass the bound or a field holds '|',
// a zero byte, byte 4, CR or LF (a request is refused, never cut).
std::optional<std::string> Compose(const std::vector<std::string>& fields, std::size_t bound = kRequestBound);

// A request whose title holds at most kTitleBound bytes; none otherwise (as Compose).
std::optional<std::string> TitledRequest(const std::vector<std::string>& fields, std::string_view title);

// "PERM|%c|%d|%s|%s|" ('1' for a board other than 0), or "PERM|%c|%d||%s|" without keys.
std::optional<std::string> PermissionRequest(std::string_view operation, int board, std::string_view keys);
// "H|0|0|" for board 0, else "H|1|%d|".
std::string HeaderRequest(int board);
// The upper list "L|%d %s|0|%d|%c|" (word empty in mode 0) and the lower "L|%d %s|%d|%d|%c|"
// (word empty in mode 1).
std::string UpperListRequest(int mode, std::string_view word, int position);
std::string LowerListRequest(int mode, std::string_view word, int board, int position);
// "RET|1|%d|%s|C|" and "SEE|1|%d|%s|1|".
std::optional<std::string> ItemRequest(int board, std::string_view keys);
std::optional<std::string> PictureRequest(int board, std::string_view key);
// "DEL|0|%s|0|C|" (upper list) or "DEL|1|%d|%s|C|".
std::optional<std::string> DeleteRequest(bool upper, int board, std::string_view keys);

// A write's request and the upload list sent when the host accepts it.
struct Write {
    std::string request;
    std::string uploads;
};
// "WRITE|1|%d|%s|%s|%s|%c|%s|": receiver upper-cased; with an attachment 'Y' and "2|body|file|".
std::optional<Write> OpinionWrite(int board, std::string_view title, std::string_view receiver,
                                  const std::string& bodyPath, const std::string& attachPath, bool attached);
// "%s|1|%d|%s|" + "1|body|" upload for a body file: the application "S|0|%s|%s|", the supporting
// opinion "V|1|%s|%s|".
std::optional<Write> ApplicationWrite(std::string_view title, const std::string& bodyPath);
std::optional<Write> SupportWrite(std::string_view key, const std::string& bodyPath);

// The host's 'P' answers of the forum base.
enum class Answer {
    PermGranted, // "PERM" for DEL/WRITE/REPLY with "OK"
    PermRefused, // the same otherwise: text is field 3
    BoardAnswer, // "PERM" of another operation or short: the board's handling
    Upload,      // "WRITE"/"CHG" with the write-upload flag and "SUCCESS": send the upload list
    Finished,    // "WRITE"/"DEL"/"CHG" otherwise
    ModeRefused, // "SYSOP"/"USER" without "SUCCESS"
    OperatorOn,  // "SYSOP" success
    UserOn,      // "USER" success
    Listed,      // "SEQ"/"MV"/"REG"/"SBBS"
    NoPictures,  // "IMG" without "Y"
    Pictures,    // "IMG" with "Y"
    Other,
};
struct ForumAnswer {
    Answer kind = Answer::Other;
    std::string keyword;   // field 0 upper-cased
    std::string operation; // "PERM": field 1 upper-cased
    bool success = false;
    std::optional<std::string> text;
    int pictureCount = 0;
    std::vector<std::string> pictures;
};
ForumAnswer ParseForumAnswer(const std::vector<std::string>& fields, bool writeUpload);

// A picture name from the host: a bare name (no separator, "..", or control byte).
bool BarePictureName(std::string_view name);

// The marker before the operator's part of a purpose text.
inline constexpr std::string_view kPurposeMarker = "&#/~$};&";
// What the purpose window shows: in operator mode, what follows the marker and one more byte.
std::string PurposeShown(const std::string& text, bool operatorMode);
// The content a change starts from: what follows the marker and two more bytes.
std::string ChangeContent(const std::string& text);

// The waiting forum's 'P' answers.
enum class WaitAnswer {
    VotePermGranted,
    VotePermRefused, // text: field 3
    Upload,          // "S"/"V" with the write-upload flag and "SUCCESS"
    ApplyFinished,   // "S" otherwise
    VoteRefused,     // "V" with "NO": text field 2
    OpinionWanted,   // "V" with "OK"
    VoteFinished,    // "V" otherwise
    Supporters,      // "VDIR" (or any other record) while the supporters window is open
    Dropped,         // "VDIR" without the window
    PassOn,
};
struct WaitReply {
    WaitAnswer kind = WaitAnswer::PassOn;
    bool success = false;
    std::optional<std::string> text;
};
WaitReply ParseWaitAnswer(const std::vector<std::string>& fields, const std::string& record, bool writeUpload,
                          bool supportersOpen);

// A dragged band top y stays when 30 < y < height - 3 * buttonHeight.
bool SplitterAllows(int y, int clientHeight, int buttonHeight);

} // namespace forum
