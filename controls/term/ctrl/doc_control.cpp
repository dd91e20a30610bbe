// doc_control.cpp: the document-control host (doc_control.h).
#include "controls/term/ctrl/doc_control.h"
#include "libs/panehost/service_contract.h"

#include "controls/term/ctrl/lanman_view.h"

#include <vector>

// Runs a frame, document and view inside a control and keeps their command states fresh. The
// template makes a new document, asks the factory for the frame and drops the document again if
// there is none; the control then fits the frame to its own area and starts the idle timer. A
// derived control must set m_pDocTemplate before it calls OnCreate, or no frame is made.
CControlFrame* CControlDocTemplate::CreateFrameForControl(QWidget* parent) {
    FlushDocument();
    parent_ = parent;
    document_ = std::make_unique<CLanmanDoc>();
    CControlFrame* frame = makeFrame_ ? makeFrame_(parent, document_.get()) : nullptr;
    if (frame == nullptr) {
        document_.reset();
        return nullptr;
    }
    frame->show();
    return frame;
}

void CControlDocTemplate::FlushDocument() {
    if (document_) {
        document_->SetModifiedFlag(false);
    }
}

CActiveXDocControl::CActiveXDocControl() = default;

CActiveXDocControl::~CActiveXDocControl() = default;

CLanmanView* CActiveXDocControl::ActiveView() const {
    return frame_ ? frame_->GetActiveView() : nullptr;
}

void CActiveXDocControl::OnCreate() {
    if (m_pDocTemplate) {
        frame_ = m_pDocTemplate->CreateFrameForControl(this);
        if (frame_) {
            frame_->setGeometry(rect());
        }
    }
    SetTimer(kIdleUpdateTimer, kIdleUpdatePeriodMs);
}

void CActiveXDocControl::OnDestroy() {
    KillTimer(kIdleUpdateTimer);
    if (m_pDocTemplate) {
        m_pDocTemplate->FlushDocument();
    }
}

void CActiveXDocControl::OnIdleUpdateTimer() {
    // A handler may destroy windows: each is looked at only while it still exists.
    std::vector<QPointer<QWidget>> children;
    for (QWidget* child : findChildren<QWidget*>()) {
        children.emplace_back(child);
    }
    for (const QPointer<QWidget>& child : children) {
        // The cast gives null both for a child destroyed by an earlier handler and for a plain Qt
        // widget that takes no window messages.
        if (auto* window = dynamic_cast<MessageWindow*>(child.data())) {
            window->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    }
}
