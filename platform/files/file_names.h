// file_names.h: how the client turns a name into a path. The system's names mix letter cases and
// were written for a case-insensitive file system, so lookups ignore ASCII case; and a name that
// comes from the host or a package is a name, not a path, so it is checked to stay in its folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// A single name to create or open inside a folder: not empty, not "." or "..", no '/', '\' or NUL.
// Bytes are tested one by one, which is exact for CP949: neither separator is ever a trail byte.
bool IsPlainFileName(std::string_view name);

// folder joined with name, where name may hold several components separated by '/' or '\'. Empty
// unless every component is a plain name, so the result always lies inside folder.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder, std::string_view name);

// Whether path, with links and ".." resolved, lies under folder (resolved alike) and is not folder
// itself; false when either cannot be resolved.
bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// The entry of folder whose name equals name without regard to ASCII case (CompareNoCase): the
// exact name when it exists, else the first of the matching names in byte order. Empty when there
// is none, when folder cannot be read, or when name is not a plain name.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// relative ('/' or '\' separated, every component a plain name) resolved below base one component
// at a time with FindFileNoCase. Empty when a component is missing or not a plain name.
std::optional<std::filesystem::path> ResolvePathNoCase(const std::filesystem::path& base,
                                                       std::string_view relative);

} // namespace platform
