// transfer_header.h: the text that opens every file of a transfer, in either direction:
// name, size, time, files, total, left, bytes left, separated by spaces.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

struct TransferHeader {
    std::string name;
    DWORD size = 0;
    std::string time;
    WORD files = 0;
    DWORD total = 0;
    WORD left = 0;
    DWORD bytesLeft = 0;
};

// Fields that are missing stay at their defaults.
TransferHeader ParseTransferHeader(std::string_view text);
std::string FormatTransferHeader(const TransferHeader& header);
