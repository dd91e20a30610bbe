// module_resources.h: where a module finds its pictures. The resource generator writes them into
// BIN/res/<MODULE>/ of the install root, beside the modules; a module loaded from elsewhere (a test's
// build folder) looks in the program folder's copy instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The folder of the module (shared object or program) that holds `anchor`; empty when unknown.
std::filesystem::path ModuleFolderOf(const void* anchor);

// res/<module>/<file> beside the module holding `anchor` when that file exists or no `exeDir` is
// given; otherwise the same under `exeDir`.
std::filesystem::path ModuleResourcePath(const void* anchor, std::string_view module, std::string_view file,
                                         const std::string& exeDir = {});

} // namespace platform
