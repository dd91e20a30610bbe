// game_request_dlgs.h: the game-request handshake's three modeless dialogs of the Go lobby: the
// request form (2048 "바둑대국 신청": opponent, time limit, byo-yomi, game kind, handicap and stone
// choice, checked on OK, which leaves the fields in the lobby and posts 33373; Cancel posts 33374),
// the notice of a received request (2052: accept as "/y", "/1" or "/2", refuse as "/z"; posts
// 33411) and the notice of the member's own pending request (2051: "/z" cancels it; posts 33412).
// The lobby window opens, answers and destroys them. Texts are CP949.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"
#include "controls/reriv/waitroom/lobby_requests.h"

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace reriv {

class CWaitRoomWnd;
class CUpDown;

class CGameRequestDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 2048;
    static constexpr int kKeyKind = 10;

    // parent is the lobby's tool bar; the combo box lists the members of the owner's room.
    CGameRequestDlg(CWaitRoomWnd& owner, QWidget* parent);
    // Selects the first entry holding two blanks and the upper-cased id, focusing the time edit;
    // without one the combo box gets the focus.
    void PresetOpponent(const std::string& id);

    int Kind() const { return kind_; }
    int Choice() const { return choice_; }
    const std::string& TimeText() const { return time_; }
    QComboBox* Opponents() const { return opponents_; }
    QLineEdit* TimeEdit() const { return timeEdit_; }
    QLineEdit* ByoyomiEdit() const { return byoyomiEdit_; }
    QLineEdit* HandicapEdit() const { return handicapEdit_; }
    CUpDown* TimeSpin() const { return timeSpin_; }
    void SetKind(int kind);
    void SetChoice(int choice);

    void OnOK() override;
    void OnCancel() override;
    void OnTabKey() override;
    void OnSpaceKey() override;
    void OnKeyFilter(int key) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    void ApplyByoyomiState();
    void OnSpinChanged();

    CWaitRoomWnd& owner_;
    std::string time_ = "0";
    int kind_ = 0;
    int choice_ = 0;
    QComboBox* opponents_;
    QLineEdit* timeEdit_;
    QLineEdit* byoyomiEdit_;
    QLineEdit* handicapEdit_;
    CUpDown* timeSpin_;
    CUpDown* byoyomiSpin_;
    CUpDown* handicapSpin_;
    QRadioButton* kinds_[3];
    QRadioButton* choices_[2];
    QGroupBox* choiceGroup_;
};

class CGameRequestReceivedDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 2052;
    static constexpr int kTextId = 2043;
    static constexpr int kChoiceId = 2004;

    explicit CGameRequestReceivedDlg(CWaitRoomWnd& owner);
    // The request text; the stone choice is offered only for an even game with komi.
    void SetText(const std::string& text);
    const std::string& Answer() const { return answer_; }
    QPushButton* ChoiceButton() const { return choice_; }
    QPushButton* AcceptButton() const { return ok_; }
    QLabel* TextLabel() const { return text_; }

    void OnOK() override;
    void OnCancel() override;
    void OnTabKey() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    CWaitRoomWnd& owner_;
    std::string answer_;
    QLabel* text_;
    QPushButton* choice_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class CGameRequestResultDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 2051;
    static constexpr int kTextId = 2044;

    explicit CGameRequestResultDlg(CWaitRoomWnd& owner);
    void SetText(const std::string& text);
    const std::string& Answer() const { return answer_; }
    QLabel* TextLabel() const { return text_; }

    void OnOK() override {}
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    CWaitRoomWnd& owner_;
    std::string answer_;
    QLabel* text_;
};

} // namespace reriv
