// photo_transfer.h: a member photo the host sends with letter 'g': a header record names the file,
// the following pieces are its bytes, and the next last piece ends it. The name must be
// "<member ID>.BMP" or ".JPG" (letters and digits, at most 12); the file is made in the host's
// upload folder by an exclusive create that follows no link, so a transfer never overwrites or
// reaches outside that folder; at most 2 MB are stored, and only the file this transfer made is
// deleted when it ends. A header with any other name opens a transfer whose bytes are consumed and
// dropped. The transfer is kept once for the module.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace reriv {

// The file name of a header record: its first blank-separated word from the fourth character on,
// reduced to its last path component; nothing when that is not a valid photo name.
std::optional<std::string> PhotoFileName(std::string_view header);
bool IsValidPhotoName(std::string_view name);

class CPhotoTransfer {
public:
    static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;

    ~CPhotoTransfer();

    // Opens a transfer; with a valid name the file folder/name is created (nothing is stored when it
    // exists already or cannot be made).
    void Open(const std::string& folder, std::optional<std::string> name);
    void Write(const char* data, std::size_t count);
    // Closes the file, lets show display the member's photo while it is there, then deletes the file
    // when this transfer made it; gives the member ID of the photo (empty for a dropped transfer).
    std::string Finish(const std::function<void(const std::string& memberId)>& show = {});
    bool IsOpen() const { return open_; }
    // The path of the file being written, empty when nothing is stored.
    const std::string& Path() const { return path_; }

private:
    bool open_ = false;
    int fd_ = -1;
    std::size_t stored_ = 0;
    std::string path_;
    std::string memberId_;
};

// The module's one transfer.
CPhotoTransfer& ThePhotoTransfer();

} // namespace reriv
