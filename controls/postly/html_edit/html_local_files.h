// html_local_files.h: the local files an HTML page refers to, apart from any window. Local files
// are the values of src and background attributes that name no remote place: a plain or Windows
// path, or a file: URL. The editor lists them, rewrites them, and resolves them for display only
// inside the page's own folder. Texts are CP949 bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace postly {

// One attribute value in the page: where it stands and what it says.
struct HtmlReference {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string value;
};

// Every src and background attribute's value, in page order.
std::vector<HtmlReference> ScanHtmlReferences(std::string_view html);

// Whether a reference names a local file (no scheme, a drive letter, or file:).
bool IsLocalReference(std::string_view value);

// The local files a page refers to, each once, in page order.
std::vector<std::string> LocalFiles(std::string_view html);

// The page with every local reference equal to a pair's first text replaced by its second.
std::string ReplaceLocalFiles(std::string_view html,
                              const std::vector<std::pair<std::string, std::string>>& replacements);

// A reference for display: a relative path without ".." inside folder, as a file that exists
// there; nothing for anything else (remote places, absolute paths, file: URLs, links out).
std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         std::string_view value);

// A dropped path: an absolute Linux path, or a file: URL made into one; Windows-style texts give
// the part from their drive letter on.
std::string DroppedPath(std::string_view text);

} // namespace postly
