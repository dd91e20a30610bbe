// fill_ccb.cpp: the profile-to-block copy table and the dial text.
#include "client/connect/fill_ccb.h"

#include "client/connect/modem_driver.h"
#include "platform/sysinfo/system_identity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// Converts a connection profile into the driver's connection block. FillCCB first sets the line,
// modem and script fields shared by every network type, then branches on nNetwork: dial-up and PPP
// get a dial text from BuildDialString, PPP also its user and password, and other types neither.
// The menu, host, port and dial-limit fields come last, so a PPP profile refused in the branch
// returns before they are set. FillCcbMessage turns such a refusal into text for the user.
template <std::size_t To, std::size_t From> void CopyText(char (&to)[To], const char (&from)[From]) {
    // At most To - 1 bytes are taken, so a longer source is cut and a terminating zero has room.
    const std::size_t length = std::min(strnlen(from, From), To - 1);
    std::memcpy(to, from, length);
    // The whole rest of the field is zeroed, not just one byte, so nothing of a longer earlier
    // text stays behind the new one.
    std::memset(to + length, 0, To - length);
}

// Keeps the low eight bits without clamping: 115 stays 115, 300 becomes 44 and -1 becomes 255.
BYTE LowByte(std::int32_t value) {
    return static_cast<BYTE>(value & 0xFF);
}

// The driver's stop-bit code: two stop bits are set as two (the line cannot take one and a half).
BYTE MapStopBits(std::int32_t stopBits) {
    constexpr BYTE kTwoStopBits = 2;
    // One stop bit is code 0 (1 - 1), and two is code 2; the subtraction alone would give 1 for
    // two, which is one and a half.
    return stopBits == 2 ? kTwoStopBits : static_cast<BYTE>(LowByte(stopBits) - 1);
}

// The driver's handshake bits for the profile's flow-control choice; an unknown choice leaves the
// block's bits as they were.
void MapFlowControl(std::int32_t flow, BYTE& bits) {
    static constexpr BYTE kBits[] = {0, 4, 1, 2}; // none, XON/XOFF, DTR/DSR, RTS/CTS
    if (flow >= 0 && flow <= 3) {
        bits = kBits[flow];
    }
}

bool IsEmpty(const char* text) {
    return text[0] == '\0';
}

} // namespace

const char* FillCcbMessage(FillCcbResult result) {
    switch (result) {
    case FillCcbResult::NoPhone:
        // "전화번호를 입력하여 주십시오." (enter the phone number)
        return "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
               "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    case FillCcbResult::NoPppUser:
        // "PPP 사용자ID를 입력하여 주십시오." (enter the PPP user ID)
        return "PPP \xBB\xE7\xBF\xEB\xC0\xDAID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
               "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    case FillCcbResult::NoPppPassword:
        // "PPP 비밀번호를 입력하여 주십시오." (enter the PPP password)
        return "PPP \xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
               "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    default:
        return nullptr;
    }
}

// Speeds are matched exactly, with no search for the nearest one: 300, 7200 and 0 all give 9600.
std::uint32_t MapBaudRate(std::int32_t profileSpeed) {
    switch (profileSpeed) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 14400:
    case 19200:
    case 38400:
    case 56000:
    case 115200:
    case 128000:
    case 256000:
        return static_cast<std::uint32_t>(profileSpeed);
    case 28800:
    case 33600:
        return 38400;
    case 57600:
        return 56000;
    default:
        return 9600;
    }
}

