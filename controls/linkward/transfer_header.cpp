// transfer_header.cpp: parsing and formatting the transfer header.
#include "controls/linkward/transfer_header.h"

#include <cstdlib>
#include <sstream>

namespace {

// Converts the header text to a TransferHeader and back. Number gives 0 for an empty or
// non-numeric field, which is how missing counts end up at their defaults.
unsigned long Number(const std::string& field) {
    return std::strtoul(field.c_str(), nullptr, 10);
}

} // namespace

TransferHeader ParseTransferHeader(std::string_view text) {
    // Text after the first NUL is ignored; without a NUL the whole text is used.
    std::istringstream in{std::string(text.substr(0, text.find('\0')))};
    std::string fields[7];
    for (std::string& field : fields) {
        if (!(in >> field)) {
            // The remaining fields stay empty: "a.bin 10" gives that name, size 10, an empty time
            // and zeros.
            break;
        }
    }
    TransferHeader header;
    header.name = fields[0];
    header.size = static_cast<DWORD>(Number(fields[1]));
    header.time = fields[2];
    header.files = static_cast<WORD>(Number(fields[3]));
    header.total = static_cast<DWORD>(Number(fields[4]));
    header.left = static_cast<WORD>(Number(fields[5]));
    header.bytesLeft = static_cast<DWORD>(Number(fields[6]));
    return header;
}

std::string FormatTransferHeader(const TransferHeader& header) {
    return header.name + ' ' + std::to_string(header.size) + ' ' + header.time + ' ' +
           std::to_string(header.files) + ' ' + std::to_string(header.total) + ' ' +
           std::to_string(header.left) + ' ' + std::to_string(header.bytesLeft);
}
