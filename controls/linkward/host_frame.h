// host_frame.h: the wire form of the frames between the driver and the host: start bytes, the
// escape sets of each connection type, the CRC-16 that guards a frame, and the builders that lay a
// control or data frame out in the driver's frame buffer. Pure functions, no link state.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <cstddef>
#include <span>

namespace hostframe {

constexpr BYTE SOH = 0x01; // starts a control frame
constexpr BYTE STX = 0x02; // starts a data frame
constexpr BYTE ETX = 0x03;
constexpr BYTE CR = 0x0D;
constexpr BYTE ESC = 0x18; // an escaped byte follows, XORed with kEscapeXor
constexpr BYTE kEscapeXor = 0x40;

// Connection types of the connection block that pick the escape set.
constexpr BYTE kConnSerial = 0;
constexpr BYTE kConnTcp = 1;
constexpr BYTE kConnPpp = 2;
constexpr BYTE kConnTapi = 3;

// The frame buffer: 1024 payload bytes stuffed to at most 2048 plus the frame overhead.
constexpr std::size_t kFrameBufferSize = 3072;
constexpr std::size_t kMaxSendPayload = 1024;

using FrameBuffer = std::array<BYTE, kFrameBufferSize>;
using FourBytes = std::array<BYTE, 4>;

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR.
WORD Crc16Update(WORD crc, BYTE b);
WORD Crc16(std::span<const BYTE> bytes, WORD crc = 0);

// Whether a stuffed byte is sent as ESC and b ^ 0x40 on that connection type.
bool NeedsEscape(BYTE connType, BYTE b);

// A control frame: SOH, type, field F, B0..B3, ETX, sub-code, CRC, CR. Returns its length.
std::size_t BuildControlFrame(FrameBuffer& out, BYTE connType, BYTE type, WORD field, const FourBytes& bytes,
                              BYTE subCode);
// A data frame: STX, letter, payload (at most kMaxSendPayload bytes; more are not sent), ETX,
// sub-code, CRC, CR. Returns its length.
std::size_t BuildDataFrame(FrameBuffer& out, BYTE connType, BYTE letter, std::span<const BYTE> payload,
                           BYTE subCode);

// A 32-bit value as the four bytes of a frame, high byte first, and back.
FourBytes BigEndian(DWORD value);
DWORD FromBigEndian(const FourBytes& bytes);

} // namespace hostframe
