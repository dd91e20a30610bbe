// kwd_records.h: the widget-free rules of the keyword-search control: its host records ("SUBJECT",
// "CANDELETE" answers and the requests it sends), the tool-bar trimming by service type, and the fax
// dialog's area-code file and number text. Texts are CP949.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kwd {

// The service types the control knows: 22 subject, 23 to 26 keyword lists, 27 delete permission
// asked first, 28 a single text.
constexpr bool KnownType(int type) {
    return type >= 22 && type <= 28;
}

// A "SUBJECT" answer. Fields a short record lacks read as empty, a limit that is no number as 0.
struct SubjectAnswer {
    bool deleteFields = false; // more than two fields: delete allowed and limit were given
    bool deleteAllowed = false;
    unsigned limit = 0;
    bool askSubject = false; // field 1 "Y": the subject prompt comes before the list
    std::string explanation;
};
SubjectAnswer ParseSubject(const std::vector<std::string>& fields);

// A "CANDELETE" answer; the limit only counts when deleting is allowed.
struct CanDeleteAnswer {
    bool allowed = false;
    unsigned limit = 0;
};
CanDeleteAnswer ParseCanDelete(const std::vector<std::string>& fields);

// The leading decimal digits of a field; 0 when it starts with none (a sign included).
unsigned ParseLimit(const std::string& field);

std::string SubjectRequest(const std::string& subject);
std::string DeleteRequest(int board, int queryMode, const std::string& keys);
std::string FaxRequest(const std::string& key, const std::string& number, const std::string& receiver,
                       const std::string& title);
std::string OrderRequest(int queryMode, const std::string& key, unsigned quantity);

// The list and text buttons each service type hides.
std::vector<int> HiddenListButtons(int type);
std::vector<int> HiddenTextButtons(int type, bool deleteAllowed);

// An area entry's code: its text after the last blank (the whole text without one).
std::string AreaCodeOf(const std::string& entry);
// Every decimal digit of the text, in order.
std::string DigitsOf(const std::string& text);
// The number text of a fax request: the area code, "]", the number without its blanks.
std::string FaxNumberText(const std::string& areaCode, const std::string& number);
// The lines of the area-code file, each without its line end and cut to 80 bytes at a character
// boundary; none when the file cannot be opened.
std::optional<std::vector<std::string>> ReadAreaFile(const std::string& path);

} // namespace kwd
