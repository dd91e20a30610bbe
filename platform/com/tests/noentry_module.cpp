// noentry_module.cpp: NOENTRY, a shared library without the entry points of a module, for the
// loader's failure path.
extern "C" __attribute__((visibility("default"))) int NoEntryModuleMarker() {
    return 1;
}
