// section_steps.h: the sections of an update that the install script and the patch program both
// carry out through the journal: placing a list of files into a folder (a WinDir key's folder is
// windows_folders.h), and the REGISTER section with its browser-host variants. Neither restores the journal:
// the caller does, with the message of its own.
#pragma once

#include "client/installer/ins_back.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace installer {

// Places each file of the work folder into folder through the journal, in order; placed(file)
// follows each success. False at the first failure.
bool PlaceFiles(CInsBack& journal, const std::string& folder, const std::vector<std::string>& files,
                const std::function<void(const std::string&)>& placed = {});

enum class RegisterResult { Done, ComponentFailed, VariantFailed };

// REGISTER/OCX: the names upper-cased; the work folder's HTML.OCX goes on as HTML~.OCX. A name
// containing "HTML" is a browser-host variant: placed in binFolder under its own name and, when
// variantMatches(n) holds for the n-th variant, installed and registered as "html.ocx" (the first
// match wins). Every other name is placed and registered. starting(name) comes before each name.
RegisterResult InstallRegisterSection(CInsBack& journal, std::vector<std::string> names,
                                      const std::string& workFolder, const std::string& binFolder,
                                      const std::function<bool(int)>& variantMatches,
                                      const std::function<void(const std::string&)>& starting = {});

} // namespace installer
