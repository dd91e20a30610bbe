// chat_input_bar.h: CChatInputBar, the dialog bar 134 under the terminal in which the member types
// chat lines, and its edit CChatInputEdit (211). A line finished with Enter goes to the host whole:
// its bytes through the emulator's WriteChar, framed by the header and footer while they are on,
// then CR. Page Up and Page Down go to the terminal view, which scrolls its history; the focus stays
// in the edit. The header and footer live in the module's own profile file (TERM.INI in the install
// root's WINDOWS folder, section "PREFIX SECTION"): read when the bar is made, written when it goes.
#pragma once

#include <QFrame>
#include <QPlainTextEdit>
#include <functional>
#include <string>

class CChatInputEdit : public QPlainTextEdit {
public:
    explicit CChatInputEdit(QWidget* parent);
    // The window that gets Page Up and Page Down.
    void SetView(QWidget* view) { view_ = view; }
    // The change notice: once per key that changed the text, and once per other change.
    void SetChangeNotice(std::function<void()> notice) { changeNotice_ = std::move(notice); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* view_ = nullptr;
    std::function<void()> changeNotice_;
    bool inKey_ = false;
    bool changedInKey_ = false;
};

class CChatInputBar : public QFrame {
public:
    static constexpr std::size_t kMaxLine = 1024;

    explicit CChatInputBar(QWidget* parent);
    ~CChatInputBar() override;

    // The view for the page keys and the emulator's WriteChar for the bytes of a line.
    void SetView(QWidget* view, std::function<void(int byte)> writeChar);
    // Command 40000: the header/footer dialog; on OK its texts replace them and they are on.
    void OpenHeaderFooter();
    // Command 32853.
    void ToggleHeaderFooter() { headerFooterOn_ = !headerFooterOn_; }
    bool HeaderFooterOn() const { return headerFooterOn_; }
    const std::string& Header() const { return header_; }
    const std::string& Footer() const { return footer_; }
    CChatInputEdit* Edit() const { return edit_; }

    // The module's profile file, or empty when the program folder is unknown.
    static std::string ProfilePath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The change notice of the edit: after Enter, the line it finished goes out.
    void SendLine();

    CChatInputEdit* edit_;
    std::function<void(int)> writeChar_;
    std::string profilePath_;
    std::string header_;
    std::string footer_;
    bool headerFooterOn_ = false;
};
