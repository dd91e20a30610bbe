// fill_ccb.h: filling the communication driver's connection block from the selected connection
// profile just before the connect record is sent, converting what the driver reads differently
// (speed, stop bits, flow control, text-only flag) and building the list of numbers to dial.
#pragma once

#include "client/connect/connection_records.h"
#include "controls/linkward/ccb.h"

#include <cstdint>

enum class FillCcbResult {
    Filled,
    NoBlock,       // the block pointer was null
    NoPhone,       // PPP without a selected number
    NoPppUser,     // PPP without a user name
    NoPppPassword, // PPP without a password
};

// The message the connect dialog shows (caption "안내", OK) for a refused PPP profile, CP949; null
// for the other results.
const char* FillCcbMessage(FillCcbResult result);

// Fills every field the main client writes. A refused PPP profile leaves the block partly filled.
// The dial-up networking password is cleared first and copied only from a PPP profile. Outside the
// NT family, the service's modem driver entry is attached to the profile's port.
FillCcbResult FillCCB(const CONNECTION_PROFILE& profile, CCB* block);

// The dial text: the selected number first, then every other number of the list (a piece equal to
// the selected number, or to its leading part, is left out), each preceded by the outside line and
// "," when there is one and followed by "|". A number that does not fit whole in the 239 characters
// is left out with those after it.
void BuildDialString(const CONNECTION_PROFILE& profile, CCB& block);

// The block's speed for a profile's: the speeds the driver knows, 28800 and 33600 as 38400, 57600 as
// 56000, anything else 9600.
std::uint32_t MapBaudRate(std::int32_t profileSpeed);

// Wipes the dial-up networking password from the block; the driver calls it once it has dialled.
void ClearCcbDialupPassword(CCB& block);
