// chat_test_support.h: what the chat control's widget-free tests share: CP949 from the UTF-8 of
// the test source, a session owner that records what the session asks of the control, and a
// registry of its own in a temporary folder.
#pragma once

#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_session.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace chattest {

inline std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

class FakeOwner : public CChatSessionOwner {
public:
    int GetChatKind() const override { return chatKind; }
    int GetSubKind() const override { return subKind; }
    std::string HostProfileString(const char* section, const char* key, const char* defaultValue) override {
        const auto found = hostProfile.find({section, key});
        return found != hostProfile.end() ? found->second : std::string(defaultValue);
    }
    void ShowShortNotice(const std::string& text) override { notices.push_back(text); }
    bool IsSmallToolbar() const override { return smallToolbar; }
    void SetSmallToolbar(bool small) override { smallToolbar = small; }
    void LayoutCurrentScreen() override { ++layouts; }
    int HorizontalDpi() const override { return dpi; }

    int chatKind = 0;
    int subKind = 0;
    int dpi = 96;
    bool smallToolbar = false;
    int layouts = 0;
    std::map<std::pair<std::string, std::string>, std::string> hostProfile;
    std::vector<std::string> notices;
};

// A session over a fresh registry.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registryFolder.path().c_str(), 1);
        platform::ResetRegistryForTests();
        session.Create(&owner, CChatSession::kControlId);
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    TempFolder registryFolder;
    FakeOwner owner;
    CChatProfile profile{"CHAT"};
    CChatSession session{profile};
};

} // namespace chattest
