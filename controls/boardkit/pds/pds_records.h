// pds_records.h: the file room's widget-free rules: which row types have a viewable archive, the
// register request and its upload list, the host's 'P' answers, the names proposed for an FTP copy
// and a title change (read from the item's text after its labels, or made from the clock). Texts are CP949
// bytes.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace pds {

// A "형태" cell whose upper-cased text names an archive kind the host can list.
bool ArchiveTypeAllowed(std::string_view typeCell);

// The two "W" records sent as one request and the upload record that follows the host's "OK".
struct RegisterRequest {
    std::string request;
    std::string upload;
};
// board, title and keyword from the dialog; the saved description and the chosen data file as
// full paths (only their names go into the records).
RegisterRequest RegisterRecords(int board, const std::string& title, const std::string& keyword,
                                const std::string& contentPath, const std::string& dataPath);
// 0 for a data file with the extension TXT (any case), else 1.
int BinaryFlag(std::string_view dataPath);

// The 'P' records the file room handles itself.
struct PdsReply {
    enum Kind { Perm, Write, Other } kind = Other;
    bool granted = false; // "PERM" answered "Y"
};
PdsReply ParsePdsReply(const std::vector<std::string>& fields);

// The word after the first of the labels (in their order) found in text: leading blanks skipped, at
// most maxBytes bytes cut at a character boundary, up to the first blank or line end. Empty when
// no label occurs.
std::string LabelledWord(std::string_view text, const std::vector<std::string>& labels, std::size_t maxBytes);
bool HasAnyLabel(std::string_view text, const std::vector<std::string>& labels);
const std::vector<std::string>& FileNameLabels();
const std::vector<std::string>& KeywordLabels();

// The name proposed for an FTP copy: from the shown item's text when one is shown and names its
// file; otherwise month, day, hour and minute with the row's type (1 to 3 bytes) or "DAT".
std::string FtpProposal(bool itemShown, std::string_view shownText, std::string_view typeCell,
                        const std::tm& now);
// The keyword proposed for a title change: from the shown text, else from the first 100 bytes of
// the viewer's text with its line ends as blanks.
std::string KeywordProposal(std::string_view shownText, std::string_view viewText);

// "TOFTP|board|key|name|n|": n is 1 unless the member ticked overwrite.
std::string FtpRequest(int board, const std::string& key, const std::string& name, bool overwrite);

} // namespace pds
