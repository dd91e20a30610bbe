// property_sheet.cpp: the sheet's window, its page changes and its buttons in both modes. The
// order of a wizard step is the platform's: the current page is left (OnKillActive) before it is
// asked where to go (OnWizardNext or OnWizardBack), so a page may rebuild the pages after it while
// it is left.
#include "client/shell/widgets/property_sheet.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

namespace {

// Runs a list of caller-owned pages through one window, from Prepare and BuildWindow to EndDialog.
// Buttons, Enter, Escape and the close command end in OnCommand, which picks DoOk, DoCancel,
// DoWizardStep or DoFinish, while a tab click goes through SetActivePage. Page switches meet in
// Activate, which makes a page's window when it is first needed and lets the page refuse. The tab
// bar and the stack follow m_nActive, and m_bRunning tells a live run from a sheet that is still
// being set up or has ended.
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";           // 확인
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";       // 취소
constexpr char kApply[] = "\xC0\xFB\xBF\xEB(&A)";    // 적용(&A)
constexpr char kHelp[] = "\xB5\xB5\xBF\xF2\xB8\xBB"; // 도움말
constexpr char kBack[] = "< \xB5\xDA\xB7\xCE(&B)";   // < 뒤로(&B)
constexpr char kNext[] = "\xB4\xD9\xC0\xBD(&N) >";   // 다음(&N) >
constexpr char kFinish[] = "\xB8\xB6\xC4\xA7";       // 마침

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// setFixedSize also sets the minimum size, so a minimum with both sides above zero counts as the
// page's own size. A page with only a minimum width, say 300x0, counts as empty and falls back to
// its hint, raised to at least 1x1.
QSize PageSize(const CPropertyPage* page) {
    const QSize fixed = page->minimumSize();
    return fixed.isEmpty() ? page->sizeHint().expandedTo(QSize(1, 1)) : fixed;
}

} // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, const std::string& caption)
    : m_nIDTemplate(nIDTemplate), m_strCaption(caption) {
    setObjectName(QString::number(nIDTemplate));
    hide();
}

CPropertyPage::~CPropertyPage() {
    // This has to happen here, while the sheet's QPointer entries still hold the page's address:
    // the base class destructors clear them, and GetPageIndex would then find nothing. A sheet
    // that goes first sets m_pSheet to null, so a page may outlive it.
    if (m_pSheet) {
        m_pSheet->ForgetPage(this);
    }
}

void CPropertyPage::SetModified(BOOL changed) {
    m_bModified = changed;
    if (m_pSheet) {
        m_pSheet->UpdateApply();
    }
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

CPropertySheet::CPropertySheet(const std::string& caption, QWidget* parent, UINT iSelectPage)
    : QDialog(parent), m_strCaption(caption), m_nStartPage(static_cast<int>(iSelectPage)) {
    setWindowTitle(platform::FromCp949(caption));
}

CPropertySheet::~CPropertySheet() {
    // The pages belong to the caller: they leave with their windows gone, never deleted here.
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page) {
            DestroyPage(page);
            page->m_pSheet = nullptr;
        }
    }
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    // A null page, or one already in this sheet, is ignored.
    if (!page || GetPageIndex(page) >= 0) {
        return;
    }
    page->m_pSheet = this;
    m_pages.emplace_back(page);
    if (m_bBuilt) {
        m_pTabs->addTab(platform::FromCp949(page->GetCaption()));
        LayOut();
        // A running sheet has no active page when, for instance, its last one was dropped; the
        // first page is then shown at once.
        if (m_bRunning && m_nActive < 0) {
            Activate(0, 0);
        }
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return;
    }
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    const bool wasActive = index == m_nActive;
    if (page) {
        DestroyPage(page);
        page->m_pSheet = nullptr;
    }
    m_pages.erase(m_pages.begin() + index);
    if (m_bBuilt) {
        // Removing the current tab makes the bar emit currentChanged, and OnTabChanging would
        // switch pages while m_nActive still holds the old index.
        const QSignalBlocker quiet(m_pTabs);
        m_pTabs->removeTab(index);
    }
    // The active page stays the same but moves down one place: with page 2 active, removing page 0
    // makes it page 1.
    if (index < m_nActive) {
        --m_nActive;
    } else if (wasActive) {
        // Cleared before Activate, so that a replacement that refuses falls back to no page and
        // not to the index of the dropped one.
        m_nActive = -1;
        if (m_bRunning && !m_pages.empty()) {
            // The page that followed the dropped one now has its index; if the last was dropped,
            // the new last is taken. Dropping 3 of 4 gives min(3, 2) = 2.
            Activate(std::min(index, GetPageCount() - 1), 0);
        }
    }
}

