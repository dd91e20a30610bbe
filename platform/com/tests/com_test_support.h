// com_test_support.h: what tests of modules and controls share: a QApplication for the whole test
// program, a fixture with a registry of its own in a temporary folder (modules are unloaded when a
// test ends), the paths of the modules the build made, and a container that records the events of its
// controls.
#pragma once

#include "platform/com/control_site.h"

#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace comtest {

// <name>.so in the staged install root's BIN folder, where the build puts the modules.
std::string ModulePath(const char* name);
// <name>.so among the test programs, where the test modules stay.
std::string TestModulePath(const char* name);

// True while the module at that path is loaded in this process.
bool IsModuleLoaded(const std::string& path);

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Unloads the modules whose objects are gone (their exit work runs), then forgets the registry.
    void TearDown() override;

    std::filesystem::path folder_;
};

struct FiredEvent {
    UINT controlId;
    DISPID id;
    std::vector<Variant> args;
};

// Holds the (control id, dispatch id) pairs it was given; records those events and ignores others.
class RecordingContainer : public QWidget, public platform::ControlEvents {
public:
    explicit RecordingContainer(std::set<std::pair<UINT, DISPID>> held) : held_(std::move(held)) {}

    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

    std::vector<FiredEvent> events;

private:
    std::set<std::pair<UINT, DISPID>> held_;
};

} // namespace comtest
