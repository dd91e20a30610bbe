// platform_module.h: the platform's optional modules (libplatform_<name>.so beside libplatform.so),
// which carry the heavy libraries (the MIDI synthesizer, the speech engine) that most runs never
// need. A module is loaded the first time one of its entry points is asked for, and stays loaded.
#pragma once

namespace platform {

// The address of entry in module <name>; null when the module or the entry is missing.
void* PlatformModuleEntry(const char* name, const char* entry);

} // namespace platform
