// toolbar_container.cpp: creation of the band bar's children, the default bands, the command
// updating of the bars and the layout files' paths.
#include "client/shell/toolbar_container.h"

#include "client/shell/resource_strings.h"
#include "client/shell/toolbars/toolbar_ids.h"
#include "client/shell/winapp.h"
#include "client/shell/window_styles.h"

namespace {

constexpr const char* kLayoutFiles[] = {"98BasicBar.Sav", "98ServiceBar.Sav", "98Service2Bar.Sav",
                                        "98WWWBar.Sav", "98IPWWWBar.Sav"};
constexpr int kLayoutBands[] = {5, 2, 4, 4, 3};

constexpr UINT kPlainBand = RBBS_NOVERT | RBBS_FIXEDBMP;
constexpr UINT kRowBand = kPlainBand | RBBS_BREAK;
constexpr UINT kLogoBand = RBBS_FIXEDSIZE | RBBS_NOVERT;
constexpr int kPrevNextWidth = 88;
constexpr int kPrevNextHeight = 25;
constexpr int kFavoriteHeight = 21;
constexpr int kGoBandWidth = 2048;
// The tool bars' window style: child, visible, clipping, no divider, not sized by the band bar's
// parent, flat, with tips.
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_NODIVIDER |
                            CCS_NORESIZE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;

std::string ProfilePath(const char* entry) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Path", entry) : std::string();
}

} // namespace

CToolBarContainer::CToolBarContainer() {
    setMouseTracking(true);
}

CToolBarContainer::~CToolBarContainer() {
    if (m_bCreated) {
        SaveLayout(m_layoutPaths[kBasicLayout], kLayoutBands[kBasicLayout]);
    }
}

int CToolBarContainer::GetLayoutBandCount(Layout layout) {
    return kLayoutBands[layout];
}

int CToolBarContainer::CreateBands() {
    m_bmpBack = LoadResBitmap(IDB_BANDBACK);
    m_exeDir = ProfilePath("ExeDir");
    for (int i = 0; i < kLayoutCount; ++i) {
        m_layoutPaths[i] = m_exeDir / kLayoutFiles[i];
    }
    auto* frame = dynamic_cast<MessageWindow*>(parentWidget());
    const HWND owner = frame ? frame->GetSafeHwnd() : HWND();

    const auto createBar = [&](CToolBarBase& bar, UINT id, DWORD extraStyle) {
        bar.SetOwner(owner);
        const bool created = bar.Create(kBarStyle | extraStyle, QRect(), this, id);
        bar.hide();
        return created;
    };
    if (!createBar(m_wndMainBar, ID_BAND_MAIN, 0) ||
        !m_wndLogo.Create(this, std::filesystem::path(ProfilePath("ImageDir")), owner) ||
        !m_wndGoBox.Create(this, owner)) {
        return -1;
    }
    m_wndLogo.hide();
    m_wndGoBox.hide();
    if (!createBar(m_wndPrevNextBar, ID_BAND_PREVNEXT, 0) ||
        !createBar(m_wndFavoriteBar, ID_BAND_FAVORITE, TBSTYLE_LIST) ||
        !createBar(m_wndWWWBar, ID_BAND_WWW, 0)) {
        return -1;
    }
    m_bCreated = TRUE;
    if (!LoadLayout(m_layoutPaths[kBasicLayout], kLayoutBands[kBasicLayout])) {
        InsertDefaultBands(kBasicLayout);
    }
    return 0;
}

void CToolBarContainer::UpdateButtons() {
    for (CToolBarBase* bar :
         {static_cast<CToolBarBase*>(&m_wndMainBar), static_cast<CToolBarBase*>(&m_wndWWWBar),
          static_cast<CToolBarBase*>(&m_wndFavoriteBar), static_cast<CToolBarBase*>(&m_wndPrevNextBar)}) {
        bar->UpdateButtons(m_updater);
    }
}

REBARBANDINFO CToolBarContainer::Band(UINT id, UINT style, QWidget* child, bool background) const {
    REBARBANDINFO info;
    info.fMask = RBBIM_STYLE | RBBIM_COLORS | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
    info.fStyle = style;
    info.clrFore = palette().buttonText().color();
    info.clrBack = palette().button().color();
    info.hwndChild = child;
    info.wID = id;
    if (background) {
        info.fMask |= RBBIM_BACKGROUND;
        info.hbmBack = m_bmpBack;
    }
    return info;
}

void CToolBarContainer::InsertToolBarBand(CToolBarBase& bar, UINT id, int index, int logoIndex,
                                          bool logoWidth) {
    bar.ShowLabels();
    m_bSmallButtons = FALSE;
    REBARBANDINFO band = Band(id, kPlainBand, &bar, true);
    band.cyMinChild = static_cast<UINT>(bar.GetButtonSize(nullptr, nullptr) + 6);
    InsertBand(index, band);

    m_wndLogo.Open(TRUE);
    REBARBANDINFO logo = Band(ID_BAND_LOGO, kLogoBand, &m_wndLogo, false);
    logo.cxMinChild = static_cast<UINT>(CLogoButton::kLarge.width());
    logo.cyMinChild = static_cast<UINT>(CLogoButton::kLarge.height());
    if (logoWidth) {
        logo.fMask |= RBBIM_SIZE;
        logo.cx = static_cast<UINT>(CLogoButton::kLarge.width());
    }
    InsertBand(logoIndex, logo);
}

