// refreshintervaldlg.cpp: the refresh dialog's fields and the spin button bound to the edit.
#include "controls/boardkit/news/refreshintervaldlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace {

constexpr char kCaption[] = "\xC0\xDA\xB5\xBF \xB0\xBB\xBD\xC5 \xBC\xB3\xC1\xA4"; // 자동 갱신 설정
constexpr char kPeriod[] = "\xB0\xBB\xBD\xC5 \xC1\xD6\xB1\xE2 :";                 // 갱신 주기 :
// Stands in the dialog unless the caller sets m_strRange.
constexpr char kRange[] = "(0~60)\xBA\xD0";                                       // (0~60)분
constexpr char kNote[] =
    "(0 \xC0\xD4\xB7\xC2\xBD\xC3 \xBC\xB3\xC1\xA4\xC7\xD8\xC1\xA6)"; // (0 입력시 설정해제)
constexpr char kSet[] = "\xBC\xB3 \xC1\xA4";                         // 설 정
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";                      // 취 소

} // namespace

// Builds the fixed parts only. The caller sets m_nMinutes, m_nMax and m_strRange after
// construction, so OnInitDialog is where they reach the fields.
CRefreshIntervalDlg::CRefreshIntervalDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 159, 81);
    listwnd::AddStatic(this, du, 0, kPeriod, 12, 14, 45, 10);
    m_pMinutes = listwnd::AddEdit(this, du, IDC_MINUTES, 58, 12, 40, 14);
    // Limits the edit to at most ten digits but checks no range; an empty field passes as well, so
    // OnOK still has to test the number.
    m_pMinutes->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_pMinutes));
    m_pSpin = new QSpinBox(this);
    m_pSpin->setObjectName(QString::number(IDC_SPIN));
    m_pSpin->setGeometry(du.Rect(90, 12, 10, 14));
    m_pSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    listwnd::AddStatic(this, du, IDC_RANGE, kRange, 104, 14, 45, 10);
    listwnd::AddStatic(this, du, 0, kNote, 12, 34, 135, 10);
    auto* set = listwnd::AddButton(this, du, platform::IDOK, kSet, 25, 56, 50, 14);
    set->setDefault(true);
    connect(set, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 85, 56, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The spin button moves within its range and writes its position into the edit.
    connect(m_pSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { m_pMinutes->setText(QString::number(value)); });
}

BOOL CRefreshIntervalDlg::OnInitDialog() {
    // Signals are blocked so that setting up the spin button doesn't write into the edit. With 90
    // minutes and a maximum of 60, the spin button starts at 60 while the edit shows 90. A
    // negative maximum counts as 0.
    m_pSpin->blockSignals(true);
    m_pSpin->setRange(0, std::max(m_nMax, 0));
    m_pSpin->setValue(
        static_cast<int>(std::min<unsigned>(m_nMinutes, static_cast<unsigned>(std::max(m_nMax, 0)))));
    m_pSpin->blockSignals(false);
    m_pMinutes->setText(QString::number(m_nMinutes));
    if (!m_strRange.empty()) {
        listwnd::ItemAs<QLabel>(this, IDC_RANGE)->setText(platform::FromCp949(m_strRange));
    }
    listwnd::CenterWindow(this);
    return TRUE;
}

// An empty field, or a number above 4294967295, fails the conversion: the dialog stays open with
// the text selected and m_nMinutes unchanged. A number above m_nMax is accepted, and limiting it
// is left to the caller, as SetRefreshInterval does.
void CRefreshIntervalDlg::OnOK() {
    bool ok = false;
    const unsigned minutes = m_pMinutes->text().toUInt(&ok);
    if (!ok) {
        m_pMinutes->setFocus();
        m_pMinutes->selectAll();
        return;
    }
    m_nMinutes = minutes;
    EndDialog(platform::IDOK);
}
