// module_registration.h: the install step "VESK98 /RegServer": every control module in the program
// folder registers its classes (its DllRegisterServer), so that a fresh install finds the driver, the
// service-window library's controls and every module later issues add.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The command line asks for the step ("/RegServer" or "-RegServer", in any case).
bool IsRegServerRequest(const std::vector<std::string>& arguments);

// Registers each module of the folder (a file named *.so or *.ocx, in any case, that exports
// DllRegisterServer) but the browser host's builds WEBLEAF<build>.OCX, which the install check puts
// in place as HTML.OCX; libraries without the entry point are passed over. Returns the names of the
// modules whose registration failed.
std::vector<std::string> RegisterModulesIn(const std::filesystem::path& folder);
