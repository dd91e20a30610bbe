// notice_dlgs.h: the notices the host shows the member through the chat control: the start notice
// 2401 (its text drawn over bitmap 1024 by CChatBitmapEdit), the long notice 2405 that collects
// texts, the short notice 2406, the notice board 2422, the survey notice 2420 and the text popup
// 2424 that the host sizes. Each hands its close command to the control, which destroys it.
#pragma once

#include "controls/chat/dialogs/chat_dialog.h"

#include <QTextEdit>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The start notice's read-only text, drawn in black over bitmap 1024 stretched to the field.
class CChatBitmapEdit : public QTextEdit {
public:
    CChatBitmapEdit(CKeyDialog& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CKeyDialog& owner_;
};

class CChatStartNoticeDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2401;
    static constexpr unsigned kCloseCommand = 33432;
    explicit CChatStartNoticeDlg(CChatCtrl& owner);
    void SetText(const std::string& text);
    std::string Text() const;
    void OnOK() override;
    void OnCloseDialog() override { OnOK(); }

protected:
    void OnCloseBox() override { OnOK(); }

private:
    CChatBitmapEdit* text_;
};

class CChatLongNoticeDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2405;
    static constexpr unsigned kCloseCommand = 33434;
    explicit CChatLongNoticeDlg(CChatCtrl& owner);
    // Added at the end of what the notice shows.
    void AppendText(const std::string& text);
    std::string Text() const;
    void OnOK() override;

private:
    QPlainTextEdit* text_;
};

class CChatShortNoticeDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2406;
    static constexpr unsigned kCloseCommand = 33436;
    explicit CChatShortNoticeDlg(CChatCtrl& owner);
    void SetText(const std::string& text);
    std::string Text() const;
    void OnOK() override;

private:
    QLabel* text_;
};

class CChatNoticeDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2422;
    static constexpr unsigned kCloseCommand = 33435;
    explicit CChatNoticeDlg(CChatCtrl& owner);
    void SetText(const std::string& text);
    std::string Text() const;
    void OnOK() override;

protected:
    void OnCloseBox() override { OnOK(); }

private:
    QLabel* text_;
};

class CChatSurveyNoticeDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2420;
    static constexpr unsigned kCloseCommand = 33443;
    explicit CChatSurveyNoticeDlg(CChatCtrl& owner);
    void SetText(const std::string& text);
    std::string Text() const;
    void OnOK() override;

protected:
    void OnCloseBox() override { OnOK(); }

private:
    QTextEdit* text_;
};

class CChatTextPopupDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2424;
    static constexpr unsigned kCloseCommand = 33437;
    explicit CChatTextPopupDlg(CChatCtrl& owner);
    // Replaces the whole text and shows its beginning.
    void ReplaceText(const std::string& text);
    std::string Text() const;
    // The popup's average character width and height.
    QSize CharacterSize() const;

protected:
    void OnCloseBox() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* text_;
};