void CToolBarContainer::InsertMainBands(int index, int logoIndex) {
    InsertToolBarBand(m_wndMainBar, ID_BAND_MAIN, index, logoIndex, true);
}

void CToolBarContainer::InsertWWWBands(int index, int logoIndex) {
    InsertToolBarBand(m_wndWWWBar, ID_BAND_WWW, index, logoIndex, false);
}

void CToolBarContainer::InsertGoBands(int index, int prevNextIndex) {
    REBARBANDINFO go = Band(ID_BAND_GO, kRowBand, &m_wndGoBox, true);
    go.fMask |= RBBIM_TEXT | RBBIM_SIZE;
    go.lpText = "GO:";
    go.cyMinChild = static_cast<UINT>(m_wndGoBox.GetClientHeight());
    go.cx = kGoBandWidth;
    InsertBand(index, go);

    REBARBANDINFO prevNext = Band(ID_BAND_PREVNEXT, kPlainBand, &m_wndPrevNextBar, true);
    prevNext.fMask |= RBBIM_SIZE;
    prevNext.cxMinChild = kPrevNextWidth;
    prevNext.cyMinChild = kPrevNextHeight;
    prevNext.cx = kPrevNextWidth;
    InsertBand(prevNextIndex, prevNext);
}

void CToolBarContainer::InsertFavoriteBand(int index) {
    REBARBANDINFO band = Band(ID_BAND_FAVORITE, kRowBand, &m_wndFavoriteBar, true);
    band.cyMinChild = kFavoriteHeight;
    InsertBand(index, band);
}

void CToolBarContainer::InsertPrevNextBand(int index) {
    REBARBANDINFO band = Band(ID_BAND_PREVNEXT, kRowBand, &m_wndPrevNextBar, true);
    band.fMask |= RBBIM_SIZE;
    band.cxMinChild = kPrevNextWidth;
    band.cyMinChild = kPrevNextHeight;
    band.cx = kPrevNextWidth;
    InsertBand(index, band);
}

void CToolBarContainer::InsertDefaultBands(Layout layout) {
    switch (layout) {
    case kBasicLayout:
        InsertMainBands(0, 1);
        InsertGoBands(-1, -1);
        InsertFavoriteBand(-1);
        break;
    case kServiceLayout:
        InsertMainBands(0, 1);
        break;
    case kService2Layout:
        InsertMainBands(0, 1);
        InsertGoBands(-1, -1);
        break;
    case kWWWLayout:
        InsertWWWBands(0, 1);
        InsertGoBands(-1, -1);
        break;
    case kIPWWWLayout:
        InsertWWWBands(0, 1);
        InsertPrevNextBand(-1);
        break;
    case kLayoutCount:
        break;
    }
}

void CToolBarContainer::RemoveAllBands() {
    for (int i = 0; i < 12; ++i) {
        REBARBANDINFO info;
        info.fMask = RBBIM_ID;
        if (!GetBandInfo(0, info)) {
            break;
        }
        if (info.wID == ID_BAND_LOGO) {
            m_wndLogo.Close();
        }
        REBARBANDINFO detach;
        detach.fMask = RBBIM_CHILD | RBBIM_BACKGROUND;
        SetBandInfo(0, detach);
        DeleteBand(0);
    }
}

void CToolBarContainer::FitToolBarBand() {
    for (int i = 0; i < GetBandCount(); ++i) {
        REBARBANDINFO info;
        info.fMask = RBBIM_ID;
        GetBandInfo(i, info);
        if (info.wID != ID_BAND_MAIN && info.wID != ID_BAND_WWW) {
            continue;
        }
        const CToolBarBase& bar = info.wID == ID_BAND_MAIN ? static_cast<const CToolBarBase&>(m_wndMainBar)
                                                           : static_cast<const CToolBarBase&>(m_wndWWWBar);
        REBARBANDINFO size;
        size.fMask = RBBIM_CHILDSIZE;
        size.cxMinChild = 0;
        size.cyMinChild = static_cast<UINT>(bar.GetButtonSize(nullptr, nullptr));
        SetBandInfo(i, size);
        return;
    }
}

void CToolBarContainer::UseSmallLogo() {
    UseLogo(FALSE);
}

void CToolBarContainer::UseLargeLogo() {
    UseLogo(TRUE);
}

void CToolBarContainer::UseLogo(BOOL large) {
    const int index = IdToIndex(ID_BAND_LOGO);
    if (index < 0) {
        return;
    }
    m_wndLogo.Close();
    m_wndLogo.Open(large);
    const QSize& logo = large ? CLogoButton::kLarge : CLogoButton::kSmall;
    REBARBANDINFO size;
    size.fMask = RBBIM_CHILDSIZE;
    size.cxMinChild = static_cast<UINT>(logo.width());
    size.cyMinChild = static_cast<UINT>(logo.height());
    SetBandInfo(index, size);
}
