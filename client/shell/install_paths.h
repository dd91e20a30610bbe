// install_paths.h: where the client's own files lie. Everything the system keeps in the machine's
// Windows and system folders lives in stand-ins under the install root, so the client writes
// nothing outside the install root and the user's config folder. File names the update path uses
// keep the system's spelling where the host or a package names them, and the Linux form (no
// ".exe", ".so" for a module) for the programs and modules our own build makes.
#pragma once

#include <filesystem>

namespace install {

// $LUMOWIN_ROOT when set, else the parent of the folder that holds the program.
std::filesystem::path InstallRoot(const std::filesystem::path& programPath);
// Stand-in of the Windows folder (WIN.INI lies here) and of the system folder below it.
std::filesystem::path WindowsFolder(const std::filesystem::path& installRoot);
std::filesystem::path SystemFolder(const std::filesystem::path& installRoot);

// The running program (/proc/self/exe).
std::filesystem::path RunningProgram();

// The patch program that the client swaps in at start and starts at exit when a package waits.
inline constexpr char kPatchProgram[] = "Mendrun2";
// The update package the host downloads into DownDir.
inline constexpr char kPatchPackage[] = "vesk98_patch.exe";
// The service's helper library in the system folder, its replacement waiting in TempDir, and the
// name the old copy is kept under.
inline constexpr char kHelperLibrary[] = "lumoutil.so";
inline constexpr char kHelperLibraryNew[] = "~lumoutil.so";
inline constexpr char kHelperLibraryOld[] = "lumoutil.old";
// The service-window library in the program folder, loaded when the member first logs in.
inline constexpr char kServiceWindowLibrary[] = "Panehost.so";

} // namespace install