void CPropertySheet::ForgetPage(CPropertyPage* page) {
    // The page is being destroyed: nothing of it runs any more, and no other page is shown for it.
    const int index = GetPageIndex(page);
    if (index < 0) {
        return;
    }
    if (m_pStack) {
        m_pStack->removeWidget(page);
    }
    m_pages.erase(m_pages.begin() + index);
    if (m_bBuilt) {
        const QSignalBlocker quiet(m_pTabs);
        m_pTabs->removeTab(index);
    }
    if (index < m_nActive) {
        --m_nActive;
    } else if (index == m_nActive) {
        m_nActive = -1;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Outside a run m_nActive is -1, so the page the next run would start with is given.
    return m_bRunning ? GetPage(m_nActive) : GetPage(m_nStartPage);
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return FALSE;
    }
    if (!m_bRunning) {
        m_nStartPage = index;
        return TRUE;
    }
    if (index == m_nActive) {
        return TRUE;
    }
    // The current page is asked before anything changes, so its refusal leaves the sheet as it
    // was.
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) {
        return FALSE;
    }
    // With step 0 a refusing page is not skipped: Activate puts the previous page back, without a
    // second OnSetActive call on it.
    return Activate(index, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    // Kept even before the window exists; BuildWindow passes the value in again once the buttons
    // are made.
    m_dwWizButtons = flags;
    if (!m_bBuilt || !IsWizard()) {
        return;
    }
    // Either finish flag swaps Next for Finish, but only PSWIZB_FINISH enables it. PSWIZB_BACK
    // with PSWIZB_DISABLEDFINISH (0x9) gives an enabled Back, a grey Finish and no Next.
    const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    GetButton(ID_WIZBACK)->setEnabled((flags & PSWIZB_BACK) != 0);
    GetButton(ID_WIZNEXT)->setVisible(!finish);
    GetButton(ID_WIZNEXT)->setEnabled((flags & PSWIZB_NEXT) != 0);
    GetButton(ID_WIZFINISH)->setVisible(finish);
    GetButton(ID_WIZFINISH)->setEnabled((flags & PSWIZB_FINISH) != 0);
    // Enter runs the visible default button (keyPressEvent), so the default has to follow
    // whichever of the two is shown.
    GetButton(finish ? ID_WIZFINISH : ID_WIZNEXT)->setDefault(true);
}

QPushButton* CPropertySheet::MakeButton(UINT id, const char* text) {
    auto* button = new QPushButton(platform::FromCp949(text), this);
    // GetButton, LayOut and keyPressEvent read the control id back from this name, so it must stay
    // the plain decimal number.
    button->setObjectName(QString::number(id));
    // An auto-default button would become the default on taking the focus, and Enter would no
    // longer run the one chosen by the sheet.
    button->setAutoDefault(false);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    m_buttons.push_back(button);
    return button;
}

QPushButton* CPropertySheet::GetButton(UINT id) const {
    for (QPushButton* button : m_buttons) {
        if (button->objectName() == QString::number(id)) {
            return button;
        }
    }
    return nullptr;
}

void CPropertySheet::BuildWindow() {
    // Set first, because SetWizardButtons below does nothing while it is false.
    m_bBuilt = true;
    m_nResult = 0;
    m_pTabs = new QTabBar(this);
    m_pTabs->setDrawBase(false);
    m_pTabs->setUsesScrollButtons(false);
    m_pTabs->setFocusPolicy(Qt::TabFocus);
    for (const QPointer<CPropertyPage>& page : m_pages) {
        // An entry whose page is gone still gets a tab, so tab indexes keep matching m_pages.
        m_pTabs->addTab(platform::FromCp949(page ? page->GetCaption() : std::string()));
    }
    m_pStack = new QStackedWidget(this);
    m_pStack->setFrameShape(IsWizard() ? QFrame::NoFrame : QFrame::StyledPanel);
    m_pLine = new QFrame(this);
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    if (IsWizard()) {
        m_pTabs->hide();
        MakeButton(ID_WIZBACK, kBack);
        MakeButton(ID_WIZNEXT, kNext);
        MakeButton(ID_WIZFINISH, kFinish);
        MakeButton(platform::IDCANCEL, kCancel);
    } else {
        m_pLine->hide();
        MakeButton(platform::IDOK, kOk)->setDefault(true);
        MakeButton(platform::IDCANCEL, kCancel);
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
            MakeButton(ID_APPLY_NOW, kApply)->setEnabled(false);
        }
    }
    if (m_psh.dwFlags & PSH_HASHELP) {
        MakeButton(IDHELP, kHelp);
    }
    // Connected only after the tabs are in: the first addTab makes tab 0 current and emits
    // currentChanged, which would activate page 0 before the layout and OnCreated, as m_bRunning
    // is already set.
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int index) { OnTabChanging(index); });
    if (IsWizard()) {
        SetWizardButtons(m_dwWizButtons);
    }
    LayOut();
    OnCreated();
    // The start index comes from the constructor, SetActivePage or the last run, and pages may
    // have been removed since; one out of range falls back to the first page.
    const int start = m_nStartPage >= 0 && m_nStartPage < GetPageCount() ? m_nStartPage : 0;
    Activate(start, IsWizard() ? 1 : 0);
}

