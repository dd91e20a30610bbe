// host_page.cpp: host page texts and stamps, transfer records, picture references and the rewrite.
#include "controls/webleaf/host_page.h"

#include "controls/webleaf/webleaf_rules.h"
#include "controls/webleaf/webleaf_texts.h"
#include "platform/files/file_names.h"
#include "veskutil/stampyear.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace webleaf {

// Decides from plain strings and a few file checks whether a cached page will do, which pictures a
// page needs and how its text must change. References gathered by AddPictureReference form the
// list that RewritePage and PictureFileName work from, so all three rely on the same form: no
// blank inside, and a leading '/' when there is a folder part. Functions returning an optional
// give nothing for input they cannot use. In SplitHostPageText, "P.HTM^1^2" yields page "P.HTM"
// and stamp "2", while a text without '^' is all page and stays unstamped.
HostPageText SplitHostPageText(std::string_view text) {
    HostPageText out;
    out.page = std::string(text.substr(0, text.find('^')));
    const std::size_t last = text.rfind('^');
    if (last != std::string_view::npos) {
        out.stamped = true;
        out.wantedStamp = std::string(text.substr(last + 1));
    }
    return out;
}

// Equal stamps count as current. The years are widened first because a two-digit 00 would
// otherwise sort before 99.
bool CachedStampCurrent(std::string_view cached, std::string_view wanted) {
    return WidenStampYear(cached) >= WidenStampYear(wanted);
}

std::optional<std::string> CurrentCachedPage(const HostPageText& text, const std::string& imageOnDir,
                                             const std::string& timeDir) {
    const auto inFolder = [](const std::string& folder, const std::string& name) {
        return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    };
    // The name must be bare before it is joined to a folder, or it could lead out of the picture
    // folder.
    if (!text.stamped || !platform::IsPlainFileName(text.page) || imageOnDir.empty()) {
        return std::nullopt;
    }
    const std::string local = inFolder(imageOnDir, text.page);
    std::error_code error;
    if (!std::filesystem::exists(local, error)) {
        return std::nullopt;
    }
    std::ifstream stamp(inFolder(timeDir, std::filesystem::path(text.page).stem().string() + ".ltm"),
                        std::ios::binary);
    char cached[12];
    // A missing stamp file or one shorter than 12 bytes counts as not current, even though the
    // page file itself exists.
    if (!stamp || !stamp.read(cached, sizeof cached) ||
        !CachedStampCurrent(std::string_view(cached, sizeof cached), text.wantedStamp)) {
        return std::nullopt;
    }
    return local;
}

std::optional<TransferRecord> ParseTransferRecord(std::string_view data) {
    data = data.substr(0, data.find('\0'));
    std::vector<std::string_view> fields;
    // The loop ends on empty data, so the closing bar adds no field: "B|x|10|" and "B|x|10" both
    // give three. "B|x|10||" gives a fourth, empty one and is refused.
    while (!data.empty()) {
        const std::size_t bar = data.find('|');
        fields.push_back(data.substr(0, bar));
        data = bar == std::string_view::npos ? std::string_view() : data.substr(bar + 1);
    }
    if (fields.size() != 3 || fields[0].size() != 1) {
        return std::nullopt;
    }
    TransferRecord record;
    record.kind = fields[0][0];
    // Copied out of the caller's buffer, so the record stays valid after that buffer changes.
    record.path = std::string(fields[1]);
    const auto [end, error] =
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), record.size);
    // A size that is no number or does not fit a long becomes 0; the record is still accepted.
    if (error != std::errc()) {
        record.size = 0;
    }
    return record;
}

bool IsPagePath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot != std::string_view::npos && ContainsNoCase(path.substr(dot + 1), "HTM");
}

std::optional<std::string> PictureReference(std::string_view address, std::string_view imageOnDir) {
    if (address.empty()) {
        return std::nullopt;
    }
    std::string folder(imageOnDir);
    for (char& c : folder) {
        c = c == '\\' ? '/' : c;
    }
    // Both sides upper-cased: folder names here keep their case, and a page's pictures must be
    // found below the folder whatever case the document gives its address in.
    folder = AsciiUpper(folder);
    std::string_view reference = address;
    const std::size_t found = folder.empty() ? std::string::npos : AsciiUpper(address).find(folder);
    if (found != std::string::npos) {
        const std::size_t after = found + folder.size() + 1;
        // An address that ends with the folder name puts after one past its size, where substr
        // would throw.
        reference = after <= address.size() ? address.substr(after) : std::string_view();
    } else if (const std::size_t colon = address.rfind(':'); colon != std::string_view::npos) {
        reference = address.substr(colon + 1);
    }
    // Cutting at the first blank gives RewritePage the blank-free entries it depends on.
    reference = reference.substr(0, reference.find(' '));
    if (reference.empty()) {
        return std::nullopt;
    }
    std::string out(reference);
    if (out.find('/') != std::string::npos && out.front() != '/') {
        out.insert(out.begin(), '/');
    }
    return out;
}

void AddPictureReference(std::vector<std::string>& list, std::string_view address,
                         std::string_view imageOnDir) {
    const std::optional<std::string> reference = PictureReference(address, imageOnDir);
    if (!reference) {
        return;
    }
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        // Containment is enough: once "/sub/a.gif" is listed, "a.gif" is not added. In the
        // opposite order both are kept.
        if (entry->find(*reference) != std::string::npos) {
            return;
        }
    }
    list.push_back(*reference);
}

// Each occurrence loses its first k bytes to blanks; an entry holds no blank, so no occurrence can
// start inside a blanked run, and the search goes on behind it.
std::string RewritePage(std::string text, const std::vector<std::string>& entries) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::size_t slash = entry->rfind('/');
        if (slash == std::string::npos || entry->find(' ') != std::string::npos) {
            continue;
        }
        const std::size_t k = slash + 1;
        // For "/sub/a.gif" k is 5, so src="/sub/a.gif" keeps its length and becomes five blanks
        // followed by a.gif. Browsers strip leading blanks from an address, which makes it
        // relative to the page.
        for (std::size_t at = text.find(*entry); at != std::string::npos; at = text.find(*entry, at + k)) {
            text.replace(at, k, k, ' ');
        }
    }
    return text;
}

std::optional<std::string> PictureFileName(std::string_view entry) {
    const std::size_t separator = entry.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? entry : entry.substr(separator + 1);
    if (!platform::IsPlainFileName(name)) {
        return std::nullopt;
    }
    return std::string(name);
}

bool IsDoneStatus(std::string_view status) {
    return status == webleaf_text::kDoneKorean || status == "Done";
}

// "picture C:\Img\sub/a.gif loading" is cut after the last backslash and at the next blank, giving
// "/sub/a.gif" with folder set. When nothing is returned, folder is left untouched, so the caller
// must initialise it.
std::optional<std::string> CollectedPictureName(std::string_view status, bool* folder) {
    if (status.find(webleaf_text::kPictureKorean) == std::string_view::npos &&
        status.find("picture") == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t backslash = status.rfind('\\');
    std::string_view name = backslash == std::string_view::npos ? status : status.substr(backslash + 1);
    name = name.substr(0, name.find(' '));
    if (name.empty()) {
        return std::nullopt;
    }
    std::string out(name);
    *folder = false;
    if (out.find('/') != std::string::npos && out.front() != '/') {
        out.insert(out.begin(), '/');
        *folder = true;
    }
    return out;
}

} // namespace webleaf
