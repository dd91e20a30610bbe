// helper_module.cpp: a stand-in for the service's helper library, for the swap test to load.
extern "C" int LumoutilTestModuleMarker() {
    return 98;
}
