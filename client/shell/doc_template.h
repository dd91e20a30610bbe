// doc_template.h: CSingleDocTemplate, the single-document template that pairs the frame with the
// document and the view. Opening its one document creates the three and brings the view up to
// date.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>

class CLumoDoc;
class CMainFrame;

class CSingleDocTemplate {
public:
    explicit CSingleDocTemplate(UINT resourceId);
    ~CSingleDocTemplate();

    // The shell command's new document: creates the document, the frame (which creates the view)
    // and updates the view. Null, with nothing left behind, when the frame cannot be created.
    CMainFrame* OpenDocumentFile();

private:
    UINT m_nIDResource;
    std::unique_ptr<CLumoDoc> m_pOnlyDoc;
};
