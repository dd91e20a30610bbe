// toolbar_container.h: CToolBarContainer, the band bar at the top of the frame. It holds the main,
// web, service-shortcut and back/forward tool bars, the animated logo and the Go box, and shows a
// set of them as bands in one of five layouts (basic, service, service 2, web, IP web). Each layout
// is kept in a ".Sav" file of the program folder, saved when the bar leaves it and read back when
// it returns; a file that does not read whole gives the layout's default bands. Dragging the bar's
// lower edge adds or removes band rows and switches between labelled and small buttons.
#pragma once

#include "client/shell/coolbar.h"
#include "client/shell/toolbars/go_combo_box.h"
#include "client/shell/toolbars/logo_button.h"
#include "client/shell/toolbars/prev_next_bar.h"
#include "client/shell/toolbars/tool_bars.h"

#include <array>
#include <filesystem>
#include <functional>

class CToolBarContainer : public CCoolBar {
public:
    enum Layout { kBasicLayout, kServiceLayout, kService2Layout, kWWWLayout, kIPWWWLayout, kLayoutCount };

    CToolBarContainer();
    // Saves the basic layout.
    ~CToolBarContainer() override;

    // The frame's update rules, and running them over every button of the bars.
    void SetCmdUpdater(std::function<void(CCmdUI&)> updater) { m_updater = std::move(updater); }
    void UpdateButtons();

    // Switch from the basic layout to the named one and back; the layout that is left is saved.
    void ShowServiceBar() { SwitchLayout(kBasicLayout, kServiceLayout); }
    void HideServiceBar() { SwitchLayout(kServiceLayout, kBasicLayout); }
    void ShowService2Bar() { SwitchLayout(kBasicLayout, kService2Layout); }
    void HideService2Bar() { SwitchLayout(kService2Layout, kBasicLayout); }
    void ShowWWWBar() { SwitchLayout(kBasicLayout, kWWWLayout); }
    void HideWWWBar() { SwitchLayout(kWWWLayout, kBasicLayout); }
    void ShowIPWWWBar() { SwitchLayout(kBasicLayout, kIPWWWLayout); }
    void HideIPWWWBar() { SwitchLayout(kIPWWWLayout, kBasicLayout); }

    // Bands from a layout file that must hold bandCount records; on any fault the bands read so far
    // are removed and FALSE returned.
    BOOL LoadLayout(const std::filesystem::path& file, int bandCount);
    // Writes the first bandCount bands (those that exist) and the small-buttons flag.
    void SaveLayout(const std::filesystem::path& file, int bandCount);

    // The default bands at the given indexes (-1 appends).
    void InsertMainBands(int index, int logoIndex);
    void InsertWWWBands(int index, int logoIndex);
    void InsertGoBands(int index, int prevNextIndex);
    void InsertFavoriteBand(int index);
    void InsertPrevNextBand(int index);

    void RemoveAllBands();
    // The main or web tool bar's band takes the bar's current button height.
    void FitToolBarBand();
    void UseSmallLogo();
    void UseLargeLogo();

    BOOL IsSmallButtons() const { return m_bSmallButtons; }
    const std::filesystem::path& GetLayoutPath(Layout layout) const { return m_layoutPaths[layout]; }
    static int GetLayoutBandCount(Layout layout);

    CToolBarMain m_wndMainBar;
    CToolBarWWW m_wndWWWBar;
    CToolBarFavorite m_wndFavoriteBar;
    CToolBarPrevNextMove m_wndPrevNextBar;
    CLogoButton m_wndLogo;
    CGoComboBox m_wndGoBox;

protected:
    int CreateBands() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The logo band with the small or the large logo.
    void UseLogo(BOOL large);
    // A band with the system colours, the given style, child and id; the background picture when
    // background is set.
    REBARBANDINFO Band(UINT id, UINT style, QWidget* child, bool background) const;
    void InsertDefaultBands(Layout layout);
    void SwitchLayout(Layout from, Layout to);
    void InsertToolBarBand(CToolBarBase& bar, UINT id, int index, int logoIndex, bool logoWidth);
    // One step of the edge drag for the pointer at y.
    void SizeTo(int y);
    void SetBandStyle(int index, UINT style);

    std::function<void(CCmdUI&)> m_updater;
    std::filesystem::path m_exeDir;
    std::array<std::filesystem::path, kLayoutCount> m_layoutPaths;
    BOOL m_bSmallButtons = FALSE;
    BOOL m_bSizing = FALSE;
    BOOL m_bCreated = FALSE;
    QPixmap m_bmpBack;
};
