// play_windows.h: the play view's own windows: the input window (501), where Enter writes the
// typed line and one CR to the host; the output window (502), which shows the host's text, trims
// itself above 30,720 characters and offers copy, "글 저장", coordinates and print; the play tool
// bar (33310) with the 20 commands of playing and watching or the 8 of record viewing, paged and
// tipped; and the two caption panels (564, 565). Each reaches the game room through its play view.
// Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QFont>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QWidget>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QToolButton;

namespace reriv {

class CPlayView;

class CPlayInputEdit : public QPlainTextEdit, public MessageWindow {
public:
    static constexpr int kId = 501;
    static constexpr int kLineLimit = 2043;

    explicit CPlayInputEdit(CPlayView& view);
    void PasteText(const std::string& text);
    // The special-character dialog types here as an open input method would.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SendCurrentLine();

    CPlayView& view_;
};

class CPlayOutputEdit : public QPlainTextEdit {
public:
    static constexpr int kId = 502;
    static constexpr int kKeepCharacters = 30720;
    static constexpr int kTrimAtLeast = 160;
    enum MenuCommand { kCopy = 1893, kSaveText = 1894, kCoordinates = 1895, kPrint = 1896 };

    explicit CPlayOutputEdit(CPlayView& view);
    // Host text at the end (plain text, line ends CR LF or LF), then the trim.
    void AppendHostText(std::string_view text);
    void MoveCaretToEnd();
    // The selection, at most 2,047 bytes (CP949).
    std::string SelectedText() const;
    // The lines as the file "글 저장" writes (each with CR LF, the last one as it is).
    std::string SaveText() const;
    void OnMenuCommand(int command);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Trim();
    void SaveToFile();

    CPlayView& view_;
};

class CPlayToolBar : public QWidget {
public:
    static constexpr int kId = 33310;

    // Modes 0 and 1: the 20 commands 33311-33330; modes 2 and 3: 33319 and 33301-33307.
    CPlayToolBar(CPlayView& view, int mode);
    QToolButton* Button(unsigned command) const;
    void ShowButton(unsigned command, bool shown);
    void EnableButton(unsigned command, bool enabled);
    std::vector<unsigned> Commands() const { return commands_; }
    int BarHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    std::vector<unsigned> commands_;
    std::map<unsigned, QToolButton*> buttons_;
};

class CPlayCaption : public QWidget {
public:
    static constexpr int kInputId = 564;
    static constexpr int kOutputId = 565;

    CPlayCaption(QWidget* parent, int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool input_;
    // Made once: the caption is painted often.
    QPixmap picture_;
    QFont font_;
};

} // namespace reriv
