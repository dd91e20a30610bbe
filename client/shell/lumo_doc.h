// lumo_doc.h: CLumoDoc, the document of the single-document template. The client edits no files,
// so it holds nothing but the modified flag every document has.
#pragma once

#include "platform/core/wintypes.h"

class CLumoDoc {
public:
    virtual ~CLumoDoc() = default;

    virtual BOOL OnNewDocument() { return TRUE; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

private:
    BOOL m_bModified = FALSE;
};
