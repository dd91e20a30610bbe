// profile_list_ops.cpp: row texts, adding and deleting profiles, the name check and the field
// helpers of the profile dialogs.
#include "client/connect/profiles/profile_list_ops.h"

#include "client/connect/profile_record.h"
#include "platform/text/cp949.h"

#include <climits>
#include <cstdio>

// Builds the cells from the stored fields alone. nNetwork decides what shows: 0 (dial-up) has no
// host address, 1 (LAN) has no phone number and shows its TCP port, and 2 (PPP) shows both phone
// and address.
std::array<std::string, 4> ProfileRowTexts(const CONNECTION_PROFILE& profile) {
    std::array<std::string, 4> cells;
    cells[0] = profile.szServiceName;
    const bool lan = profile.nNetwork == 1;
    if (!lan) {
        // With outside line "9" and number "5551234" the cell reads "9,5551234"; without an
        // outside line it is the bare number.
        cells[1] = profile.szOutsideLine[0] != '\0'
                       ? std::string(profile.szOutsideLine) + "," + profile.szSelectedPhone
                       : std::string(profile.szSelectedPhone);
    }
    if (profile.nNetwork != 0) {
        cells[2] = profile.szHostAddress;
    }
    char port[32] = {};
    if (lan) {
        std::snprintf(port, sizeof port, "%d", profile.nTcpPort);
    } else {
        // Port 2 at speed 57600 reads "COM2/57600".
        std::snprintf(port, sizeof port, "COM%d/%d", profile.nComPort, profile.nBaudRate);
    }
    cells[3] = port;
    return cells;
}

bool AppendDefaultProfile(ProfileList& list) {
    if (list.Count() >= ProfileList::kMaxProfiles) {
        return false;
    }
    auto profile = std::make_unique<CONNECTION_PROFILE>();
    MakeDefaultProfile(*profile);
    list.profiles.push_back(std::move(profile));
    list.nSelected = list.Count() - 1;
    return true;
}

bool DeleteSelectedProfile(ProfileList& list) {
    // An index outside the list is refused as well, since erase below needs a valid position.
    if (list.Count() <= 1 || list.nSelected < 0 || list.nSelected >= list.Count()) {
        return false;
    }
    list.profiles.erase(list.profiles.begin() + list.nSelected);
    // Deleting the last of three rows (index 2) leaves two, so the selection moves to 1; after any
    // other row the index stays and names the profile that followed.
    if (list.nSelected >= list.Count()) {
        list.nSelected = list.Count() - 1;
    }
    return true;
}

bool IsServiceNameTaken(const ProfileList& list, int index, std::string_view name) {
    for (int i = 0; i < list.Count(); ++i) {
        // Skipping index lets a profile keep its own name; an index of -1 compares with every
        // profile.
        if (i != index && name == list.profiles[static_cast<std::size_t>(i)]->szServiceName) {
            return true;
        }
    }
    return false;
}

std::size_t FieldTextLength(std::string_view text, std::size_t maxBytes) {
    // A text never carries its zero into the field; what follows one is not part of it.
    const std::size_t zero = text.find('\0');
    // Without a zero, find gives npos and substr keeps the whole text.
    return platform::DbcsSafeLength(text.substr(0, zero), maxBytes);
}

// " -12ab" gives -12, "+7" gives 7 and "abc" gives 0.
int ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication by ten well inside long long,
        // however many digits follow. A long negative number ends at -INT_MAX.
        if (value > INT_MAX) {
            value = INT_MAX; // a number too long for the field saturates instead of wrapping
        }
    }
    return static_cast<int>(negative ? -value : value);
}
