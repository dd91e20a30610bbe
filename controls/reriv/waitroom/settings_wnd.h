// settings_wnd.h: CLobbySettingsWnd, the hidden child 510 of the Go lobby that carries out the
// "설정" menu 1871: the picture and phrase commands go to the lobby as settings codes 1 and 3, the
// header/tail dialog 3231 and the list settings 3232 open here, 1876 switches the toolbar size and
// 1877 the chat's scroll lock. A confirmed dialog leaves settings code 6 or 7 and its fields in the
// lobby and posts 33387; Cancel and the close box post 33388. The lobby destroys the window, with
// its dialogs, on either. Texts are CP949.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/reriv/lobbychat/key_controls.h"

#include <QPointer>
#include <QWidget>

class QComboBox;

namespace reriv {

class CWaitRoomWnd;

// A header or tail combo box: its edit child 1001 with the key subclass of kind 71, at most 50 bytes.
class CHeadTailCombo {
public:
    explicit CHeadTailCombo(QComboBox& combo) : combo_(combo) {}
    void Attach(CKeyDialog& owner);
    // Detaches and deletes the edit's key subclass.
    void Release();

private:
    QComboBox& combo_;
    CKeyEdit* keys_ = nullptr;
};

class CChatHeadTailDlg : public chatcommon::CHeadTailDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3231;
    explicit CChatHeadTailDlg(CWaitRoomWnd& owner);
    ~CChatHeadTailDlg() override;
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
    CHeadTailCombo headerCombo_;
    CHeadTailCombo tailCombo_;
};

class CListSettingsDlg : public chatcommon::CListSettingsDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3232;
    explicit CListSettingsDlg(CWaitRoomWnd& owner);
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
};

class CLobbySettingsWnd : public QWidget {
public:
    static constexpr unsigned kId = 510;

    explicit CLobbySettingsWnd(CWaitRoomWnd& lobby);
    ~CLobbySettingsWnd() override;

    // Menu commands 1872-1877; others are ignored.
    void OnMenuCommand(int command);
    CChatHeadTailDlg* HeadTailDialog() const { return headTail_; }
    CListSettingsDlg* ListSettingsDialog() const { return listSettings_; }

private:
    CWaitRoomWnd& lobby_;
    QPointer<CChatHeadTailDlg> headTail_;
    QPointer<CListSettingsDlg> listSettings_;
};

} // namespace reriv