void CPropertySheet::LayOut() {
    // The area grows to the widest and the tallest page, so changing pages never resizes the
    // sheet.
    QSize area(1, 1);
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page) {
            area = area.expandedTo(PageSize(page));
        }
    }
    if (!IsWizard()) {
        // Every tab stays in view: the sheet widens to its row of tabs.
        area.setWidth(std::max(area.width(), m_pTabs->sizeHint().width() - 4));
    }
    int y = kMargin;
    if (!IsWizard()) {
        m_pTabs->setGeometry(kMargin, y, area.width() + 4, m_pTabs->sizeHint().height());
        y += m_pTabs->sizeHint().height();
        m_pStack->setGeometry(kMargin, y, area.width() + 4, area.height() + 4);
        y += area.height() + 4;
    } else {
        m_pStack->setGeometry(kMargin, y, area.width(), area.height());
        y += area.height() + kMargin;
        m_pLine->setGeometry(kMargin, y, area.width(), 2);
        y += 2;
    }
    y += kMargin;
    const int width = m_pStack->geometry().right() + 1 + kMargin;
    // Buttons sit at the bottom right; Next and Finish share one place.
    std::vector<QPushButton*> row;
    for (QPushButton* button : m_buttons) {
        if (button->objectName() != QString::number(ID_WIZFINISH)) {
            row.push_back(button);
        }
    }
    // The row ends at the right margin; the last button has no gap after it, hence the added
    // kButtonGap. With a width of 318 and three buttons, x = 318 - 7 - 3 * 81 + 6 = 74, and the
    // third button runs from 236 to 311, which leaves the margin of 7.
    int x = width - kMargin - static_cast<int>(row.size()) * (kButtonWidth + kButtonGap) + kButtonGap;
    for (QPushButton* button : row) {
        button->move(x, y);
        if (button->objectName() == QString::number(ID_WIZNEXT)) {
            // Finish exists whenever Next does, since BuildWindow makes them together.
            GetButton(ID_WIZFINISH)->move(x, y);
        }
        // Back sits right against Next, as the platform's wizard draws them.
        x += kButtonWidth + (button->objectName() == QString::number(ID_WIZBACK) ? 0 : kButtonGap);
    }
    setFixedSize(width, y + kButtonHeight + kMargin);
}

void CPropertySheet::CreatePage(CPropertyPage* page) {
    if (page->m_bCreated) {
        return;
    }
    // Both flags are set before OnInitDialog, so a page that calls SetModified there keeps its
    // mark and counts as created in UpdateApply.
    page->m_bCreated = TRUE;
    page->m_bModified = FALSE;
    m_pStack->addWidget(page);
    page->OnInitDialog();
}

void CPropertySheet::DestroyPage(CPropertyPage* page) {
    if (!page->m_bCreated) {
        return;
    }
    // OnDestroy runs while the page still counts as created and its controls are in place.
    page->OnDestroy();
    page->m_bCreated = FALSE;
    page->m_bModified = FALSE;
    page->hide();
    if (m_pStack) {
        m_pStack->removeWidget(page);
    }
    // removeWidget leaves the page a child of the stack, which would delete it along with itself;
    // without a parent it stays with its caller.
    page->setParent(nullptr);
}

void CPropertySheet::DestroyPages() {
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page) {
            DestroyPage(page);
        }
    }
}

