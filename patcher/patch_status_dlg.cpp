// patch_status_dlg.cpp: the progress dialog's layout, centring and bar stepping. Each change is
// painted at once: the run does not return to the event loop between its steps.
#include "patcher/patch_status_dlg.h"

#include "patcher/patch_texts.h"
#include "platform/text/cp949.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

CPatchStatusDlg::CPatchStatusDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_pProgress(new QProgressBar(this)),
      m_pStatus(new QLabel(this)) {
    setObjectName(QString::number(IDD));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(platform::FromCp949(patchtext::kStatusCaption), this);
    layout->addWidget(caption);
    m_pProgress->setObjectName(QString::number(IDC_PROGRESS));
    m_pProgress->setTextVisible(false);
    layout->addWidget(m_pProgress);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pStatus->setObjectName(QString::number(IDC_STATUS));
    m_pStatus->setText(platform::FromCp949(patchtext::kStatusInitial));
    // Reserves width for later status texts, since the dialog's size is fixed below from its first
    // contents.
    m_pStatus->setMinimumWidth(300);
    groupLayout->addWidget(m_pStatus);
    layout->addWidget(group);
    // Comes after all widgets are in the layout, so the hint covers them, and before the centring,
    // which uses the final size.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// Qt resets the bar when its current value lies outside the new range.
void CPatchStatusDlg::SetRange(int low, int high) {
    m_pProgress->setRange(low, high);
}

void CPatchStatusDlg::SetStep(int step) {
    m_nStep = step;
}

void CPatchStatusDlg::StepIt() {
    // A fresh or reset bar reports a value below its minimum, so counting starts from the minimum
    // instead.
    int pos = m_pProgress->value() < m_pProgress->minimum() ? m_pProgress->minimum() : m_pProgress->value();
    pos += m_nStep;
    // Carries the excess over: in a range of 0 to 100 with step 10, 95 goes to 105 and shows 5,
    // while 90 reaches 100 and stays there.
    if (pos > m_pProgress->maximum()) {
        pos = m_pProgress->minimum() + (pos - m_pProgress->maximum());
    }
    SetPos(pos);
}

void CPatchStatusDlg::SetPos(int pos) {
    m_pProgress->setValue(pos);
    // Paints immediately; an ordinary update would wait for the event loop.
    m_pProgress->repaint();
}

int CPatchStatusDlg::GetPos() const {
    return m_pProgress->value() < m_pProgress->minimum() ? m_pProgress->minimum() : m_pProgress->value();
}

void CPatchStatusDlg::SetStatusText(const std::string& text) {
    m_pStatus->setText(platform::FromCp949(text));
    m_pStatus->repaint();
}

std::string CPatchStatusDlg::StatusText() const {
    return platform::ToCp949(m_pStatus->text());
}
