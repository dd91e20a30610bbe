// composer_records.h: the writing side's rules apart from any window: the service letter's header
// record and upload list, the checks on texts that go into '|' records, the internet sender, the
// receiver history, the body file's lines, reply quoting, the composer's host answers, the send
// options, the forward preset and the refusal request. Texts are CP949 bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// A text that may go into a '|' record: no '|' and no control byte.
bool IsRecordSafe(std::string_view text);

// The options of a service letter (the send-options dialog); they stay in force for every later
// letter of the same control.
struct SendOptions {
    bool secret = false;
    std::string password; // at most 8 characters
    bool reserved = false;
    std::string date; // the entered digits, a gap kept as a blank
    bool notify = false;
    bool hostSave = false;
    std::string hostSaveName;
};

// Everything the service letter's header record carries.
struct MailHeader {
    std::string receivers;
    std::string subject;
    bool html = false;
    bool hasBody = false;
    std::filesystem::path bodyFile;
    // "R0W4HtmlText.txt" for an HTML letter, empty otherwise.
    std::string htmlTextCopy;
    // The inline files' names in sorted order, without the prefix.
    std::vector<std::string> inlineNames;
    // The attachments' full paths.
    std::vector<std::string> attachments;
    SendOptions options;
};

// "T" text, "C" text with attachments, "H" HTML, "I" HTML with attachments, "B" attachments only,
// empty for neither.
std::string LetterType(bool html, bool hasBody, bool hasAttachments);
// "WMAILH|receivers|subject|type|P|body|names|password|date||notify||||".
std::string BuildMailHeader(const MailHeader& header);
// The name a file is uploaded and listed under (CP949): the host reads an upload's header as fields
// separated by blanks, and the header record lists names separated by ',', so a blank, a comma,
// a '|' or a control byte becomes '_'. Neither is ever the second byte of a double-byte character.
std::string UploadName(std::string_view name);
// The upload list "count|path|path|...".
std::string BuildUploadList(const std::vector<std::string>& paths);

// The sender of an internet letter: "\"English Name\" <id@domain>".
std::string BuildSender(const std::string& englishName, const std::string& id, const std::string& domain);
// An English name may not hold '"', '<', '>' or a line break (it is quoted in the From header).
bool IsEnglishNameValid(std::string_view name);

// The receiver history to write after a sent letter: the current text first, then the box's items,
// an entry equal (ignoring ASCII case) to an earlier one left empty; at most ten entries, empty
// ones included, of which the caller writes the non-empty ones under keys 0, 1, ...
std::vector<std::string> HistoryToSave(const std::string& current, const std::vector<std::string>& items);

// The lines of a text (CR LF, LF or a lone CR end a line); the last line has no line break.
std::vector<std::string> TextLines(std::string_view text);
// The body file's bytes: every line that had a line break ends in a blank and "\r\n", an empty one
// is a blank and "\r\n", the last line is written unchanged. Lines are never cut.
std::string BodyFileText(std::string_view text);
// The answered letter quoted: every line with '>' in front and its line break turned into a blank
// and "\r\n".
std::string QuoteText(std::string_view text);

// The composer's 'K' answers.
enum class ComposerReply { None, Rid, MailHeader, MailData, SendResult, ReplyStart, ReplyStep };
struct ComposerAnswer {
    ComposerReply kind = ComposerReply::None;
    bool ok = false;
    std::string message;
};
// Reads a 'K' record's fields. A record without the fields its kind needs is None.
ComposerAnswer ReadComposerAnswer(const std::vector<std::string>& fields);

// The forward dialog's preset subject: "FW:sender:" when the list has a sender column, then the
// letter's title.
std::string ForwardSubject(bool hasSenderColumn, const std::string& sender, const std::string& title);

// The refusal request from the member's text: nullopt when a character other than a digit, ','
// or a blank appears. Otherwise the numbers in 1..newest, each followed by a blank.
std::optional<std::string> RefusalNumbers(std::string_view text, int newest);
// The rows of a letter list (numbers in list order, newest first) that print the range of letter
// numbers from a to b (either order): from the row holding the higher number, or the first row
// below it, down to the row holding the lower one.
std::vector<int> PrintRangeRows(const std::vector<int>& numbers, int a, int b);

// The largest request "SPAM|...|" may be with its terminating zero.
constexpr std::size_t kMaxRefusalRequest = 1024;

} // namespace postly