BOOL CPropertySheet::Activate(int index, int step) {
    while (index >= 0 && index < GetPageCount()) {
        CPropertyPage* page = GetPage(index);
        if (!page) {
            return FALSE;
        }
        CreatePage(page);
        const int previous = m_nActive;
        // Set before OnSetActive, so a page that asks for the active page or its index from there
        // finds itself.
        m_nActive = index;
        m_pStack->setCurrentWidget(page);
        SyncTab();
        if (page->OnSetActive()) {
            // The widget right after the page in the focus chain is taken as its first control;
            // the ancestor test keeps the focus from going outside a page that has none.
            if (QWidget* first = page->nextInFocusChain(); first && page->isAncestorOf(first)) {
                first->setFocus();
            }
            return TRUE;
        }
        if (step == 0) {
            m_nActive = previous;
            if (CPropertyPage* back = GetPage(previous)) {
                m_pStack->setCurrentWidget(back);
            }
            SyncTab();
            return FALSE;
        }
        // A wizard tries the next page in the same direction: if Next leads from page 0 to a page
        // 1 that refuses, page 2 is asked.
        index += step;
    }
    return FALSE;
}

void CPropertySheet::SyncTab() {
    const QSignalBlocker quiet(m_pTabs);
    m_pTabs->setCurrentIndex(m_nActive);
}

void CPropertySheet::UpdateApply() {
    QPushButton* apply = m_bBuilt ? GetButton(ID_APPLY_NOW) : nullptr;
    // There is no Apply button in a wizard or under PSH_NOAPPLYNOW.
    if (!apply) {
        return;
    }
    bool modified = false;
    for (const QPointer<CPropertyPage>& page : m_pages) {
        modified = modified || (page && page->m_bCreated && page->m_bModified);
    }
    apply->setEnabled(modified);
}

void CPropertySheet::OnTabChanging(int index) {
    if (index != m_nActive && index >= 0 && m_bRunning) {
        SetActivePage(index);
    }
    const QSignalBlocker quiet(m_pTabs);
    // The bar has already moved to the clicked tab. If page 0 refuses to be left for tab 2,
    // m_nActive is still 0 and the bar goes back to it.
    m_pTabs->setCurrentIndex(m_nActive);
}

int CPropertySheet::DoModal() {
    if (!Prepare()) {
        // A sheet without pages, or one already running, answers IDCANCEL and shows nothing.
        return platform::IDCANCEL;
    }
    exec();
    return m_nResult;
}

BOOL CPropertySheet::Create() {
    if (!Prepare()) {
        return FALSE;
    }
    show();
    return TRUE;
}

BOOL CPropertySheet::Prepare() {
    if (m_pages.empty() || m_bRunning) {
        return FALSE;
    }
    if (m_bBuilt) {
        // A second run builds the window again.
        for (QPushButton* button : m_buttons) {
            delete button;
        }
        m_buttons.clear();
        delete m_pTabs;
        // The stack deletes its children, so this relies on EndDialog having taken the pages out
        // of it.
        delete m_pStack;
        delete m_pLine;
        m_nActive = -1;
    }
    // Set before BuildWindow, whose first Activate calls into the page: GetActivePage must already
    // go by m_nActive there.
    m_bRunning = true;
    BuildWindow();
    return TRUE;
}

void CPropertySheet::EndDialog(int result) {
    m_nResult = result;
    // Cleared before the rest, so that a close or reject reaching the sheet from here on takes
    // QDialog's own path instead of starting another cancel.
    m_bRunning = false;
    // The last page shown is where a later run starts.
    m_nStartPage = std::max(m_nActive, 0);
    // Only the pages' windows go; the list stays, so the sheet can be run again with the same
    // pages.
    DestroyPages();
    m_nActive = -1;
    done(result);
}

void CPropertySheet::PressButton(int button) {
    // Ordered by the PSBTN_ values, which index it: PSBTN_APPLYNOW is 4 and finds ID_APPLY_NOW.
    static constexpr UINT kIds[] = {ID_WIZBACK,   ID_WIZNEXT,         ID_WIZFINISH, platform::IDOK,
                                    ID_APPLY_NOW, platform::IDCANCEL, IDHELP};
    if (button >= 0 && button < static_cast<int>(std::size(kIds))) {
        QPushButton* target = GetButton(kIds[button]);
        // A button that is missing, grey or hidden does nothing, as under a real click; that
        // includes every button of a sheet not on screen.
        if (target && target->isEnabled() && target->isVisible()) {
            OnCommand(kIds[button]);
        }
    }
}

