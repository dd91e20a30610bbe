// service_manager.h: CServiceManager, the main client's hub between the frame, the communication
// driver and the service controls. There is exactly one, made by the application object before
// any window and reached through g_pServiceManager. This file holds what start-up and the frame's
// construction use of it: the message target window, the session's advertisement picture names,
// the version file, the Go table path, the prompt sound and the power-off request.
#pragma once

#include "platform/core/messages.h"

#include <string>

class CServiceManager {
public:
    CServiceManager();
    ~CServiceManager();
    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;

    // The version file in the program folder ("Version"/"VersionFileName"): its first four bytes
    // become the local version of the service-window library; a file that is shorter gets "9820"
    // written over its start, a missing one is created with it. FALSE only when the file can be
    // neither opened nor created.
    BOOL ReadVersionFile();
    // Go table path = program folder + user group type + "GoEntry"/"GoEntryFileName".
    void LoadGoEntryPath();
    // Plays the wave file only while "Prompt Voice"/"Use" begins with '1'.
    void PlayPromptWave(const std::string& path, BOOL async);
    // The driver's power-off event: the program asks the desktop to shut down when it exits.
    void RequestPowerOff();

    const std::string& GetLocalVersion() const { return m_strLocalVersion; }

    // Where session events that the host addresses to the client go: the frame, or a window that
    // talks to the host while it is open.
    HWND m_pMsgTarget;
    // Full path of the Go table in use.
    std::string m_strGoEntryFile;
    // The member's user group type (empty before a login).
    std::string m_strUserGroupType;
    // Picture names for the start of a session ("Default Advs") and their time stamps.
    std::string m_strLoginAdv;
    std::string m_strLoginAdvTime;
    std::string m_strNoticeAdv;
    std::string m_strNoticeAdvTime;

private:
    std::string m_strLocalVersion;
};

extern CServiceManager* g_pServiceManager;
