// reading_records.h: the host's answers about reading letters, apart from any window: the password
// answer, the attachment lists of service and internet mail, the RET and COPY answers, the
// transfer result and the file it names, the positions the attachment-list dialog sends and the
// order of an HTML letter's inline files. Texts are CP949 bytes; fields counted from 0.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// Which reading record a 'P' record's first field names, searched in this order.
enum class InfoKind { None, Password, AttList, MultiAttach, MimeInfo, Spam, Ad };
InfoKind KindOfInfoRecord(std::string_view firstField);

// PASSWORD: with more than four fields, field 3 without "YES" accepts at once; with it the member
// must type field 4. Four fields or fewer change nothing.
struct PasswordAnswer {
    enum Kind { Nothing, Accept, Ask } kind = Nothing;
    std::string expected;
};
PasswordAnswer ReadPasswordAnswer(const std::vector<std::string>& fields);

// ATTLIST: a message (field 3 below 1 shows field 4) or the names (non-empty fields from 4 on).
// Four fields or fewer give neither.
struct AttachListAnswer {
    std::string message;
    std::vector<std::string> names;
};
AttachListAnswer ReadAttachList(const std::vector<std::string>& fields);

// MIMEINFO: an HTML letter unless field 1 holds "TEXT"; field 2 above 0 gives the names, fields
// 3 on. Fewer than three fields are no answer.
struct MimeInfoAnswer {
    bool html = false;
    std::vector<std::string> names;
};
std::optional<MimeInfoAnswer> ReadMimeInfo(const std::vector<std::string>& fields);

// RET: "OK" marks the listed letters read and may carry a message; "1" asks for an answer first
// ('P' with the password to type, 'N' without, anything else sends nothing) for letter field 2.
struct RetAnswer {
    enum Kind { Nothing, Read, Answer } kind = Nothing;
    std::vector<int> readNumbers;
    std::string message;
    std::string letter;
    char answer = 0;
    std::string expected;
};
RetAnswer ReadRetAnswer(const std::vector<std::string>& fields);

// The letter numbers of a list "12,13".
std::vector<int> LetterNumbers(std::string_view list);

// A transfer result: 'T' in front of field 0 means the file arrived; exactly "T" is a plain download.
struct TransferResult {
    bool arrived = false;
    bool plain = false;
    std::string path;
};
TransferResult ReadTransferResult(const std::vector<std::string>& fields);

// The real path of a host-named file when it is a regular file (no link) inside one of the
// folders; nothing otherwise.
std::optional<std::filesystem::path> FileInsideFolders(const std::string& path,
                                                       const std::vector<std::filesystem::path>& folders);

// The attachment-list dialog's result: for each chosen entry of the shown list, the 1-based
// position of that entry in the full name list, "%d" then ",%d".
std::string AttachPositions(const std::vector<int>& fullPositions);

// The names the dialog shows (those not holding the exclusion text) with their positions in the
// full list, counted from 1.
std::vector<std::pair<std::string, int>> VisibleAttachNames(const std::vector<std::string>& names,
                                                            std::string_view exclusion);

// The inline names sorted as "%s|%d" tags in ascending byte order: for each sorted place, the
// index of its name.
std::vector<int> InlineOrder(const std::vector<std::string>& names);

// The file name of a path: what follows its last '\\' or '/'.
std::string BareName(std::string_view path);

// An internet attachment's file in the letter's folder: the name cut before its last '(' (the
// host adds the size there); the folder itself when there is no such name. Nothing when the name
// is no plain file name.
std::optional<std::filesystem::path> MimeAttachmentFile(const std::filesystem::path& letterFolder,
                                                        const std::vector<std::string>& names,
                                                        std::size_t index);

} // namespace postly
