// option_dlg.h: CMemoOptionDlg (dialog 252, "환경설정"): the messenger's header and footer, colour
// scheme, icon size, "떴다 ID" auto start, receive times, adding senders, English IDs and keeping
// memos for absent members, with a preview list that shows the chosen look (a double click picks a
// line's colour in the user-defined scheme, a right double click the background). OK hands the
// values back to the messenger. Texts are CP949 bytes.
#pragma once

#include "controls/memo/core/memo_settings.h"
#include "controls/memo/memo_list.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QLineEdit>

class CMessengerDlg;
class QCheckBox;
class QRadioButton;

// Edits 1004 and 1005: '|', CR, LF and control characters are refused, typed or pasted; the
// special-character dialog's picks arrive as input-method characters.
class COptionEdit : public QLineEdit, public MessageWindow {
public:
    explicit COptionEdit(QWidget* parent) : QLineEdit(parent) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CMemoOptionDlg : public CDialog, public IMemoListOwner {
public:
    CMemoOptionDlg(CMessengerDlg& window);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The values after OK.
    const memo::MemoSettings& Values() const { return m_values; }
    bool AutoActivation() const { return m_bAutoActivation; }
    CMemoListBox& Preview() { return *m_pPreview; }
    void SetScheme(int scheme);
    // A double click on a preview line (left: its colour; right: the background).
    void PickLineColour(int row);
    void PickBackground();
    // Button 244: the buddy exposure.
    void RunExposure();

    // IMemoListOwner.
    QColor ListBackground() const override;
    QColor SlotColour(int slot) const override;
    bool ShowsTime() const override;
    QWidget* NoteOwner() override { return this; }

private:
    void FillPreview();

    CMessengerDlg& m_window;
    memo::MemoSettings m_values;
    bool m_bAutoActivation;
    COptionEdit* m_pHeader;
    COptionEdit* m_pFooter;
    QRadioButton* m_pSchemes[3];
    QCheckBox* m_pLarge;
    QCheckBox* m_pAutoStart;
    QCheckBox* m_pTime;
    QCheckBox* m_pAutoAdd;
    QCheckBox* m_pEnglish;
    QCheckBox* m_pKeep;
    CMemoListBox* m_pPreview;
    COptionEdit* m_pLastEdit = nullptr;
};
