// create_dlgs.h: the four room-creation dialogs, one per chat kind: 2001 (general: public, private
// or personal room), 2003 (quiet: a keyword only), 2002 (conference: with the minutes choice) and
// 2004 (live). Each checks its keyword and head count, warns and stays open on a bad field, and
// otherwise posts the create command; the control reads the fields, sends the request and
// destroys the dialog. The slash command C presets the openness and keyword.
#pragma once

#include "controls/chat/command_records.h"
#include "controls/chat/dialogs/chat_dialog.h"
#include "platform/core/messages.h"

#include <QLineEdit>

class QRadioButton;

// A field that takes the special-character dialog's picks (input-method characters).
class CChatCharEdit : public QLineEdit, public MessageWindow {
public:
    explicit CChatCharEdit(QWidget* parent) : QLineEdit(parent) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// What tells the four dialogs apart.
struct CreateDialogLayout {
    int templateId;
    int chatKind;
    const char* caption;
    int width, height;
    int radioIds[3]; // openness radios (0: none)
    int minutesIds[2];
    int keywordId, countId, titleId, specialId;
    int maxCount;
};

class CChatCreateDlg : public CChatDialog {
public:
    static constexpr unsigned kOkCommand = 33331;
    static constexpr unsigned kCancelCommand = 33332;

    // The dialog of chat kind 0-3 (2001, 2003, 2002, 2004).
    static CChatCreateDlg* ForChatKind(CChatCtrl& owner, int chatKind);

    // The fields as read at OK.
    const chat_request::CreateFields& Fields() const { return fields_; }
    int Choice() const { return fields_.choice; }
    QLineEdit* Field(int id) const;
    // Mode "K" private, "P" personal (2001 only), anything else public; the keyword is set when
    // the room is not public. Without a keyword only the openness changes.
    void Preset(const std::string& mode, const std::string& keyword);
    void PresetMode(const std::string& mode);

    void OnOK() override;
    void OnCancel() override;
    void OnFocusStep() override;

protected:
    explicit CChatCreateDlg(CChatCtrl& owner, const CreateDialogLayout& layout);
    void OnCloseBox() override { OnCancel(); }

private:
    void SetChoice(int choice);
    void OpennessStep();
    void InsertSpecialCharacters();

    const CreateDialogLayout& layout_;
    chat_request::CreateFields fields_;
    QRadioButton* radios_[3] = {};
    QRadioButton* minutes_[2] = {};
    QLineEdit* keyword_ = nullptr;
    QLineEdit* count_ = nullptr;
    CChatCharEdit* title_ = nullptr;
};

class CChatCreateRoomDlg : public CChatCreateDlg {
public:
    explicit CChatCreateRoomDlg(CChatCtrl& owner);
};
class CChatCreateQuietDlg : public CChatCreateDlg {
public:
    explicit CChatCreateQuietDlg(CChatCtrl& owner);
};
class CChatCreateConfDlg : public CChatCreateDlg {
public:
    explicit CChatCreateConfDlg(CChatCtrl& owner);
};
class CChatCreateLiveDlg : public CChatCreateDlg {
public:
    explicit CChatCreateLiveDlg(CChatCtrl& owner);
};
