// dlg_file_select.h: CDlgFileSelect, the file dialog with a title of its own that the viewer uses to
// choose files. It goes through the prompt hook's file dialog, so tests answer it.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class QWidget;

class CDlgFileSelect {
public:
    explicit CDlgFileSelect(QWidget* parent) : m_pParent(parent) {}

    // Texts in UTF-8 as the viewer keeps them; the filter in "description|pattern|" pairs.
    std::string m_strTitle;
    std::string m_strFilter;
    std::string m_strFileName;
    std::string m_strInitialDir; // CP949, empty: wherever the platform starts

    // IDOK with the chosen path, or IDCANCEL.
    int DoModal();
    const std::string& GetPathName() const { return m_strPath; }

private:
    QWidget* m_pParent;
    std::string m_strPath;
};
