// transfer_codes.h: the status codes of a file transfer and of the file engine. A transfer keeps its
// status in the monitor (0 good); some codes are only ever return values.
#pragma once

namespace term {

constexpr int kXferLinkError = -801;     // link error, or the terminal is closing
constexpr int kXferTimeout = -802;       // a time-out (a return value)
constexpr int kXferLongPacket = -805;    // a received subpacket over 1,024 bytes (a return value)
constexpr int kXferCancelled = -901;     // the member cancelled
constexpr int kXferOpenFailed = -902;    // opening the file failed
constexpr int kXferReadFailed = -903;    // a read of the file returned nothing
constexpr int kXferWriteFailed = -904;   // a write to the file was short
constexpr int kXferLinkErrors = -907;    // too many errors opening, closing or awaiting acknowledgements
constexpr int kXferTooManyErrors = -908; // too many errors in headers or data
constexpr int kXferRemoteCancel = -914;  // the remote end cancelled or restarted
constexpr int kXferNoBuffers = -920;     // allocating the transfer buffers failed
constexpr int kXferWriteTimeout = -925;  // a buffer could not be written in time
constexpr int kXferNoEngine = -927;      // no file engine
constexpr int kXferPortAbort = -929;     // aborted by the port
constexpr int kXferBadHeader = -931;     // bad header or CRC (a return value)
constexpr int kXferNothingSent = -932;   // a send that sent no file
constexpr int kXferSkipped = -933;       // the file is skipped (receiver)
constexpr int kXferBadEscape = -960;     // bad ZDLE escape

// File engine results.
constexpr int kEngineAlreadyOpen = -950;
constexpr int kEngineOpenFailed = -951;
constexpr int kEngineCloseFailed = -952;
constexpr int kEngineNotOpen = -953;
constexpr int kEngineSeekFailed = -954;
constexpr int kEngineTellFailed = -955;
constexpr int kEngineNoWalkState = -956;

} // namespace term
