// profile_sheet.h: CProfileSheet, the modal sheet "회원정보" in which the member looks another
// member up by ID: the basic page with the member's public data and, when the member has one, the
// photo page. Its caller makes it the message target window while it runs, so the host's answers
// reach it as WM_HOSTEVENT; events it does not take go on to the frame. It ends with Cancel
// ("종료"), 9 ("메모...": write the member a memo) or 12321 ("1:1 대화...": open a talk), after which
// GetSelectedUserID names the member.
#pragma once

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_wait_cursor.h"
#include "client/session/host_dialogs/profile_sheet_basic.h"
#include "client/session/host_dialogs/profile_sheet_image.h"
#include "client/shell/widgets/property_sheet.h"
#include "platform/core/messages.h"

#include <string>

class CProfileSheet : public CPropertySheet, public MessageWindow {
public:
    // userId null or empty: the member types one. caption CP949.
    CProfileSheet(const std::string& caption, QWidget* parent, UINT firstPage, const char* userId,
                  CHostDialogSession& session = ProgramHostDialogSession());

    // The member in the ID field when the sheet ended with 9 or 12321.
    const std::string& GetSelectedUserID() const { return m_strSelectedId; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // For the pages.
    CHostDialogSession& Session() { return m_session; }
    // Drops the photo page and forgets its photo; adds it again.
    void RemovePhotoPage();
    void AddPhotoPage();
    bool HasPhotoPage() const { return m_bImagePage; }
    // "메모..." and "1:1 대화..." become usable once a profile has been answered.
    void EnableMemberButtons();
    // Shows or ends the wait cursor of a request that is out.
    void BeginWait();
    void EndWait();

    CProfileBasic m_basicPage;
    CProfileImage m_imagePage;

protected:
    BOOL OnCommand(UINT id) override;
    void OnCreated() override;
    void OnSysClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);
    // Enter, Escape and closing do nothing while a request is out or the photo is loading.
    bool KeysHeld() const;

    CHostDialogSession& m_session;
    std::string m_strSelectedId;
    bool m_bBasicPage = true;
    bool m_bImagePage = false;
    CHostWaitCursor m_wait{Qt::WaitCursor};
};
