// command_dlgs.h: the modeless dialogs that the chat control's and the Go lobby's command and
// settings menus share: the option dialog (room state, echo, whisper), the permission dialog
// (invitation permission, message refusal), the expression-command dialog, the save-chat dialog,
// the header/tail dialog, the room-list settings, the help list and the invitation. Each control
// derives its own class from one of these: it gives the template's ids and texts, attaches its own
// key subclasses to the widgets, and says what a confirmed or cancelled dialog hands to it. A
// dialog checks its fields at OK (an empty required field, or a field that cannot travel in a '|'
// record, keeps it open with its warning) and never sends or destroys itself. Texts are CP949.
#pragma once

#include "chatcommon/dialog_rules.h"
#include "veskutil/dialogunits.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace chatcommon {

// Limits an edit to bytes CP949 bytes, as the text limit of a single-byte edit does.
void LimitEditBytes(QLineEdit& edit, int bytes);
// The text of an edit as CP949 bytes.
std::string EditText(const QLineEdit& edit);

class CCommandDlgBase : public QDialog {
public:
    // warnCaption: the caption of the dialog's warning boxes.
    CCommandDlgBase(QWidget* parent, int templateId, const char* caption, int width, int height,
                    const char* warnCaption);

    // OK: the fields are checked; a refused one keeps the dialog open with its warning.
    void ConfirmIfValid();
    // Cancel, the close box and Esc where no key subclass took it.
    void Dismiss() { Cancelled(); }

protected:
    virtual bool Check() = 0;
    virtual void Confirmed() = 0;
    virtual void Cancelled() = 0;
    // Shows the warning and gives false.
    bool Refuse(const char* text);
    // A field that cannot travel in a record is refused with warning.
    bool CheckField(const std::string& text, const char* warning);
    const DialogUnits& Units() const { return du_; }
    // "확인" and "취소" (ids 1 and 2) at x, y and x + 56, y.
    void AddOkCancel(int x, int y, const char* ok = nullptr, const char* cancel = nullptr);
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    void closeEvent(QCloseEvent* event) override;
    void reject() override { Dismiss(); }
    void accept() override {}

private:
    DialogUnits du_;
    const char* warnCaption_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Room state, echo or whisper: two or three options and one edit.
class COptionDlg : public CCommandDlgBase {
public:
    enum class Mode { State, Echo, Whisper };
    struct Ids {
        int templateId, prompt, label, option1, option2, option3, edit; // option3 0: two options
    };
    COptionDlg(QWidget* parent, const Ids& ids, const char* warnCaption);

    // Texts and edit limit of the mode; the first option chosen; centred. personal: the state
    // mode's third option ("개인으로 변경") can be chosen.
    void SetMode(Mode mode, bool personal = false);
    // The slash commands' argument: state "K" the keyword, "P" personal (when allowed); whisper
    // "S" on, anything else off when otherOff.
    void Preset(const std::string& word, bool otherOff);
    Mode CurrentMode() const { return mode_; }
    int Choice() const { return choice_; }
    const std::string& Text() const { return text_; }
    // The keyword edit of the state mode hides what is typed.
    void SetKeywordHidden(bool hidden) { keywordHidden_ = hidden; }
    QRadioButton* Option(int i) const { return options_[static_cast<std::size_t>(i)]; }
    QLineEdit* Edit() const { return edit_; }
    QLabel* Prompt() const { return prompt_; }

protected:
    bool Check() override;

private:
    void Choose(int choice);
    void ApplyEditRule();

    Mode mode_ = Mode::State;
    bool personal_ = false;
    bool keywordHidden_ = false;
    int choice_ = 0;
    std::string text_;
    QLabel* prompt_;
    QLabel* label_;
    std::array<QRadioButton*, 3> options_{};
    QLineEdit* edit_;
};

// Invitation permission or message refusal: what to do, which way, and a member ID.
class CPermitDlg : public CCommandDlgBase {
public:
    enum class Mode { Invitation, Refusal };
    struct Ids {
        int templateId, action1, action2, direction1, direction2, label, edit;
    };
    CPermitDlg(QWidget* parent, const Ids& ids, const char* warnCaption);

    void SetMode(Mode mode);
    Mode CurrentMode() const { return mode_; }
    int Action() const { return action_; }
    int Direction() const { return direction_; }
    const std::string& Text() const { return text_; }
    QRadioButton* Radio(int i) const { return radios_[static_cast<std::size_t>(i)]; }
    QLineEdit* Edit() const { return edit_; }

protected:
    bool Check() override;

private:
    void ApplyEnableRule();

    Mode mode_ = Mode::Invitation;
    int action_ = 0;
    int direction_ = 0;
    std::string text_;
    std::array<QRadioButton*, 4> radios_{};
    QLabel* label_;
    QLineEdit* edit_;
};

// An expression command and its text.
class CExpressionDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, command, text;
    };
    CExpressionDlg(QWidget* parent, const Ids& ids, const char* warnCaption);
    // The command field holds text and the expression field takes the focus.
    void SetCommand(const std::string& text);
    // Tab in either edit.
    void ToggleEdits();
    const std::string& Command() const { return command_; }
    const std::string& Expression() const { return expression_; }
    QLineEdit* CommandEdit() const { return commandEdit_; }
    QLineEdit* ExpressionEdit() const { return expressionEdit_; }