// With outside line "9", selected number "5551234" and list "5551234|5555678|", the text becomes
// "9,5551234|9,5555678|": the selected number goes in first and its copy in the list is skipped.
void BuildDialString(const CONNECTION_PROFILE& profile, CCB& block) {
    constexpr std::size_t kMaxText = sizeof block.szDialList - 1;
    const std::string_view outside(profile.szOutsideLine,
                                   strnlen(profile.szOutsideLine, sizeof profile.szOutsideLine));
    const std::string_view selected(profile.szSelectedPhone,
                                    strnlen(profile.szSelectedPhone, sizeof profile.szSelectedPhone));
    std::string text;
    auto append = [&](std::string_view number) {
        std::string entry;
        if (!outside.empty()) {
            entry.append(outside).append(",");
        }
        entry.append(number).append("|");
        // The whole entry, with its prefix and "|", is measured before anything is added, so a
        // number is never dialled in part.
        if (text.size() + entry.size() > kMaxText) {
            return false;
        }
        text += entry;
        return true;
    };
    // The result needs no test: outside line, comma, number and "|" take at most 10 + 1 + 64 + 1 =
    // 76 characters, which fit into the empty text.
    append(selected);
    const std::string_view list(profile.szPhoneList,
                                strnlen(profile.szPhoneList, sizeof profile.szPhoneList));
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('|', start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        const std::string_view piece = list.substr(start, end - start);
        // For a last piece without "|", end is the list's size, so start passes it and the loop
        // ends.
        start = end + 1;
        // Compared over the piece's own length: a leading part of the selected number counts as it.
        if (piece.empty() || selected.substr(0, piece.size()) == piece) {
            // With "5551234" selected, the piece "555" is skipped too, while the longer "55512345"
            // is kept.
            continue;
        }
        if (!append(piece)) {
            // Stopping here keeps the list's order: a shorter number further on is not tried in
            // place of the one that did not fit.
            break;
        }
    }
    std::memset(block.szDialList, 0, sizeof block.szDialList);
    // The text is at most one byte shorter than the field, so a zero from the clearing above still
    // ends it.
    std::memcpy(block.szDialList, text.data(), text.size());
}

FillCcbResult FillCCB(const CONNECTION_PROFILE& profile, CCB* block) {
    if (!block) {
        return FillCcbResult::NoBlock;
    }
    CCB& ccb = *block;
    ccb.cConnType = LowByte(profile.nNetwork);
    ccb.cLoginMode = LowByte(profile.nLoginMethod);
    ccb.cComPort = LowByte(profile.nComPort);
    ccb.dwBaudRate = MapBaudRate(profile.nBaudRate);
    ccb.cDataBits = LowByte(profile.nDataBits);
    ccb.cStopBits = MapStopBits(profile.nStopBits);
    ccb.cParity = LowByte(profile.nParity);
    // The field is passed by reference because an unknown choice must leave its present value.
    MapFlowControl(profile.nFlowControl, ccb.cFlowControl);
    ccb.cModemCheck = LowByte(profile.bModemCheck);
    // The sense is reversed: a profile with bGui 0 sets the text-only flag to 1, any other value
    // sets it to 0.
    ccb.cTextOnly = profile.bGui == 0 ? 1 : 0;
    CopyText(ccb.szModemInit, profile.szModemInit);
    CopyText(ccb.szDialCommand, profile.szDialCommand);
    CopyText(ccb.szConnectReply, profile.szConnectReply);
    CopyText(ccb.szOkReply, profile.szOkReply);
    CopyText(ccb.szScriptFile, profile.szScriptFile);
    // Only a PPP profile puts its password into the block; none stays from an earlier one.
    ClearCcbDialupPassword(ccb);

    switch (profile.nNetwork) {
    case 0:
        BuildDialString(profile, ccb);
        break;
    case 2:
        // The PPP checks run in the order number, user, password, and the first one missing
        // decides the result; what passed before it is already in the block.
        if (IsEmpty(profile.szSelectedPhone)) {
            return FillCcbResult::NoPhone;
        }
        BuildDialString(profile, ccb);
        if (IsEmpty(profile.szPppUser)) {
            return FillCcbResult::NoPppUser;
        }
        CopyText(ccb.szPppUser, profile.szPppUser);
        if (IsEmpty(profile.szPppPassword)) {
            return FillCcbResult::NoPppPassword;
        }
        CopyText(ccb.szPppPassword, profile.szPppPassword);
        break;
    default:
        break;
    }

    CopyText(ccb.szMenuNumber, profile.szMenuNumber);
    CopyText(ccb.szMenuPrompt, profile.szMenuPrompt);
    CopyText(ccb.szHostAddress, profile.szHostAddress);
    std::snprintf(ccb.szPortNumber, sizeof ccb.szPortNumber, "%d", profile.nTcpPort);
    ccb.cDialWait = LowByte(profile.nDialWait);
    ccb.cDialTries = LowByte(profile.nDialTries);
    // LAN profiles reach this test too, but a refused PPP profile has returned by now and leaves
    // the modem port as it was.
    if (platform::GetSystemIdentity().platformId != platform::VER_PLATFORM_WIN32_NT) {
        AttachModemPort(profile.nComPort);
    }
    return FillCcbResult::Filled;
}

void ClearCcbDialupPassword(CCB& block) {
    // explicit_bzero is used because a plain memset of memory not read again may be optimised
    // away.
    explicit_bzero(block.szPppPassword, sizeof block.szPppPassword);
}
