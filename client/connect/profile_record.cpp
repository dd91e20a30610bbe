// profile_record.cpp: the field table of a connection profile and its reading and writing.
#include "client/connect/profile_record.h"

#include "client/connect/modem_driver.h"
#include "client/connect/password_blob.h"
#include "client/connect/services_names.h"
#include "client/connect/store_values.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

using namespace services;

// The service's dial-up access number and host in a fresh install.
constexpr char kAccessNumber[] = "01433";
constexpr char kHostName[] = "localhost";

// Every field but the PPP password, in the record's order, which is also the order of the values.
template <typename Profile, typename Visitor> void VisitFields(Profile& p, Visitor& v) {
    // Reading and writing both walk this one list, so a field added here is loaded and saved alike
    // and the value names cannot drift apart. Profile is deduced as const when writing. Number
    // takes 32-bit fields; Text takes char arrays and deduces their size from the type, so a
    // pointer would not compile.
    v.Number(kComPort, p.nComPort);
    v.Number(kBaudRate, p.nBaudRate);
    v.Number(kDataBits, p.nDataBits);
    v.Number(kStopBits, p.nStopBits);
    v.Number(kFlowControl, p.nFlowControl);
    v.Number(kParity, p.nParity);
    v.Text(kModemInit, p.szModemInit);
    v.Text(kDialCommand, p.szDialCommand);
    v.Text(kConnectReply, p.szConnectReply);
    v.Text(kOkReply, p.szOkReply);
    v.Number(kModemCheck, p.bModemCheck);
    v.Number(kDialTries, p.nDialTries);
    v.Number(kDialWait, p.nDialWait);
    v.Text(kServiceName, p.szServiceName);
    v.Number(kNetwork, p.nNetwork);
    v.Number(kLoginMethod, p.nLoginMethod);
    v.Number(kGui, p.bGui);
    v.Text(kMenuNumber, p.szMenuNumber);
    v.Text(kMenuPrompt, p.szMenuPrompt);
    v.Text(kScriptFile, p.szScriptFile);
    v.Text(kHostAddress, p.szHostAddress);
    v.Number(kTcpPort, p.nTcpPort);
    v.Text(kOutsideLine, p.szOutsideLine);
    v.Text(kSelectedPhone, p.szSelectedPhone);
    v.Text(kPhoneList, p.szPhoneList);
    v.Text(kPppUser, p.szPppUser);
}

// Holds the bare handle, so the StoreKey it came from must stay open during the walk.
struct FieldReader {
    HKEY key;
    void Number(const char* name, std::int32_t& value) { ReadNumber(key, name, value); }
    template <std::size_t N> void Text(const char* name, char (&text)[N]) { ReadText(key, name, text); }
};

struct FieldWriter {
    HKEY key;
    bool ok = true;
    void Number(const char* name, const std::int32_t& value) {
        // Failures gather in ok without ending the walk, so one value that cannot be stored does
        // not keep the later ones from being tried.
        ok &= WriteDword(key, name, static_cast<std::uint32_t>(value));
    }
    template <std::size_t N> void Text(const char* name, const char (&text)[N]) {
        // strnlen stops at the array's end, so a text filling its field without a zero is not read
        // past it.
        ok &= WriteText(key, name, std::string_view(text, strnlen(text, N)));
    }
};

// A stored blob is deciphered; any other value is the password's own text.
void ReadPppPassword(HKEY key, CONNECTION_PROFILE& profile) {
    std::string stored;
    if (!ReadBytes(key, kPppPassword, kPasswordBlobSize + 1, stored)) {
        return;
    }
    // The length alone tells the two forms apart. For plain text, c_str() ends the copy at the
    // first zero, which drops the zero a REG_SZ is stored with.
    std::string password =
        stored.size() == kPasswordBlobSize ? PasswordFromBlob(stored) : std::string(stored.c_str());
    // Cleared first because copy adds no terminator; taking at most size - 1 bytes leaves the last
    // byte zero.
    std::memset(profile.szPppPassword, 0, sizeof profile.szPppPassword);
    password.copy(profile.szPppPassword, sizeof profile.szPppPassword - 1);
    // A memset here could be optimised away, since the string is not read again.
    explicit_bzero(password.data(), password.size());
}

template <std::size_t N> void SetText(char (&field)[N], const char* text) {
    // Cuts the text to N - 1 bytes plus a zero; the "%s" keeps a percent sign in the text from
    // being taken as a format.
    std::snprintf(field, N, "%s", text);
}

} // namespace

bool ReadConnectionProfile(HKEY parent, int n, CONNECTION_PROFILE& profile) {
    StoreKey key = StoreKey::Open(parent, SlotName(n).c_str());
    if (!key) {
        return false;
    }
    FieldReader reader{key.get()};
    VisitFields(profile, reader);
    ReadPppPassword(key.get(), profile);
    return true;
}

bool WriteConnectionProfile(HKEY parent, int n, const CONNECTION_PROFILE& profile) {
    StoreKey key = StoreKey::Create(parent, SlotName(n).c_str());
    if (!key) {
        return false;
    }
    FieldWriter writer{key.get()};
    VisitFields(profile, writer);
    PasswordBlob blob = MakePasswordBlob(std::string_view(
        profile.szPppPassword, strnlen(profile.szPppPassword, sizeof profile.szPppPassword)));
    // The password is written before writer.ok is looked at; the other way round, a failed field
    // would make && skip the password.
    return WriteBinary(key.get(), kPppPassword, blob.data(), blob.size()) && writer.ok;
}

void MakeDefaultProfile(CONNECTION_PROFILE& profile) {
    // Drops whatever the record held. Fields not set below, such as the script file, outside line
    // and PPP password, keep the fresh record's values.
    profile = CONNECTION_PROFILE{};
    char port[kModemPortTextSize] = {};
    // FindModemPort fills port, so ModemPortNumber may run only after it succeeded. No modem gives
    // 0, which the next line turns into COM1; a 3 stays 3.
    const int modemPort = FindModemPort(port) ? ModemPortNumber(port) : 0;
    profile.nComPort = modemPort > 0 ? modemPort : 1;
    profile.nBaudRate = 56000;
    profile.nDataBits = 8;
    profile.nStopBits = 1;
    profile.nFlowControl = 3;
    profile.nParity = 0;
    SetText(profile.szModemInit, "ATX3E1V1&C1");
    SetText(profile.szDialCommand, "ATDT");
    SetText(profile.szConnectReply, "CONNECT");
    SetText(profile.szOkReply, "OK");
    profile.bModemCheck = 1;
    profile.nDialTries = 3;
    profile.nDialWait = 60;
    SetText(profile.szServiceName, "Veskaro \xC1\xA2\xBC\xD3"); // "Veskaro 접속"
    profile.nNetwork = 0;
    profile.nLoginMethod = 0;
    profile.bGui = 1;
    SetText(profile.szMenuNumber, "1");
    SetText(profile.szMenuPrompt, "Veskaro");
    SetText(profile.szHostAddress, kHostName);
    profile.nTcpPort = 23;
    SetText(profile.szSelectedPhone, kAccessNumber);
    // In the list form each number is followed by "|", so this stores "01433|".
    std::snprintf(profile.szPhoneList, sizeof profile.szPhoneList, "%s|", kAccessNumber);
    SetText(profile.szPppUser, "GUEST");
}
