// connection_records.h: the connection profile and saved login records of the main client, and the
// two in-memory lists the connect, re-login and profile dialogs work on. Texts are zero-terminated
// CP949 within their buffers; a buffer's size is also the most that is read from the registry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct CONNECTION_PROFILE {
    std::int32_t nSlot = 0; // position in the list; -1 when its subkey could not be read
    std::int32_t nComPort = 0;
    std::int32_t nBaudRate = 0;
    std::int32_t nDataBits = 0;
    std::int32_t nStopBits = 0;    // 1 or 2
    std::int32_t nFlowControl = 0; // 0 none, 1 XON/XOFF, 2 DTR/DSR, 3 RTS/CTS
    std::int32_t nParity = 0;      // 0 none, 1 odd, 2 even
    char szModemInit[128] = {};
    char szDialCommand[64] = {};
    char szConnectReply[64] = {};
    char szOkReply[64] = {};
    std::int32_t bModemCheck = 0;
    std::int32_t nDialTries = 0;
    std::int32_t nDialWait = 0; // seconds
    char szServiceName[33] = {};
    std::int32_t nNetwork = 0;     // 0 dial-up modem, 1 LAN, 2 PPP
    std::int32_t nLoginMethod = 0; // 0 automatic, 1 manual, 2 login script
    std::int32_t bGui = 0;
    char szMenuNumber[128] = {};
    char szMenuPrompt[17] = {};
    char szScriptFile[260] = {};
    char szHostAddress[100] = {};
    std::int32_t nTcpPort = 0;
    char szOutsideLine[11] = {};
    char szSelectedPhone[65] = {};
    char szPhoneList[200] = {}; // every number followed by "|"
    char szPppUser[16] = {};
    char szPppPassword[16] = {}; // plain text in memory only
};

struct SAVED_LOGIN {
    std::int32_t nSlot = 0; // -1: its subkey could not be read, and it is not written back
    char szMemberId[32] = {};
    char szPassword[32] = {}; // plain text in memory only
};

struct ProfileList {
    static constexpr int kMaxProfiles = 128;
    std::vector<std::unique_ptr<CONNECTION_PROFILE>> profiles;
    int nSelected = 0;

    int Count() const { return static_cast<int>(profiles.size()); }
    // Null when the list is empty.
    CONNECTION_PROFILE* Selected() const;
};

struct LoginList {
    static constexpr int kMaxLogins = 16;
    std::vector<std::unique_ptr<SAVED_LOGIN>> logins; // newest first
    int nSelected = 0;
    std::uint32_t SavePasswords = 0;
    std::uint32_t FirstUse = 0;

    int Count() const { return static_cast<int>(logins.size()); }
    SAVED_LOGIN* Selected() const;
};

// The main client's two lists; user-interface thread only.
ProfileList& TheProfileList();
LoginList& TheLoginList();
