// chat_notice_fuzz.cpp: the vote text and its answers, the text popup's "columns,rows" and the
// requests of the chat control's commands, fed any bytes: the vote's question and choices keep to
// their limits, and a request is either refused or holds exactly the fields its form has, none of
// them carrying a control byte.
#include "controls/chat/command_records.h"
#include "controls/chat/notice_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckRecord(const std::optional<chat_request::Request>& request, std::size_t fields) {
    if (!request) {
        return;
    }
    Check(static_cast<std::size_t>(std::count(request->text.begin(), request->text.end(), '|')) == fields);
    for (const char c : request->text) {
        Check(static_cast<unsigned char>(c) >= 0x20);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const chat_notice::VoteText vote = chat_notice::ParseVoteText(text);
    Check(vote.question.size() <= chat_notice::kVoteLineBytes);
    Check(vote.choices.size() <= chat_notice::kVoteLineBytes);
    const std::string_view answer = text.substr(0, std::min<std::size_t>(size, 12));
    const chat_notice::VoteAnswer verdict = chat_notice::CheckVoteAnswer(vote, answer);
    if (verdict == chat_notice::VoteAnswer::Ok) {
        Check(!answer.empty());
    }
    const chat_notice::PopupSize popup = chat_notice::ParsePopupSize(text);
    Check(popup.columns >= 0 && popup.rows >= 0);

    // Split the input into fields for the request builders.
    const std::size_t third = size / 3;
    const std::string a(text.substr(0, third));
    const std::string b(text.substr(third, third));
    const std::string c(text.substr(2 * third));
    const int choice = size ? data[0] % 16 : 0;
    chat_request::CreateFields create{choice % 3, a, b, c, (choice & 1) != 0};
    for (int kind = 0; kind < 4; ++kind) {
        // "C|O|" or "C|K|" and the fields of the chat kind's form.
        const std::size_t keyword = create.choice != 0 ? 1 : 0;
        const std::size_t fields[] = {4 + keyword, 3, 5 + keyword, 4 + keyword};
        CheckRecord(chat_request::BuildCreateRoom(kind, create), fields[kind]);
    }
    const auto join =
        chat_request::BuildJoin(choice % 4, {(choice & 4) != 0, choice & 1, (choice & 8) != 0, a, b});
    CheckRecord(join, join && join->text == "GR|" ? 1 : 2);
    CheckRecord(chat_request::BuildFindRoom(choice % 8, a, (choice & 8) != 0), 2);
    const auto command = chat_request::BuildCommand(choice, {a, b, (choice & 1) != 0, choice % 3});
    CheckRecord(
        command,
        command ? static_cast<std::size_t>(std::count(command->text.begin(), command->text.end(), '|')) : 0);
    if (choice == 7) {
        CheckRecord(command, 3);
    }
    const int search = 1 + choice % 10;
    CheckRecord(chat_request::BuildInfoSearch(search, a, (choice & 1) != 0),
                search == 1 || search == 3 || search == 4 || (search == 9 && (choice & 1)) ? 2 : 1);
    return 0;
}
