// song_path_guard.h: the song file the karaoke service unpacks in place and deletes when it ends
// must lie inside the folder the client downloads into; a path that leaves it (through "..", a link
// or an absolute name elsewhere) or names no file is refused.
#pragma once

#include <string>

namespace singbox2 {

// True when `path` names an existing regular file whose canonical path lies under the canonical
// `folder`.
bool IsInsideDownloadFolder(const std::string& path, const std::string& folder);

} // namespace singbox2
