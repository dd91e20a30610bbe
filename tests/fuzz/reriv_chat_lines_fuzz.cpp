// reriv_chat_lines_fuzz.cpp: the Go lobby's chat, fed any bytes: a host line split into speaker and
// text, its emote looked up, the text the output view keeps and the capture and save lines written
// from it; the same bytes as a typed slash line, with its room keyword masked; an emote line built
// from them. Nothing grows past its bound: a kept text holds at most 255 bytes,
// a masked line keeps its length, and a step's request fields stay free of '|'.
#include "chatcommon/speaker_lines.h"
#include "controls/reriv/lobbychat/chat_lines.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbychat/slash_words.h"
#include "platform/text/cp949.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string nickname;
    std::string text;
    chatcommon::SplitChatLine(bytes, nickname, text);
    const int emote = reriv::CChatSession::FindEmote(text);
    Check(emote == 0 || (emote >= 1952 && emote <= 1976));
    const std::string shown = reriv::ShownChatText(emote != 0 ? std::string() : nickname, text);
    Check(shown.size() <= reriv::kChatLineBytes);
    Check(reriv::CaptureLine(nickname, shown).size() >= shown.size() + 15);
    Check(reriv::SavedLine(nickname, shown).size() >= shown.size() + 15);

    std::string line = "/" + std::string(bytes);
    const reriv::SlashStep step = reriv::InterpretSlash(line);
    if (step.action == reriv::SlashAction::UserRequest || step.action == reriv::SlashAction::Nickname) {
        Check(step.argument.find('|') == std::string::npos && step.argument.size() <= 10);
    }
    Check(reriv::MaskRoomKeyword(line).size() == line.size());

    const std::size_t half = bytes.size() / 2;
    const std::string line2 = reriv::EmoteLine(std::string(bytes.substr(0, half)),
                                               std::string(bytes.substr(half)), 1952 + size % 26);
    Check(size % 26 == 25 ? line2.empty() : !line2.empty());
    return 0;
}
