// specialchar.cpp: the special-character dialog: its layout, category stepping, and delivering the
// picked character to the target window.
#include "veskutil/specialchar.h"

#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"
#include "veskutil/specialchar_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Lays out the dialog and keeps its list, step buttons and grid on one current category. List
// choices, buttons and grid steps all end in SetCategory, which stores the index and updates both
// views. A pick in the grid runs SendSelectedChar, which turns the selected cell into a character
// code and sends it to the target window while the dialog stays open. Closing takes the grid away
// first, so the methods that use it test m_pGrid.
constexpr int kCategoryCount = static_cast<int>(kSpecialCharCategories.size());

// 9-point "굴림", for which the Nanum faces stand in.
QFont DialogFont() {
    QFont font;
    font.setFamilies({platform::FromCp949("\xB1\xBC\xB8\xB2"), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    return font;
}

QPushButton* AddButton(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du) {
    auto* button = new QPushButton(platform::FromCp949(text), dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(units.Rect(du.x(), du.y(), du.width(), du.height()));
    return button;
}

} // namespace

CSpecialCodeDlg::CSpecialCodeDlg(HWND target, QWidget* parent) : QDialog(parent), m_hTarget(target) {
    setObjectName(QStringLiteral("129"));
    setWindowTitle(
        platform::FromCp949("\xC6\xAF\xBC\xF6 \xB9\xAE\xC0\xDA \xC0\xD4\xB7\xC2")); // 특수 문자 입력
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.Rect(0, 0, 239, 71).size());

    // Created in the template's order, which is also the tab order.
    QPushButton* close = AddButton(this, units, kCloseId, "\xB4\xDD\xB1\xE2", QRect(196, 44, 38, 14)); // 닫기
    auto* label =
        new QLabel(platform::FromCp949("\xC6\xAF\xBC\xF6\xB9\xAE\xC0\xDA\xC0\xC7 \xC1\xBE\xB7\xF9:"),
                   this); // 특수문자의 종류:
    label->setGeometry(units.Rect(7, 7, 64, 10));
    m_pList = new QComboBox(this);
    m_pList->setObjectName(QString::number(kListId));
    for (const SpecialCharCategory& category : kSpecialCharCategories) {
        m_pList->addItem(platform::FromCp949(category.name));
    }
    const QRect listRect = units.Rect(80, 7, 94, 59);
    m_pList->setGeometry(listRect.x(), listRect.y(), listRect.width(), m_pList->sizeHint().height());
    QPushButton* prev = AddButton(this, units, kPrevId, "<<", QRect(196, 8, 14, 11));
    QPushButton* next = AddButton(this, units, kNextId, ">>", QRect(219, 8, 14, 11));
    m_pGrid = new CSpecialCodeGrid(this);

    connect(close, &QPushButton::clicked, this, [this] { done(kCloseId); });
    connect(prev, &QPushButton::clicked, this, [this] { StepCategory(-1); });
    connect(next, &QPushButton::clicked, this, [this] { StepCategory(1); });
    connect(m_pList, &QComboBox::currentIndexChanged, this, [this](int index) {
        // SetCategory stores m_iCategory before it changes the list, so the signal caused by that
        // change finds the same index and stops here instead of calling SetCategory again. An
        // index of -1 means that the list has no current item.
        if (index >= 0 && index != m_iCategory) {
            SetCategory(index);
        }
    });
    connect(m_pGrid, &CSpecialCodeGrid::sendRequested, this, &CSpecialCodeDlg::SendSelectedChar);
    connect(m_pGrid, &CSpecialCodeGrid::categoryStepped, this, &CSpecialCodeDlg::StepCategory);
    for (QWidget* control : {static_cast<QWidget*>(close), static_cast<QWidget*>(m_pList),
                             static_cast<QWidget*>(prev), static_cast<QWidget*>(next)}) {
        control->installEventFilter(this);
    }

    SetCategory(m_iCategory);
    // The dialog manager's default focus, the first tab stop, has the last word.
    close->setFocus();
}

void CSpecialCodeDlg::SetCategory(int category) {
    m_iCategory = category;
    m_pList->setCurrentIndex(category);
    if (m_pGrid) {
        m_pGrid->SetCategory(category);
        m_pGrid->setFocus();
    }
}

void CSpecialCodeDlg::StepCategory(int delta) {
    // The added count keeps the left side of the remainder from going negative: with 31
    // categories, back from 0 is (0 - 1 + 31) % 31 = 30, where -1 % 31 would stay -1.
    SetCategory((m_iCategory + delta + kCategoryCount) % kCategoryCount);
}

void CSpecialCodeDlg::SendSelectedChar() {
    if (!m_pGrid) {
        return;
    }
    const SpecialCharCategory& category = kSpecialCharCategories[static_cast<std::size_t>(m_iCategory)];
    const WORD code = category.CodeAt(m_pGrid->GetSelectedCell());
    // The target may have been destroyed while the dialog was open, so it is tested at each pick.
    if (code == 0 || !IsWindow(m_hTarget)) {
        return;
    }
    // The state is read before it is changed, so that only an input method opened here is closed
    // again. SendMessage returns after the target has handled the message, so the closing cannot
    // overtake the character.
    const bool wasOpen = ::SendMessage(m_hTarget, WM_IME_CONTROL, IMC_GETOPENSTATUS, 0) != 0;
    if (!wasOpen) {
        ::SendMessage(m_hTarget, WM_IME_CONTROL, IMC_SETOPENSTATUS, 1);
    }
    ::SendMessage(m_hTarget, WM_IME_CHAR, code, 1);
    if (!wasOpen) {
        ::SendMessage(m_hTarget, WM_IME_CONTROL, IMC_SETOPENSTATUS, 0);
    }
}

void CSpecialCodeDlg::done(int result) {
    // The member is cleared before the grid is hidden, so later calls skip the grid although the
    // object lives on until its deferred deletion. A second call to done finds null and goes
    // straight to the base class.
    if (CSpecialCodeGrid* grid = m_pGrid) {
        m_pGrid = nullptr;
        grid->hide();
        grid->deleteLater(); // this may run inside one of the grid's own events
    }
    QDialog::done(result);
}

bool CSpecialCodeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_pGrid) {
        m_pGrid->HandleKey(static_cast<QKeyEvent*>(event)->key());
    }
    // The key goes on to the watched control as well, unless the base filter stops it.
    return QDialog::eventFilter(watched, event);
}

int DoSpecialCodeInputFunc(HINSTANCE callerResources, HWND target) {
    AfxSetResourceHandle(VeskutilInstance());
    int result = 0;
    {
        // The inner block destroys the dialog before the caller's resource handle becomes current
        // again.
        CSpecialCodeDlg dialog(target);
        result = dialog.exec();
    }
    AfxSetResourceHandle(callerResources);
    return result;
}
