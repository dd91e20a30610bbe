// peer_test.h: the fixture of the tests against lrzsz: a registry of their own (where the serial
// link finds its port), a source and a destination folder, and a recording monitor whose messages
// a failed case prints.
#pragma once

#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/tests/peer_rig.h"

#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace term::test {

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry_.path().c_str(), 1);
        platform::ResetRegistryForTests();
        std::filesystem::create_directory(src());
        std::filesystem::create_directory(dst());
        monitor_.SetFolder(dst().string());
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& m : monitor_.messages) {
                std::fprintf(stderr, "  monitor: %s\n", m.c_str());
            }
        }
        LETermZmodem::SetTerminalClosing(false);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    std::filesystem::path src() const { return work_.path() / "src"; }
    std::filesystem::path dst() const { return work_.path() / "dst"; }

    TempFolder registry_;
    TempFolder work_;
    RecordingMonitor monitor_;
};

} // namespace term::test
