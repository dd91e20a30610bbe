// profile_list_ops.h: what the connection profiles dialog and its pages do to the in-memory profile
// list (connection_records.h): the texts of a profile's row, adding and deleting a profile, the
// uniqueness of service names, and copying texts into a profile's fixed fields.
#pragma once

#include "client/connect/connection_records.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The four cells of a profile's row: service name, phone number (with its outside-line prefix),
// host address and port or speed.
std::array<std::string, 4> ProfileRowTexts(const CONNECTION_PROFILE& profile);

// Appends a default profile and selects it; false, with the list unchanged, when it is full.
bool AppendDefaultProfile(ProfileList& list);
// Removes the selected profile and keeps the selection in the list; false, with the list unchanged,
// when it holds a single profile (one must always remain).
bool DeleteSelectedProfile(ProfileList& list);
// Whether a profile other than the one at index is named name (bytes compared, case-sensitive).
bool IsServiceNameTaken(const ProfileList& list, int index, std::string_view name);

// How much of text fits into maxBytes without splitting a double-byte character.
std::size_t FieldTextLength(std::string_view text, std::size_t maxBytes);
// Copies text into a fixed zero-terminated field, cut between characters to fit; the rest of the
// field becomes zero.
template <std::size_t N> void SetProfileText(char (&field)[N], std::string_view text) {
    const std::size_t length = FieldTextLength(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

// A number text as the dialogs read it: its leading decimal digits (after blanks and a sign), 0
// without any.
int ParseDecimal(std::string_view text);
