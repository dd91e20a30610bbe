// pppd_command.cpp: pppd's argument vector and the private file that carries the password.
#include "platform/ras/pppd_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string.h>
#include <unistd.h>

namespace platform {

// Prepares what pppd is started with: an argument list built from the dial request, and a
// short-lived options file that holds the password outside that list. The file's object must
// outlive pppd's reading of it, as Remove and the destructor delete both file and folder. Its path
// goes to PppdArguments, which adds the user and file options only when the path is not empty.
// path_ is set last, so a path is offered only for a completely written file.
PppdSecretFile::PppdSecretFile(const std::string& password) {
    std::string folder = (std::filesystem::temp_directory_path() / "lumo-ppp-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        return;
    }
    folder_ = folder;
    const std::string path = folder_ + "/options";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Remove();
        return;
    }
    std::string text = "password " + QuotePppdWord(password) + "\n";
    // A short write counts as failure, because a cut password would only show up later as a
    // refused login.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::explicit_bzero(text.data(), text.size());
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        Remove();
        return;
    }
    path_ = path;
}

PppdSecretFile::~PppdSecretFile() {
    Remove();
}

void PppdSecretFile::Remove() {
    // An empty folder_ means nothing was made or it is already gone, so the backend and the
    // destructor may both call this.
    if (folder_.empty()) {
        return;
    }
    ::unlink((folder_ + "/options").c_str());
    ::rmdir(folder_.c_str());
    folder_.clear();
    path_.clear();
}

std::string QuotePppdWord(const std::string& text) {
    std::string word = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20. As
        // unsigned they pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            word += '\\';
            word += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, three digits and the zero: a newline becomes \012 and so
            // cannot end the option line early.
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            word += octal;
        } else {
            word += c;
        }
    }
    return word + "\"";
}

std::vector<std::string> PppdArguments(const DialRequest& request, const std::string& secretFile) {
    std::vector<std::string> args = {request.device.portPath, std::to_string(request.baudRate),
                                     // Stay in the foreground and log to stderr, which the backend reads.
                                     "nodetach", "logfd", "2",
                                     // The service authenticates us; it does not prove itself to us.
                                     "noauth",
                                     // The service gives us our address.
                                     "noipdefault", "maxfail", "1"};
    // A pseudo-terminal has no modem lines to watch.
    if (request.device.portPath.rfind("/dev/pts/", 0) == 0) {
        args.push_back("local");
    }
    if (request.entryOptions & RASEO_RemoteDefaultGateway) {
        args.push_back("defaultroute");
    }
    // pppd uses this compression unless told not to, so a clear flag adds an option, while the
    // default route needs a set flag. Options of 0x18 give "defaultroute" and "noccp" but no
    // "novj".
    if (!(request.entryOptions & RASEO_IpHeaderCompression)) {
        args.push_back("novj");
    }
    if (!(request.entryOptions & RASEO_SwCompression)) {
        args.push_back("noccp");
    }
    if (!secretFile.empty()) {
        args.insert(args.end(), {"user", request.userName, "file", secretFile});
    }
    return args;
}

} // namespace platform
