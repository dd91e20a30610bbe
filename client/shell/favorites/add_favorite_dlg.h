// add_favorite_dlg.h: CAddFavoriteDlg (dialog 157, "즐겨찾기 추가"), with which the member keeps the
// web page on show as an internet shortcut ("<name>.url", section "InternetShortcut", key "URL") in
// the web favourites folder. The name suggested is the page's title up to its first character that
// a file name cannot hold. Only an http, https or ftp address without control characters is written.
// Texts are CP949 until the widget.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

class QLineEdit;

class CAddFavoriteDlg : public QDialog {
public:
    // folder: the web favourites folder; title and url: the page shown.
    CAddFavoriteDlg(QWidget* parent, std::filesystem::path folder, const std::string& title, std::string url);

    // The name the dialog suggests for a page title.
    static std::string SuggestName(const std::string& title);
    // An address a shortcut may hold.
    static bool IsShortcutAddress(const std::string& url);

    // An empty name beeps; a shortcut that cannot be written beeps and tells why; both stay open.
    void accept() override;

protected:
    virtual void MessageBeep();

private:
    QLineEdit* m_pEdit;
    std::filesystem::path m_folder;
    std::string m_strUrl;
};
