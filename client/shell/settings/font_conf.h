// font_conf.h: CFontConf, the settings page "글꼴" (template 141): the fonts and text colours of
// the list windows ("List Font") and the content windows ("Viewer Font") of the services, kept in
// the profile field by field. The background colours have no control and are written back as read.
#pragma once

#include "client/shell/widgets/property_sheet.h"
#include "veskutil/log_font.h"

#include <string>

class CFontConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 141;
    static constexpr UINT IDC_LISTFONT = 1016;
    static constexpr UINT IDC_VIEWERFONT = 1017;
    static constexpr UINT IDC_FACENAME = 1019;
    static constexpr UINT IDC_STYLE = 1020;
    static constexpr UINT IDC_SIZE = 1021;
    static constexpr UINT IDC_CHOOSEFONT = 1022;

    enum Target { kListFont = 0, kViewerFont = 1 };

    CFontConf();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Reads or writes one section's sixteen keys.
    void LoadFont(const std::string& section, LOGFONT& lf, COLORREF& color, COLORREF& bkColor) const;
    void SaveFont(const std::string& section, const LOGFONT& lf, COLORREF color, COLORREF bkColor) const;
    // The target's face, style text and size into the read-only edits.
    void ShowFont(Target target);
    // The font dialog for the selected target.
    void OnChooseFont();

    Target GetTarget() const { return m_nTarget; }
    const LOGFONT& GetLogFont(Target target) const { return m_lf[target]; }
    COLORREF GetColor(Target target) const { return m_color[target]; }

private:
    LOGFONT m_lf[2];
    COLORREF m_color[2] = {};
    COLORREF m_bkColor[2] = {};
    Target m_nTarget = kListFont;
};
