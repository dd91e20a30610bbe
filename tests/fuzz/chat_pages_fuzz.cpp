// chat_pages_fuzz.cpp: the pages of the chat's paged list dialogs and the member record of its user
// information dialog fed any bytes: pages split at zero bytes, every kept line at most 1,023 bytes
// of whole characters (plus the user list's number), the buttons and the kept pages consistent.
#include "chatcommon/chat_profile.h"
#include "chatcommon/paged_list.h"
#include "controls/chat/chat_session.h"
#include "platform/text/cp949.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void CheckAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define Check(condition) CheckAt(condition, __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool numbered = data[0] & 1;
    const int pageSize = 17 + (data[0] >> 1) % 4;
    const int skip = (data[0] & 2) ? 3 : 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CChatPagedList list(pageSize, skip,
                        numbered ? CChatPagedList::Style::Numbered : CChatPagedList::Style::Plain);
    std::size_t pages = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\0'), text.size());
        const bool last = end >= text.size();
        list.ReceivePage(text.substr(0, end), last);
        ++pages;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    Check(list.Pages() == static_cast<int>(pages));
    for (const std::string& line : list.Lines()) {
        Check(line.size() <= CChatPagedList::kLineBytes + (numbered ? 11 + 10 : 0));
        ClubLineImage(line);
    }
    for (int step = 0; step < list.Pages() + 1; ++step) {
        list.StepPrevious();
        Check(list.PageLines().size() <= static_cast<std::size_t>(pageSize));
    }
    while (list.StepNext()) {
        Check(list.CurrentPage() <= list.Pages());
    }
    Check(list.PreviousEnabled() == (list.CurrentPage() > 1));

    CChatProfile profile("CHAT");
    CChatSession session(profile);
    const CChatSession::UserInfo info =
        session.ParseUserInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(info.id.size() <= size && info.introduction.size() <= size);
    return 0;
}
