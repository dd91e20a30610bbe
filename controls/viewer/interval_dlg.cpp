// interval_dlg.cpp: the interval dialog's controls and its range check.
#include "controls/viewer/interval_dlg.h"

#include "controls/viewer/viewer_layout.h"
#include "controls/viewer/viewer_texts.h"
#include "platform/prompt/prompt.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace viewer_text;

// Builds a small dialog around one number field, which holds the edited value until OK. The arrow
// buttons change it through Spin, and OnOK parses and checks it before copying it to m_nSeconds.
// After a cancel m_nSeconds is still the value passed in.
CIntervalDlg::CIntervalDlg(QWidget* parent, int seconds) : CDialog(parent), m_nSeconds(seconds) {
    setFont(ViewerDialogFont());
    setWindowTitle(Text(kIntervalCaption));
    const DialogUnits units(font());
    setFixedSize(units.X(124), units.Y(48));
    PlaceControl(new QLabel(Text(kIntervalLabel), this), units, 0, QRect(5, 11, 85, 9));
    m_pEdit = PlaceControl(new QLineEdit(this), units, 209, QRect(93, 10, 17, 12));
    // Limits typing to 0 to 99 but still lets 0, 31 to 99 and an empty field through, so OnOK has
    // to check the range.
    m_pEdit->setValidator(new QIntValidator(0, 99, m_pEdit));
    QWidget* spin = PlaceControl(new QWidget(this), units, 210, QRect(110, 5, 10, 20));
    spin->setToolTip(QString::fromLatin1("Spin1"));
    QToolButton* up = new QToolButton(spin);
    QToolButton* down = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setGeometry(0, 0, spin->width(), spin->height() / 2);
    // The lower button takes the remainder of an odd height: 25 pixels split into 12 and 13.
    down->setGeometry(0, spin->height() / 2, spin->width(), spin->height() - spin->height() / 2);
    connect(up, &QToolButton::clicked, this, [this] { Spin(1); });
    connect(down, &QToolButton::clicked, this, [this] { Spin(-1); });
    QPushButton* ok = PlaceControl(new QPushButton(Text(kOk), this), units, 1, QRect(15, 30, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    QPushButton* cancel = PlaceControl(new QPushButton(Text(kCancel), this), units, 2, QRect(70, 30, 50, 14));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The up-down control's position shows in its buddy.
    const bool inRange = seconds >= kMinSeconds && seconds <= kMaxSeconds;
    // Only the shown text falls back: given 45, the field shows 3 while m_nSeconds stays 45 until
    // OK.
    m_pEdit->setText(QString::number(inRange ? seconds : 3));
}

BOOL CIntervalDlg::OnInitDialog() {
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    // By the Windows dialog convention, FALSE says that the focus has been set here.
    return FALSE;
}

void CIntervalDlg::Spin(int step) {
    // Empty text counts as 0, so a step up shows 1 and a step down wraps to 30. A typed 50 goes to
    // 1 in either direction.
    int value = m_pEdit->text().toInt() + step;
    if (value > kMaxSeconds) {
        value = kMinSeconds;
    } else if (value < kMinSeconds) {
        value = kMaxSeconds;
    }
    m_pEdit->setText(QString::number(value));
}

void CIntervalDlg::OnOK() {
    bool number = false;
    const int value = m_pEdit->text().toInt(&number);
    // Empty text fails the conversion and is refused like a value out of range. The base OnOK is
    // not reached, so the dialog stays open.
    if (!number || value < kMinSeconds || value > kMaxSeconds) {
        platform::MessageBox(this, Cp949(kIntervalRange), "", platform::MB_ICONEXCLAMATION);
        m_pEdit->setFocus();
        return;
    }
    m_nSeconds = value;
    CDialog::OnOK();
}
