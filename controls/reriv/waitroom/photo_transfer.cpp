// photo_transfer.cpp: the photo name check and the file of a photo transfer.
#include "controls/reriv/waitroom/photo_transfer.h"

#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace reriv {

namespace {

// Checks photo names and keeps one incoming photo in a file for as long as it takes to show it.
// The calls run Open, Write for each piece, then Finish. While fd_ is -1 the pieces are dropped; a
// non-empty path_ marks a file this transfer created and may delete.
constexpr std::size_t kMaxIdLength = 12;

// Plain ranges keep the test independent of the locale and refuse the bytes of CP949 Hangul.
bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsValidPhotoName(std::string_view name) {
    // The first dot splits the name, and its index is the ID's length: "kim7.jpg" gives 4 and
    // ".JPG". A second dot stays in the extension, so "a.b.jpg" is refused.
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > kMaxIdLength) {
        return false;
    }
    const std::string_view id = name.substr(0, dot);
    const std::string extension = platform::AsciiUpper(name.substr(dot));
    return std::all_of(id.begin(), id.end(), IsAsciiAlnum) && (extension == ".BMP" || extension == ".JPG");
}

std::optional<std::string> PhotoFileName(std::string_view header) {
    std::string word;
    chatcommon::GetWord(header, 0, word);
    // At least one character must remain after the three-character prefix is removed.
    if (word.size() <= 3) {
        return std::nullopt;
    }
    std::string_view name(word);
    name.remove_prefix(3);
    const std::size_t cut = name.find_last_of("\\/:");
    if (cut != std::string_view::npos) {
        name.remove_prefix(cut + 1);
    }
    // Checked after the path is cut off, so the result holds no separator.
    if (!IsValidPhotoName(name)) {
        return std::nullopt;
    }
    return std::string(name);
}

CPhotoTransfer::~CPhotoTransfer() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
}

void CPhotoTransfer::Open(const std::string& folder, std::optional<std::string> name) {
    open_ = true;
    stored_ = 0;
    path_.clear();
    memberId_.clear();
    if (!name || folder.empty()) {
        return;
    }
    // Set before the file is made, so Finish still reports the member when creation fails.
    memberId_ = name->substr(0, name->find('.'));
    const std::string path = folder + "/" + *name;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
        path_ = path;
    }
}

void CPhotoTransfer::Write(const char* data, std::size_t count) {
    if (fd_ < 0 || data == nullptr) {
        return;
    }
    // Bytes beyond the limit are dropped silently: with 2000000 stored, a piece of 200000 adds
    // 97152.
    count = std::min(count, kMaxBytes - stored_);
    while (count > 0) {
        // A write may take only part of the piece, so the loop advances by what was written.
        const ssize_t written = ::write(fd_, data, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
        stored_ += static_cast<std::size_t>(written);
    }
}

std::string CPhotoTransfer::Finish(const std::function<void(const std::string&)>& show) {
    open_ = false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // The photo is shown after the close and before the delete, because show needs the complete
    // file.
    if (show && !memberId_.empty()) {
        show(memberId_);
    }
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
    path_.clear();
    return std::exchange(memberId_, std::string());
}

CPhotoTransfer& ThePhotoTransfer() {
    static CPhotoTransfer transfer;
    return transfer;
}

} // namespace reriv
