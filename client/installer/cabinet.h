// cabinet.h: unpacking an update package, a cabinet file (MSCF, stored, MSZIP or Quantum) read with
// libmspack. Entries are bare file names: a cabinet naming a folder, a parent, a drive or an absolute
// path is refused before anything is written.
#pragma once

#include <string>

// Extracts every file of the cabinet into the folder named by destinationPrefix (which ends with
// '/'), with its stored time and its read-only attribute. False when the file is not a cabinet, an
// entry name is refused, or an entry cannot be extracted.
bool ExtractCabinet(const std::string& cabinetPath, const std::string& destinationPrefix);
