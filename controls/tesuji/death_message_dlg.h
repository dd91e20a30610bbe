// death_message_dlg.h: CDeathMessageDlg, the one message box of the problem control, in three modes:
// a timed box that closes itself, the unique modeless wait window that ignores OK and Cancel and
// goes by itself after 15 seconds, and a box with OK. Its text is drawn by CDeathMessageStatic in
// the control's 12-pixel font, centred when it is one line. Its timers run on the process clock.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QWidget>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace tesuji {

class CDeathMessageStatic : public QWidget {
public:
    explicit CDeathMessageStatic(QWidget* parent);
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

class CDeathMessageDlg : public CDialog, public MessageWindow {
public:
    enum Mode { kTimed = 0, kWait = 1, kOk = 2 };

    CDeathMessageDlg(Mode mode, const std::string& text, QWidget* parent, int milliseconds = 0);
    ~CDeathMessageDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    Mode GetMode() const { return m_mode; }
    QString Text() const;

private:
    void Layout();

    Mode m_mode;
    int m_nMilliseconds;
    QLabel* m_picture;
    CDeathMessageStatic* m_text;
    QFrame* m_separator;
    QPushButton* m_ok;
};

// The modes as the control calls them. Texts are CP949; parent may be null.
void ShowWaitWindow(const std::string& text, QWidget* parent);
void HideWaitWindow();
// The wait window on show, or null.
CDeathMessageDlg* WaitWindow();
void ShowTimedMessage(const std::string& text, QWidget* parent, int milliseconds);
void ShowOkMessage(const std::string& text, QWidget* parent);

// The control's font: "굴림", 12 pixels, normal weight.
QFont DeathFont();

} // namespace tesuji
