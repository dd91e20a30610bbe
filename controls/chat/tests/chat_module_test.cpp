// chat_module_test.cpp: CHAT.OCX as the service-window library meets it: registered and created by
// class id on the test site, with its file version for the install check, and its letter mapping:
// which host letters it takes as its own messages (posted, or handled at once for a send option),
// and which go back to the main client unchanged.
#include "controls/chat/chat_interface.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/files/version_record.h"
#include "platform/registry/registry_values.h"
#include "tests/support/service_host.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

using lumo::test::kEventGetSvcData;
using lumo::test::ServiceControlHost;

std::string ChatModule() {
    return lumo::test::StagedModule("CHAT.OCX");
}

class ChatModuleTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(ChatModule()), S_OK);
        ASSERT_EQ(host.Create(CLSID_ChatCtrl, QRect(0, 0, 640, 480)), S_OK);
        host.Call(ChatMethod::CmdLineMsg, reinterpret_cast<LPARAM>("0"));
    }
    void TearDown() override {
        host.Destroy();
        ModuleTest::TearDown();
    }

    // The number of host-data reads so far: each delivered letter reads what waits.
    std::size_t Reads() const { return host.EventsOf(kEventGetSvcData).size(); }
    void Pump() { QCoreApplication::processEvents(); }
    // Whether RecvMsg(msg, letter, lParam, option) came back as EventSendMsg(2, msg, letter, lParam, option).
    bool HandedBack(long msg, char letter, long lParam, long option) {
        host.sent.clear();
        host.Call(ChatMethod::RecvMsg, msg, static_cast<long>(letter), lParam, option);
        Pump();
        return host.sent.size() == 1 && host.sent[0].target == 2 && host.sent[0].msg == msg &&
               host.sent[0].wParam == static_cast<WPARAM>(letter) && host.sent[0].lParam == lParam &&
               host.sent[0].send == static_cast<short>(option);
    }

    ServiceControlHost host{kServiceControlId};
};

TEST_F(ChatModuleTest, StagedWithTheFileVersionTheInstallCheckNeeds) {
    const std::string path = ChatModule();
    std::vector<char> block(GetFileVersionInfoSize(path.c_str(), nullptr));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfo(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\041203B5\\FileVersion", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "98, 30, 0, 3");
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kChatProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ChatCtrl);
}

TEST_F(ChatModuleTest, LettersItDoesNotServeGoBackUnchanged) {
    EXPECT_TRUE(HandedBack(1031, 'U', 5, 0));
    for (const char letter : {'B', 'G', 'X', '7'}) {
        EXPECT_TRUE(HandedBack(1030, letter, 0x00050047, 0)) << letter;
    }
    // The exit letter ends the service, so it comes last.
    for (const char letter : {'6', 'A', 'K', 'L', 'M', 'O', 'Q', 'g', '5'}) {
        const std::size_t before = Reads();
        EXPECT_FALSE(HandedBack(1030, letter, 0x00050047, 0)) << letter;
        EXPECT_EQ(Reads(), before + 1) << letter;
    }
}

TEST_F(ChatModuleTest, ASendOptionHandlesTheLetterAtOnceButOnlyItsLowBitsCount) {
    std::size_t before = Reads();
    host.Call(ChatMethod::RecvMsg, 1030L, static_cast<long>('g'), 0x00050047L, 1L);
    EXPECT_EQ(Reads(), before + 1);
    before = Reads();
    host.Call(ChatMethod::RecvMsg, 1030L, static_cast<long>('g'), 0x00050047L, 0x10000L);
    EXPECT_EQ(Reads(), before);
    Pump();
    EXPECT_EQ(Reads(), before + 1);
}

TEST_F(ChatModuleTest, AfterAPendingExitDialogLettersGoBack) {
    host.Call(ChatMethod::ProcessPendingExit);
    EXPECT_TRUE(HandedBack(1030, 'Q', 0x00050047, 0));
    EXPECT_FALSE(HandedBack(1030, 'O', 0x00050047, 0));
}

TEST_F(ChatModuleTest, ExitVerbsAndTheOwnProfile) {
    Variant possible = host.Call(ChatMethod::IsExitPossible);
    int value = 0;
    possible.Get(&value);
    EXPECT_EQ(value, 1);
    Variant copyable = host.Call(ChatMethod::IsCopyable);
    copyable.Get(&value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(host.LockHeld(2));
    host.Call(ChatMethod::Terminate);
    Pump();
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "ID"),
              "GUEST");
    EXPECT_EQ(host.EventsOf(ServiceEvent::EventServiceExit).size(), 1u);
    EXPECT_FALSE(host.LockHeld(2));
}

} // namespace
