// doc_control.h: the document-control host. CActiveXDocControl runs a single-document frame, its
// document and view inside a control's window, so that the terminal has tool bars, dialog bars and
// command-update handlers as a program would. CControlDocTemplate makes the three parts with the
// control as the frame's parent; a timer replaces the missing message loop's idle pass and brings
// every descendant window's commands up to date every 300 ms.
#pragma once

#include "platform/com/control.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class CLanmanView;

// The plain document: a modified flag and a title.
class CLanmanDoc {
public:
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& GetTitle() const { return title_; }

private:
    bool modified_ = false;
    std::string title_;
};

// A frame inside the control: a child widget that receives messages and knows its active view.
class CControlFrame : public QWidget, public MessageWindow {
public:
    virtual CLanmanView* GetActiveView() const = 0;
};

class CControlDocTemplate {
public:
    // Makes the frame (with its view) for the document as a child of parent; null on failure.
    using FrameFactory = std::function<CControlFrame*(QWidget* parent, CLanmanDoc* document)>;

    explicit CControlDocTemplate(FrameFactory makeFrame) : makeFrame_(std::move(makeFrame)) {}

    // A new document and its frame, shown; null (and no document) when the frame cannot be made.
    CControlFrame* CreateFrameForControl(QWidget* parent);
    // The document's modified flag is cleared: the terminal never opens a path, so nothing is saved.
    void FlushDocument();
    CLanmanDoc* Document() const { return document_.get(); }

private:
    FrameFactory makeFrame_;
    std::unique_ptr<CLanmanDoc> document_;
    QPointer<QWidget> parent_;
};

class CActiveXDocControl : public platform::Control {
public:
    static constexpr UINT_PTR kIdleUpdateTimer = 0x0363; // WM_IDLEUPDATECMDUI
    static constexpr UINT kIdleUpdatePeriodMs = 300;

    CActiveXDocControl();
    ~CActiveXDocControl() override;

    CControlFrame* Frame() const { return frame_; }
    CLanmanView* ActiveView() const;

protected:
    // Derived controls call these from their WindowProc.
    void OnCreate();
    void OnDestroy();
    // WM_IDLEUPDATECMDUI (wParam TRUE) to every descendant window.
    void OnIdleUpdateTimer();

    std::unique_ptr<CControlDocTemplate> m_pDocTemplate;

private:
    QPointer<CControlFrame> frame_;
};
