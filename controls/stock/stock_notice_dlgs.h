// stock_notice_dlgs.h: the stock control's modeless windows: the wait window shown while a request
// is out, and the two notice windows "증권 알림판" (the long one appends each notice to a scrolling
// text, the short one shows one centred line). Enter on a notice's text or OK button is its OK,
// through the key subclasses; OK sends 33317 or 33318 to the parent control.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

class CStockCtrl;

class CStockWaitDlg : public QDialog {
public:
    explicit CStockWaitDlg(QWidget* parent);
    // A non-empty text replaces the line; an empty one keeps "잠시 기다려 주십시오".
    void SetText(const std::string& text);
    std::string Text() const;

private:
    QLabel* m_pText;
};

class CStockNoticeBase;

// Enter on a subclassed window is the owner notice's OK when the mode allows it.
class CStockKeyButton : public QPushButton {
public:
    CStockKeyButton(const QString& text, CStockNoticeBase* owner, int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CStockNoticeBase* m_pOwner;
    int m_nMode;
};

class CStockKeyEdit : public QPlainTextEdit {
public:
    CStockKeyEdit(CStockNoticeBase* owner, int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CStockNoticeBase* m_pOwner;
    int m_nMode;
};

class CStockKeyStatic : public QLabel {
public:
    CStockKeyStatic(CStockNoticeBase* owner, int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CStockNoticeBase* m_pOwner;
    int m_nMode;
};

class CStockNoticeBase : public QDialog {
public:
    CStockNoticeBase(CStockCtrl* parent, UINT okCommand);
    // Sends the OK command to the parent control.
    void OnOK();
    CStockKeyButton* OkButton() const { return m_pOk; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    CStockCtrl* m_pParent;
    CStockKeyButton* m_pOk = nullptr;

private:
    UINT m_nOkCommand;
};

class CStockNoticeDlg : public CStockNoticeBase {
public:
    explicit CStockNoticeDlg(CStockCtrl* parent);
    void AppendText(const std::string& text);
    std::string Text() const;
    CStockKeyEdit* Edit() const { return m_pEdit; }
    void ReleaseKeys();

private:
    CStockKeyEdit* m_pEdit;
};

class CStockShortNoticeDlg : public CStockNoticeBase {
public:
    explicit CStockShortNoticeDlg(CStockCtrl* parent);
    void SetText(const std::string& text);
    std::string Text() const;
    CStockKeyStatic* Static() const { return m_pStatic; }
    void ReleaseKeys();

private:
    CStockKeyStatic* m_pStatic;
};
