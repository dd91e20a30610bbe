// dir_conf.h: CDirConf, the settings page "검색도구" (template 143): a separate web browser
// ("Web Browser"/"Tool") and the RealAudio player ("Ra Browser"/"Tool"), each a program path, empty
// when off. Choosing one first looks for the program where this platform keeps programs, so that
// the file dialog opens on it; the search runs beside the page without holding it.
#pragma once

#include "client/shell/settings/program_search.h"
#include "client/shell/widgets/property_sheet.h"

#include <optional>
#include <string>
#include <vector>

class CDirConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 143;
    static constexpr UINT IDC_USEBROWSER = 1028;
    static constexpr UINT IDC_FINDBROWSER = 1029;
    static constexpr UINT IDC_BROWSER = 1030;
    static constexpr UINT IDC_USEREALAUDIO = 1034;
    static constexpr UINT IDC_FINDREALAUDIO = 1035;
    static constexpr UINT IDC_REALAUDIO = 1036;

    CDirConf();

    ~CDirConf() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // A search still running is abandoned with the page's window.
    void OnDestroy() override;

    // The buttons: search, then the file dialog.
    void OnFindBrowser();
    void OnFindRealAudio();
    // A search is under way; the file dialog opens when it ends.
    bool IsSearching() const { return m_search.IsRunning(); }
    // What the last search found.
    const std::optional<std::string>& GetFoundPath() const { return m_foundPath; }

private:
    struct Choice {
        UINT check;
        UINT button;
        UINT edit;
        const char* title; // CP949
    };

    void Find(const Choice& choice, std::vector<std::string> names);
    void ChooseProgram(const Choice& choice, const std::optional<std::string>& found);
    void StopSearch();

    ProgramSearch m_search;
    std::optional<std::string> m_foundPath;
};
