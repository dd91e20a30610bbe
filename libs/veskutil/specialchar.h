// specialchar.h: the special-character input dialog of the utility library. Controls with text input
// open it to pick symbols, jamo, Greek, Cyrillic, kana and other KS C 5601 characters; each pick is
// sent at once to the caller's input window as an input-method character, as if typed.
//
// The input-method state belongs to the target window and is reached through messages: the dialog
// asks IMC_GETOPENSTATUS (a window with an open input method answers 1), and around the character it
// opens a closed one with IMC_SETOPENSTATUS 1 and closes it again with 0.
#pragma once

#include "platform/core/messages.h"
#include "veskutil/resourcehandle.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QPushButton;
class CSpecialCodeGrid;

// Runs the dialog modally with Veskutil's resources current, then makes callerResources current and
// returns the id of the button that closed it (2 for "닫기" or Escape). Callers give the focus back to
// their input window afterwards.
int DoSpecialCodeInputFunc(HINSTANCE callerResources, HWND target);

// Dialog 129.
class CSpecialCodeDlg : public QDialog {
public:
    static constexpr int kCloseId = 2;
    static constexpr int kListId = 1000;
    static constexpr int kPrevId = 1001;
    static constexpr int kNextId = 1003;

    explicit CSpecialCodeDlg(HWND target, QWidget* parent = nullptr);

    int GetCategory() const { return m_iCategory; }
    // Shows category (0 to 30) in the list and the grid, and gives the grid the focus.
    void SetCategory(int category);
    // Back or forward, wrapping between 0 and 30.
    void StepCategory(int delta);
    // Sends the selected cell's character to the target, when the cell has one and the target is a
    // window.
    void SendSelectedChar();
    // Null once the dialog has closed.
    CSpecialCodeGrid* Grid() const { return m_pGrid; }

    // Closing destroys the grid first.
    void done(int result) override;
    void reject() override { done(kCloseId); }

protected:
    // Every key pressed in the dialog also reaches the grid first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HWND m_hTarget;
    int m_iCategory = 2;
    QComboBox* m_pList;
    QPointer<CSpecialCodeGrid> m_pGrid;
};
