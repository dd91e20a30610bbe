// container_layout.cpp: the band bar's layout files and the switches between its layouts.
#include "client/shell/toolbar_container.h"

#include "client/shell/toolbars/band_layout_file.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include <algorithm>

namespace {

// What a saved record holds: style, colours, child, child size, width, background and id.
constexpr UINT kSavedMask =
    RBBIM_STYLE | RBBIM_COLORS | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_BACKGROUND | RBBIM_ID;
constexpr UINT kPrevNextMinWidth = 88;
constexpr UINT kLogoWidth = 40;
// The largest size the bar's layout gives anything; larger sizes in a damaged file would overflow it.
constexpr DWORD kMaxBandSize = 0x7FFF;

UINT BandSize(DWORD value) {
    return std::min(value, kMaxBandSize);
}

} // namespace

// Inserts the file's bands one by one without emptying the bar first, so the caller has to do
// that, as SwitchLayout does. On FALSE the caller is expected to put in default bands.
BOOL CToolBarContainer::LoadLayout(const std::filesystem::path& file, int bandCount) {
    BandLayout layout;
    if (!ReadBandLayout(file, bandCount, layout)) {
        // A file that is there but does not read whole leaves no bands behind.
        if (std::filesystem::exists(file)) {
            RemoveAllBands();
        }
        return FALSE;
    }
    // Set before the loop because the cases below read it to choose the labels and the logo's
    // size.
    m_bSmallButtons = layout.smallButtons;
    for (std::size_t i = 0; i < layout.bands.size(); ++i) {
        const BandRecord& record = layout.bands[i];
        REBARBANDINFO band;
        // The mask stored in the record is not used; the same fields are applied for each band.
        // The background likewise comes from the bar's own picture, since the file holds just a 0
        // for it.
        band.fMask = kSavedMask;
        band.fStyle = record.fStyle;
        band.clrFore = FromColorRef(record.clrFore);
        band.clrBack = FromColorRef(record.clrBack);
        band.cxMinChild = BandSize(record.cxMinChild);
        band.cyMinChild = BandSize(record.cyMinChild);
        band.cx = BandSize(record.cx);
        band.hbmBack = m_bmpBack;
        band.wID = record.wID;
        const int index = static_cast<int>(i);
        // The id alone tells which child window belongs in the band, as saved records carry no
        // usable handle.
        switch (record.wID) {
        case ID_BAND_MAIN:
        case ID_BAND_WWW: {
            // The casts give both branches the common base type that the conditional expression
            // needs.
            CToolBarBase& bar = record.wID == ID_BAND_MAIN ? static_cast<CToolBarBase&>(m_wndMainBar)
                                                           : static_cast<CToolBarBase&>(m_wndWWWBar);
            band.hwndChild = &bar;
            if (m_bSmallButtons) {
                bar.HideLabels();
            } else {
                bar.ShowLabels();
            }
            InsertBand(index, band);
            FitToolBarBand();
            break;
        }
        case ID_BAND_LOGO:
            // A layout may not begin with the logo: such a file is treated like one with an
            // unknown id.
            if (index == 0) {
                RemoveAllBands();
                return FALSE;
            }
            // The logo ignores the saved style and sizes: its band is fixed at 40 wide and takes
            // the height of the clip size, 28 with small buttons and 38 otherwise. Background is
            // dropped from the mask as well as from the band.
            band.fMask = kSavedMask & ~RBBIM_BACKGROUND;
            band.fStyle = RBBS_FIXEDSIZE | RBBS_NOVERT;
            band.hbmBack = QPixmap();
            band.hwndChild = &m_wndLogo;
            band.cx = kLogoWidth;
            band.cxMinChild = kLogoWidth;
            // Open takes "large", the opposite of the small-buttons flag.
            m_wndLogo.Open(!m_bSmallButtons);
            band.cyMinChild =
                static_cast<UINT>((m_bSmallButtons ? CLogoButton::kSmall : CLogoButton::kLarge).height());
            InsertBand(index, band);
            break;
        case ID_BAND_GO:
            // The text is not part of kSavedMask, so it has to be supplied again on each load. The
            // height comes from the box itself, so it follows the current font rather than the
            // saved one.
            band.fMask |= RBBIM_TEXT;
            band.lpText = "GO:";
            band.hwndChild = &m_wndGoBox;
            band.cyMinChild = static_cast<UINT>(m_wndGoBox.GetClientHeight());
            InsertBand(index, band);
            break;
        case ID_BAND_PREVNEXT:
            band.hwndChild = &m_wndPrevNextBar;
            band.cxMinChild = kPrevNextMinWidth;
            InsertBand(index, band);
            break;
        case ID_BAND_FAVORITE:
            band.hwndChild = &m_wndFavoriteBar;
            InsertBand(index, band);
            break;
        // Clears the bands already inserted by earlier turns of the loop, so that a half-built
        // layout is not left behind.
        default:
            RemoveAllBands();
            return FALSE;
        }
    }
    return TRUE;
}

void CToolBarContainer::SaveLayout(const std::filesystem::path& file, int bandCount) {
    BandLayout layout;
    layout.smallButtons = m_bSmallButtons ? 1 : 0;
    for (int i = 0; i < bandCount; ++i) {
        REBARBANDINFO info;
        info.fMask = kSavedMask;
        if (!GetBandInfo(i, info)) {
            // A band that cannot be read is left out, so the file then holds fewer than bandCount
            // records, and LoadLayout with the same count will refuse it.
            continue;
        }
        BandRecord record;
        record.fMask = kSavedMask;
        // The first band opens a row in any case, so its break flag is not saved.
        record.fStyle = i == 0 ? (info.fStyle & ~RBBS_BREAK) : info.fStyle;
        record.clrFore = ToColorRef(info.clrFore);
        record.clrBack = ToColorRef(info.clrBack);
        // Window and picture handles mean nothing outside this run: they are written as 0.
        record.cxMinChild = info.cxMinChild;
        record.cyMinChild = info.cyMinChild;
        record.cx = info.cx;
        record.wID = info.wID;
        layout.bands.push_back(record);
    }
    WriteBandLayout(file, layout);
}

// The order matters: SaveLayout reads the live bands, so it must run before they are removed, and
// from must name the layout now shown. The bar is hidden while it is rebuilt so that no
// intermediate state is displayed.
void CToolBarContainer::SwitchLayout(Layout from, Layout to) {
    SaveLayout(m_layoutPaths[from], GetLayoutBandCount(from));
    hide();
    RemoveAllBands();
    if (!LoadLayout(m_layoutPaths[to], GetLayoutBandCount(to))) {
        InsertDefaultBands(to);
    }
    show();
}
