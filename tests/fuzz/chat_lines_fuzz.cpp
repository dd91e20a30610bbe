// chat_lines_fuzz.cpp: the chat session's extractors and host-line parsers fed any bytes. The
// first byte picks the index and separator; every bounded output keeps its limit, and every
// extracted field is a piece of the text before its first NUL.
#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_session.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Runs one input through the chat text helpers and ends the process by abort when a result breaks
// its bound, which the fuzzer records as a crash. The field and line helpers come first, then one
// CChatSession parses entries and user information, and last the same session takes the whole
// input as packet bytes and is drained record by record. Calls without a Check are there to show
// that they return.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte is split by bits: the low four give the index, the next two the separator,
    // the top two a limit of 1, 11, 21 or 31. For 0x52 that is index 2, separator ',' and limit
    // 11.
    const int index = data[0] & 0x0F;
    const char separator = "|, >"[(data[0] >> 4) & 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view head = text.substr(0, text.find('\0'));
    const std::size_t limit = 1 + (data[0] >> 6) * 10;

    std::string out;
    CChatSession::GetField(text, index, separator, out, limit);
    // An empty result passes, since find returns position 0 for it.
    Check(out.size() <= limit && head.find(out) != std::string_view::npos);
    CChatSession::GetRest(text, index, separator, out, limit);
    Check(out.size() <= limit && head.find(out) != std::string_view::npos);
    Check(CChatSession::GetWord(text, index, out) <= head.size());
    CChatSession::GetToken(text, index, out);
    std::string head2;
    CChatSession::SplitLastWord(text, head2, out);
    Check(out.size() <= 12);
    CChatSession::GetBracketed(text);
    Check(CChatSession::ConvertNewlines(text, true).size() <= 2 * head.size());
    CChatSession::ConvertNewlines(text, false);
    CChatSession::IsShortNotice(text);
    CChatSession::IsAllDigits(text);
    for (int t = 0; t <= static_cast<int>(CChatSession::Table::NoticeSubject); ++t) {
        CChatSession::Lookup(static_cast<CChatSession::Table>(t), text);
    }

    CChatProfile profile("CHAT");
    CChatSession session(profile);
    std::string nickname, id, letter, said;
    CChatSession::ParseChatLine(text, nickname, said);
    Check(nickname.size() + said.size() <= 1023 + 20);
    session.ParseEntryLine(text, nickname, id, letter, true);
    Check(letter.size() == 1);
    session.SplitUserEntry(text, nickname, id, letter);
    Check(letter.size() == 1 && id.size() <= 30);
    CChatSession::ParseNickChange(text, nickname, id);
    const int action = CChatSession::FindActionCommand(text);
    Check(action == 0 || (action >= 1952 && action <= 1975));
    session.ParseUserInfo(text);
    CChatSession::BuildUserTable(text);

    session.AppendPacket(reinterpret_cast<const char*>(data), size);
    std::size_t length = 0;
    // Stopping at length zero keeps the loop from spinning on a record that takes nothing off the
    // buffer.
    while (session.FindRecord(length) && length > 0) {
        Check(length <= session.PacketLength());
        session.ConsumeRecord(length);
    }
    return 0;
}