BOOL CPropertySheet::OnCommand(UINT id) {
    switch (id) {
    case platform::IDOK:
        DoOk(TRUE);
        return TRUE;
    case ID_APPLY_NOW:
        DoOk(FALSE);
        return TRUE;
    case platform::IDCANCEL:
        DoCancel();
        return TRUE;
    case ID_WIZBACK:
        DoWizardStep(FALSE);
        return TRUE;
    case ID_WIZNEXT:
        DoWizardStep(TRUE);
        return TRUE;
    case ID_WIZFINISH:
        DoFinish();
        return TRUE;
    default:
        // IDHELP ends here too: a subclass that offers help handles it in its override and passes
        // the other ids on.
        return FALSE;
    }
}

void CPropertySheet::DoOk(BOOL close) {
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive()) {
        return;
    }
    for (const QPointer<CPropertyPage>& page : m_pages) {
        // Pages apply in list order and the first refusal stops the run; the pages before it have
        // applied by then and are not rolled back.
        if (page && page->m_bCreated && !page->OnApply()) {
            return;
        }
    }
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page) {
            // The marks go only once every created page has accepted, so after a refusal Apply
            // stays enabled.
            page->m_bModified = FALSE;
        }
    }
    UpdateApply();
    if (close) {
        EndDialog(platform::IDOK);
    }
}

void CPropertySheet::DoCancel() {
    CPropertyPage* active = GetActivePage();
    // Only the active page can refuse; after that each created page is told through OnCancel.
    if (active && !active->OnQueryCancel()) {
        return;
    }
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page && page->m_bCreated) {
            page->OnCancel();
        }
    }
    EndDialog(platform::IDCANCEL);
}

void CPropertySheet::DoWizardStep(BOOL forward) {
    CPropertyPage* active = GetActivePage();
    if (!active || !active->OnKillActive()) {
        return;
    }
    // The page may have changed the page list while it was left.
    active = GetActivePage();
    const LRESULT target = active ? (forward ? active->OnWizardNext() : active->OnWizardBack()) : 0;
    if (target == -1) {
        return;
    }
    const int step = forward ? 1 : -1;
    // Next on the last page gives an index equal to the page count, and Back on the first gives
    // -1; both fail the range check below and the page stays.
    int index = m_nActive + step;
    if (target != 0) {
        // A template id that no page has leaves -1, so the wizard stays where it is. Of several
        // pages with the same id, the first is taken.
        index = -1;
        for (int i = 0; i < GetPageCount(); ++i) {
            if (GetPage(i) && GetPage(i)->GetTemplateId() == static_cast<UINT>(target)) {
                index = i;
                break;
            }
        }
    }
    if (index >= 0 && index < GetPageCount()) {
        // The step also goes along on a jump by id, so a target that refuses is passed over in the
        // direction of the button.
        Activate(index, step);
    }
}

void CPropertySheet::DoFinish() {
    CPropertyPage* active = GetActivePage();
    // Finish calls neither OnKillActive nor OnApply, so this is the last point where the active
    // page can check its input and keep the wizard open.
    if (active && !active->OnWizardFinish()) {
        return;
    }
    EndDialog(static_cast<int>(ID_WIZFINISH));
}

void CPropertySheet::OnSysClose() {
    OnCommand(platform::IDCANCEL);
}

void CPropertySheet::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad flag are let through because Enter on the number pad carries the
    // latter; with Ctrl or Alt held the key is QDialog's to handle.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        OnCommand(platform::IDCANCEL);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : m_buttons) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                OnCommand(button->objectName().toUInt());
                return;
            }
        }
        // Enter is swallowed when no default button is visible and enabled, so QDialog does not
        // look for one itself.
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPropertySheet::closeEvent(QCloseEvent* event) {
    if (!m_bRunning) {
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused for now, as a page may decline the cancel; if none does, EndDialog
    // closes the window through done().
    event->ignore();
    OnSysClose();
}

void CPropertySheet::reject() {
    // Qt's own ways of rejecting a dialog are led through the cancel command, so the pages are
    // asked and told. EndDialog calls done() directly, so this does not loop.
    if (m_bRunning) {
        OnCommand(platform::IDCANCEL);
    } else {
        QDialog::reject();
    }
}

void CPropertySheet::accept() {
    if (m_bRunning) {
        OnCommand(platform::IDOK);
    } else {
        QDialog::accept();
    }
}
