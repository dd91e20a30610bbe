// term_codes.h: the terminal's result codes, shared by the links, the port class and the emulator.
// Every result is an int: 0-255 a byte, negative a code.
#pragma once

namespace term {

constexpr int kLinkError = -801;    // the link failed or is closed
constexpr int kNoData = -802;       // nothing to read, or a time-out
constexpr int kNotSupported = -803; // the operation is not offered

// Codes the emulator's private sequences end a read with; the view acts on them.
constexpr int kCodeVideotex = -806;
constexpr int kCodeAcknowledge = -807;
constexpr int kCodeIdentify = -808;
constexpr int kCodeIdentifyC = -809;
constexpr int kCodePictureFirst = -810; // -810 .. -814 by the kind byte '1' .. '5'
constexpr int kCodePictureLast = -814;
constexpr int kCodeNine = -1000;
constexpr int kCodeEight = -1001;
constexpr int kCodeSessionEnd = -1005;

} // namespace term
