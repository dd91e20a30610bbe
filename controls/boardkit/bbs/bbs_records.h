// bbs_records.h: the board control's widget-free protocol: its 'P' reply records (permissions,
// write answers), the write requests and upload lists of each board kind, the categories of a
// question-and-answer board, the columns a mail reply reads and the text tool bar's buttons by
// board kind. Texts are CP949 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bbs {

// The board kinds (the service code).
enum BoardKind : int {
    kTextBoard = 11,
    kGeneralBoard = 12,
    kOpinionBoard = 13,
    kApplicationBoard = 14,
    kAddressedBoard = 15,
    kQnaBoard = 16,
};

// One 'P' record, split at "|".
struct PermReply {
    enum Kind { Perm, ReplyPerm, Write, Other };
    Kind kind = Other;
    bool granted = false;
    // A granted "PERM": the attachment kinds each followed by "|", or (question-and-answer board)
    // the categories separated by blanks.
    std::string kinds;
    // A refused "RPERM": the host's text, empty when it sent none.
    std::string text;
};
PermReply ParsePermReply(const std::vector<std::string>& fields, bool qnaBoard);

// The categories of a question-and-answer board's list (split at blanks).
std::vector<std::string> SplitCategories(std::string_view list);

// The question-and-answer form's start: its categories, the pre-selected one (-1: none) and, when
// the shown item is a question, the title of its answer.
struct QnaStart {
    std::vector<std::string> categories;
    int selected = -1;
    std::string title;
    bool answering = false;
};
// itemShown: an item's text is shown; writerId and lastColumn are the current row's.
QnaStart PrepareQna(std::vector<std::string> categories, bool itemShown, std::string_view writerId,
                    std::string_view lastColumn);

// A write's request and what is uploaded when the host accepts it.
struct WriteRequest {
    std::string request;
    std::string uploads;
    // The body file the control deletes when the transfer ends (general and opinion boards).
    std::string tempFile;
};
// The part of a path after its last '\' or '/'.
std::string FileNameOf(std::string_view path);
WriteRequest GeneralWrite(std::string_view title, const std::string& bodyPath, const std::string& attachPath,
                          bool attached);
WriteRequest ApplicationWrite(std::string_view title, const std::string& bodyPath, std::string_view address,
                              std::string_view name, std::string_view telephone);
WriteRequest AddressedWrite(std::string_view title, const std::string& bodyPath, std::string_view receiver);
// category: the chosen category; answerKey: the current row's key, used when it is "답변".
WriteRequest QnaWrite(std::string_view title, const std::string& bodyPath, std::string_view category,
                      std::string_view answerKey);

// The columns a mail reply reads: the item key and the writer's ID (-1 when none).
struct ReplyColumns {
    int keyColumn = -1;
    int writerColumn = -1;
};
ReplyColumns FindReplyColumns(const std::vector<std::string>& headings);

// The text tool bar's command ids (2 to 19) a board kind hides.
std::vector<int> HiddenTextButtons(int kind);

} // namespace bbs
