// pppd_command.h: how the pppd backend starts pppd. The argument vector names the modem's port and
// the entry's choices; the password never appears in it: it goes into a private options file
// (mode 0600 in a folder of mode 0700 under the temporary folder) that pppd reads through its "file"
// option and that is removed as soon as the link is up or pppd has ended.
#pragma once

#include "platform/ras/dial_backend.h"

#include <string>
#include <vector>

namespace platform {

class PppdSecretFile {
public:
    // Writes the options file holding the password; an empty path() when it could not be written.
    explicit PppdSecretFile(const std::string& password);
    ~PppdSecretFile();
    PppdSecretFile(const PppdSecretFile&) = delete;
    PppdSecretFile& operator=(const PppdSecretFile&) = delete;

    const std::string& path() const { return path_; }
    // Removes the file and its folder (again: nothing).
    void Remove();

private:
    std::string folder_;
    std::string path_;
};

// The text as one word of a pppd options file: in double quotes, with backslash, double quote and
// control bytes escaped (the latter as three octal digits).
std::string QuotePppdWord(const std::string& text);

// pppd's arguments after its program name. secretFile empty: no user and no password.
std::vector<std::string> PppdArguments(const DialRequest& request, const std::string& secretFile);

} // namespace platform
