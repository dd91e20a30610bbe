// doc_template.cpp: the shell command's new document.
#include "client/shell/doc_template.h"

#include "client/shell/lumo_doc.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"

// Opens the template's one document. The frame is loaded first, then the document is initialized;
// until both succeed a local unique_ptr holds the document, so an early return frees it, while the
// frame is deleted by hand.
CSingleDocTemplate::CSingleDocTemplate(UINT resourceId) : m_nIDResource(resourceId) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CMainFrame* CSingleDocTemplate::OpenDocumentFile() {
    auto doc = std::make_unique<CLumoDoc>();
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(m_nIDResource)) {
        delete frame;
        return nullptr;
    }
    if (!doc->OnNewDocument()) {
        delete frame;
        return nullptr;
    }
    m_pOnlyDoc = std::move(doc);
    frame->GetActiveView()->OnInitialUpdate();
    return frame;
}
