// version_probe.cpp: a module that only carries a version record, for the version-record tests.
extern "C" __attribute__((visibility("default"))) int VersionProbeMarker() {
    return 1;
}
