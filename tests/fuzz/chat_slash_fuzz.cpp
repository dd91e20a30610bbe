// chat_slash_fuzz.cpp: typed slash lines of any bytes, in every kind of chat and as the audience:
// a record holds exactly the fields its form has and no control byte, and an argument handed to a
// simple command or a dialog never carries '|'.
#include "controls/chat/slash_interpreter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::size_t Bars(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
}

void CheckRecord(const std::string& record) {
    static const std::map<std::string, std::size_t> kFields = {
        {"N", 2}, {"J", 2}, {"MAX", 2}, {"W", 2}, {"S", 2}, {"GR", 1}, {"ADD", 3}, {"C", 3}, {"WE", 1},
    };
    for (const char c : record) {
        Check(static_cast<unsigned char>(c) >= 0x20);
    }
    const std::string head = record.substr(0, record.find('|'));
    if (head == "T") {
        Check(Bars(record) == (record == "T|O|" ? 2u : 3u));
    } else if (head == "WE") {
        Check(Bars(record) == 1u || Bars(record) == 2u);
    } else {
        const auto found = kFields.find(head);
        Check(found != kFields.end() && Bars(record) == found->second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line = "/" + std::string(reinterpret_cast<const char*>(data), size);
    const chat_slash::SlashContext contexts[] = {{0, 0, false}, {1, 0, false}, {2, 1, false},
                                                 {2, 0, false}, {3, 0, false}, {3, 0, true}};
    for (const auto& context : contexts) {
        const chat_slash::SlashStep step = chat_slash::Interpret(line, context);
        using chat_slash::SlashEffect;
        switch (step.effect) {
        case SlashEffect::Record:
        case SlashEffect::RoomSearch:
        case SlashEffect::ClubUsers:
            CheckRecord(step.text);
            break;
        case SlashEffect::Simple:
            Check(step.argument.find('|') == std::string::npos);
            break;
        default:
            break;
        }
    }
    return 0;
}