protected:
    bool Check() override;

private:
    std::string command_;
    std::string expression_;
    QLineEdit* commandEdit_;
    QLineEdit* expressionEdit_;
};

// Saving the chat: the whole of it or the current page, into a file.
class CSaveChatDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, whole, page, find, edit;
        const char* wholeText;
        const char* prompt; // null: none
    };
    // folder gives the download folder the file dialog starts in.
    CSaveChatDlg(QWidget* parent, const Ids& ids, const char* warnCaption,
                 std::function<std::string()> folder);
    // "파일찾기".
    void FindFile();
    int Page() const { return page_; }
    const std::string& Path() const { return path_; }
    QRadioButton* Whole() const { return whole_; }
    QRadioButton* CurrentPage() const { return pageOnly_; }
    QLineEdit* Edit() const { return edit_; }

protected:
    bool Check() override;

private:
    std::function<std::string()> folder_;
    int page_ = 0;
    std::string path_;
    QRadioButton* whole_;
    QRadioButton* pageOnly_;
    QLineEdit* edit_;
};

// What the header/tail dialog reads and writes of its control.
struct HeadTailStore {
    std::function<std::vector<std::string>()> loadHeaders, loadTails;
    // (key, value) into the header or tail section: "HEADNUM"/"TAILNUM" and "V1".."V10".
    std::function<void(const std::string&, const std::string&)> writeHeader, writeTail;
    // The control's header and tail while they are on, else "".
    std::function<std::string()> currentHeader, currentTail;
    // "삭제": the control's header and tail become empty and off.
    std::function<void()> clearCurrent;
};

class CHeadTailDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, header, tail, remove;
    };
    // sorted: the stored lists are shown sorted.
    CHeadTailDlg(QWidget* parent, const Ids& ids, const char* warnCaption, HeadTailStore store, bool sorted);
    // "삭제".
    void DeleteAll();
    const std::string& Header() const { return header_; }
    const std::string& Tail() const { return tail_; }
    QComboBox* HeaderCombo() const { return headerCombo_; }
    QComboBox* TailCombo() const { return tailCombo_; }
    QLineEdit* HeaderEdit() const;
    QLineEdit* TailEdit() const;
    int HeaderCount() const;

protected:
    bool Check() override;

private:
    // Adds text to list, combo box and profile; false (with the warning) when the list is full.
    bool Store(CHeadTailList& list, QComboBox& combo, const std::string& text, bool header);
    static void Fill(QComboBox& combo, const CHeadTailList& list);

    HeadTailStore store_;
    std::string header_;
    std::string tail_;
    QComboBox* headerCombo_;
    QComboBox* tailCombo_;
    CHeadTailList headers_;
    CHeadTailList tails_;
};

// Which lists the waiting room shows and the room range.
class CListSettingsDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, waitRoom, rooms, range;
    };
    // destination 0 both, 1 waiting room, 2 rooms; setDestination takes the new one at OK, before
    // the range is tested.
    CListSettingsDlg(QWidget* parent, const Ids& ids, const char* warnCaption, int destination,
                     const std::string& range, std::function<void(int)> setDestination);
    const std::string& Range() const { return range_; }
    QCheckBox* WaitRoomBox() const { return waitRoom_; }
    QCheckBox* RoomsBox() const { return rooms_; }
    QLineEdit* RangeEdit() const { return edit_; }

protected:
    bool Check() override;

private:
    void OnRoomsClicked();

    std::function<void(int)> setDestination_;
    std::string range_;
    QCheckBox* waitRoom_;
    QCheckBox* rooms_;
    QLineEdit* edit_;
};

// The host's command list and one command's description.
class CHelpDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, list, description;
        const char* caption;
    };
    // listDisabled: the list waits, disabled with OK, for the end of the command list.
    CHelpDlg(QWidget* parent, const Ids& ids, bool listDisabled);
    void AddLine(const std::string& text);
    void SetDescription(const std::string& text);
    void EnableControls(bool enable);
    // The double click: the "H|/cmd|" request of the selected line, or "" (nothing to ask).
    std::string RequestOfSelection() const;
    QListWidget* List() const { return list_; }
    QPlainTextEdit* Description() const { return description_; }

protected:
    bool Check() override { return true; }
    // The double click on a command line with its request.
    virtual void AskDescription(const std::string& request) = 0;

private:
    QListWidget* list_;
    QPlainTextEdit* description_;
};

// The member ID to invite.
class CInviteDlg : public CCommandDlgBase {
public:
    struct Ids {
        int templateId, edit;
        const char* caption;
    };
    CInviteDlg(QWidget* parent, const Ids& ids, const char* warnCaption);
    const std::string& Id() const { return id_; }
    QLineEdit* Edit() const { return edit_; }

protected:
    bool Check() override;

private:
    std::string id_;
    QLineEdit* edit_;
};

} // namespace chatcommon
