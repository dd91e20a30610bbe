// system_info.h: the record describing the client's machine that a login packet may carry for the
// host: "%c|%d|%c|%s|%s|%c|" (processor class, memory in megabytes, operating-system kind and
// version, browser version, network flag) followed by how the member connects. The machine's values
// come from the platform's system identity.
#pragma once

#include "client/connect/connection_records.h"
#include "platform/sysinfo/system_identity.h"

#include <cstdint>
#include <string>

// '1' to '4' for the 386, 486, Pentium and later generations; 'A', 'Q', 'a' for MIPS, Alpha and
// PowerPC on the NT family; 'q' for anything else.
char GetCpuClass(const platform::SystemIdentity& id);
// Total physical memory in megabytes, rounded up.
std::uint32_t GetRamMegabytes(const platform::SystemIdentity& id);
// '2' on the NT family, '1' otherwise.
char GetOsKind(const platform::SystemIdentity& id);
// NT: "major.minor.build"; otherwise the three parts of the build number followed by the sub-version
// text (at most 15 characters).
std::string GetOsVersionText(const platform::SystemIdentity& id);
// The web browser's version text. A missing registry entry of the browser is reported in a message
// box; the version resource of the program it names cannot be read on this system, so the text is
// empty either way.
std::string GetBrowserVersion();
// '1' when the machine has a network interface up besides the loopback, '2' otherwise.
char GetNetworkFlag();
// "1|" and the selected number for a dial-up modem profile, "2|" and the host address for any other;
// empty without a profile.
std::string BuildConnectionPart(const CONNECTION_PROFILE* selected);

// The whole record for the current machine.
std::string BuildSystemInfo(const CONNECTION_PROFILE* selected);
