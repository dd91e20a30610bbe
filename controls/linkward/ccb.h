// ccb.h: the connection block, through which the main client tells the communication driver how to
// reach the host. Both sides know its bytes: 1260 of them, little-endian, byte-packed at fixed
// offsets; texts are NUL-terminated CP949 within their fields. The driver owns the one block of the
// process and hands out its address as selector 64 of GetRingBuffPointer.
#pragma once

#include "platform/core/wintypes.h"

#include <bit>
#include <cstddef>

#pragma pack(push, 1)
struct CCB {
    BYTE cConnType;  // 0 serial line with modem, 1 TCP/IP, 2 dial-up then TCP/IP, 3 TAPI
    BYTE cLoginMode; // 0 automatic, 1 manual, 2 login script
    BYTE cTextOnly;  // 1 terminal-only session
    BYTE cReserved1;
    char szPppUser[16];
    char szPppPassword[17];
    char szMenuNumber[128]; // sent with CR once szMenuPrompt is seen; empty: no access-network menu
    char szMenuPrompt[17];
    char szHostAddress[100];
    char szPortNumber[16]; // decimal text
    char szScriptFile[260];
    char szDialList[240]; // numbers, each followed by "|", the selected one first
    BYTE cComPort;        // 1 = COM1
    BYTE cReserved2;
    DWORD dwBaudRate;
    BYTE cParity; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    BYTE cDataBits;
    BYTE cStopBits;    // 0 one, 1 one and a half, 2 two
    BYTE cFlowControl; // bit 0 DTR/DSR, bit 1 RTS/CTS, bit 2 XON/XOFF
    char szModemInit[128];
    char szDialCommand[64];
    char szConnectReply[64];
    char szOkReply[64];
    BYTE cModemCheck; // 1 = watch the carrier
    BYTE cDialWait;   // seconds
    BYTE cDialTries;
    char szStatusText[129]; // the driver's last status text, at most 80 characters
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the block is little-endian");
static_assert(sizeof(CCB) == 1260);
static_assert(offsetof(CCB, cConnType) == 0);
static_assert(offsetof(CCB, cLoginMode) == 1);
static_assert(offsetof(CCB, cTextOnly) == 2);
static_assert(offsetof(CCB, szPppUser) == 4);
static_assert(offsetof(CCB, szPppPassword) == 20);
static_assert(offsetof(CCB, szMenuNumber) == 37);
static_assert(offsetof(CCB, szMenuPrompt) == 165);
static_assert(offsetof(CCB, szHostAddress) == 182);
static_assert(offsetof(CCB, szPortNumber) == 282);
static_assert(offsetof(CCB, szScriptFile) == 298);
static_assert(offsetof(CCB, szDialList) == 558);
static_assert(offsetof(CCB, cComPort) == 798);
static_assert(offsetof(CCB, dwBaudRate) == 800);
static_assert(offsetof(CCB, cParity) == 804);
static_assert(offsetof(CCB, cDataBits) == 805);
static_assert(offsetof(CCB, cStopBits) == 806);
static_assert(offsetof(CCB, cFlowControl) == 807);
static_assert(offsetof(CCB, szModemInit) == 808);
static_assert(offsetof(CCB, szDialCommand) == 936);
static_assert(offsetof(CCB, szConnectReply) == 1000);
static_assert(offsetof(CCB, szOkReply) == 1064);
static_assert(offsetof(CCB, cModemCheck) == 1128);
static_assert(offsetof(CCB, cDialWait) == 1129);
static_assert(offsetof(CCB, cDialTries) == 1130);
static_assert(offsetof(CCB, szStatusText) == 1131);
