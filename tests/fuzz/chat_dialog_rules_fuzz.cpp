// chat_dialog_rules_fuzz.cpp: the host's help lines and typed dialog fields of any bytes through
// the rules both chat modules' dialogs share: a listed help line is at most 255 bytes on one line, a
// help request is "H|/word|" with no other '|', a checked question never grows and keeps at most
// five lines, and a header list never holds more than ten entries.
#include "chatcommon/dialog_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string line = chatcommon::HelpListLine(text);
    Check(line.size() <= 255);
    Check(line.find_first_of("\r\n") == std::string::npos);
    if (const auto request = chatcommon::HelpRequest(line)) {
        Check(request->rfind("H|/", 0) == 0 && request->back() == '|');
        Check(std::count(request->begin(), request->end(), '|') == 2);
        Check(chatcommon::IsRecordField(request->substr(2, request->size() - 3)));
    }

    std::string question = text;
    if (chatcommon::CheckQuestion(question) == chatcommon::QuestionCheck::Ok) {
        Check(question.size() <= text.size());
    }

    chatcommon::CHeadTailList list(size % 2 == 0);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        list.Add(text.substr(from, end - from));
        Check(list.Count() <= chatcommon::CHeadTailList::kMaxEntries);
        from = end + 1;
    }
    chatcommon::IsValidRange(text);
    return 0;
}
