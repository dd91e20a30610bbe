// host_page.h: a host page and its pictures without a window: the page text with its stamp and the
// cache check, the driver's transfer record of an 'm' answer, the picture references the document
// walk finds, the rewrite that makes the page look for its pictures beside itself, and the older
// browser's status texts from which picture names are collected. Texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webleaf {

// A host page text: the page name up to the first '^', and the wanted stamp after the last '^'.
struct HostPageText {
    std::string page;
    bool stamped = false;
    std::string wantedStamp;
};
HostPageText SplitHostPageText(std::string_view text);

// True when the cached stamp (the first 12 bytes of the stamp file) is not older than the wanted one,
// both with their two-digit year widened.
bool CachedStampCurrent(std::string_view cached, std::string_view wanted);

// The cached page file of a host page text (the picture folder + "/" + page name), when the text
// carries a stamp, the name is bare, the file exists, its stamp file (the time folder + "/" + base
// name + ".ltm") gives 12 bytes and that cached stamp is not older than the wanted one.
std::optional<std::string> CurrentCachedPage(const HostPageText& text, const std::string& imageOnDir,
                                             const std::string& timeDir);

// One record of the driver's file-transfer announcement: "kind|path|size|".
struct TransferRecord {
    char kind = 0;
    std::string path;
    long size = 0;
};
// Nothing unless the record has exactly three fields and a one-letter kind.
std::optional<TransferRecord> ParseTransferRecord(std::string_view data);

// The extension of a path (after its last '.') contains "HTM" in any case.
bool IsPagePath(std::string_view path);

// The picture reference of a document address, relative to the picture folder as stored; nothing
// for an empty address or reference.
std::optional<std::string> PictureReference(std::string_view address, std::string_view imageOnDir);
// Appends the reference unless an entry of the list, searched from the last, already contains it.
void AddPictureReference(std::vector<std::string>& list, std::string_view address,
                         std::string_view imageOnDir);

// The page text with the folder part of every occurrence of each entry that holds a '/' blanked,
// from the last entry to the first; the length stays the same.
std::string RewritePage(std::string text, const std::vector<std::string>& entries);

// The file name a picture entry is looked for under: the part after its last '\' or '/'; nothing
// when that is not a bare name.
std::optional<std::string> PictureFileName(std::string_view entry);

// The older browser's status texts: the end of a page load, and the picture name of a status text
// about a picture (with a '/' put in front of a name that holds a folder part, flagged by folder).
bool IsDoneStatus(std::string_view status);
std::optional<std::string> CollectedPictureName(std::string_view status, bool* folder);

} // namespace webleaf
