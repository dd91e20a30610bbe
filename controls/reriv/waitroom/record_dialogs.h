// record_dialogs.h: the Go lobby's game-record dialogs: the browse dialog (2049 "기보 열람": all
// records, one member's or one record by number; OK posts 33371, Cancel 33372) and the record
// list dialog (3570) that shows the host's list 20 rows a page, asks the host for further pages
// and opens a record through its list box (the first word of a row into the lobby's hand-over
// buffer, then 33371); its Cancel posts 33399. The lobby window opens and destroys both. Texts
// are CP949.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"
#include "controls/reriv/waitroom/game_dialog_checks.h"

#include <QDialog>
#include <QListWidget>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reriv {

class CWaitRoomWnd;

class CRecordBrowseDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 2049;
    static constexpr int kKeyKind = 9;

    // parent is the lobby's tool bar.
    CRecordBrowseDlg(CWaitRoomWnd& owner, QWidget* parent);
    // 0 all records, 1 one member's, 2 one record by number.
    int Choice() const { return choice_; }
    void SetChoice(int choice);
    const std::string& MemberId() const { return id_; }
    const std::string& Number() const { return number_; }
    QLineEdit* IdEdit() const { return idEdit_; }
    QLineEdit* NumberEdit() const { return numberEdit_; }

    void OnOK() override;
    void OnCancel() override;
    void OnTabKey() override;
    void OnSpaceKey() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    CWaitRoomWnd& owner_;
    int choice_ = 0;
    std::string id_;
    std::string number_;
    QLineEdit* idEdit_;
    QLineEdit* numberEdit_;
    QRadioButton* radios_[3];
};

// The list box 2038: a double-click or its "기보" menu opens the selected row's record.
class CRecordListBox : public QListWidget {
public:
    CRecordListBox(CWaitRoomWnd& owner, QWidget* parent, bool popupAllowed);
    // Opens the selected row's record when its first word begins with a letter or a digit.
    void OpenSelected();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // While the host's input box is open it comes to the front instead; true then.
    bool InputBoxFirst();

    CWaitRoomWnd& owner_;
    bool popupAllowed_;
};

class CRecentResultsDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3570;
    explicit CRecentResultsDlg(CWaitRoomWnd& owner);
    // One piece of the host's list; last marks the final piece.
    void AddRows(const std::string& text, bool last);
    void SetCaption(const std::string& caption);
    void EnableCancel(bool enable);
    void OnNext();
    void OnPrevious();
    bool AllReceived() const { return pages_.IsFinished(); }
    int Page() const { return pages_.CurrentPage(); }
    int Pages() const { return pages_.Pages(); }
    CRecordListBox* ListBox() const { return list_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* CancelButton() const { return cancel_; }

    void OnOK() override {}
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void UpdateButtons();
    void ShowPage();

    CWaitRoomWnd& owner_;
    CChatPagedList pages_ = RecordPages();
    CRecordListBox* list_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* cancel_;
};

} // namespace reriv
