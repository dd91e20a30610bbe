// prompt.h: the one way the client asks the user something. Every message box and text prompt goes through
// here, so a test can answer it and see what would have been shown, and nothing pops up on a test machine.
// Texts are CP949 bytes, as everywhere in the client; they become Qt text only in the box itself.
// User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

// Message-box types, with the numbers the class library uses: buttons | icon | default button.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;

constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;

constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;

// The button the user chose. 0 means no box could be shown.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class PromptKind { MessageBox, TextInput };

struct PromptRequest {
    PromptKind kind = PromptKind::MessageBox;
    std::string text;         // CP949
    std::string caption;      // CP949
    UINT type = MB_OK;        // TextInput: always MB_OKCANCEL
    QPointer<QWidget> parent; // cleared if the parent goes away after the prompt
    // TextInput: the line the field opens with (CP949). A hook that answers IDOK may put the user's
    // line here; what it holds then is the answer.
    mutable std::string input;
};

// A hook answers every prompt in place of the user; its result is what the caller receives. For a
// text prompt IDOK gives the request's input and any other answer is Cancel.
using PromptHook = std::function<int(const PromptRequest&)>;

// Installs hook (an empty one restores the real boxes) and returns the one it replaces.
PromptHook SetPromptHook(PromptHook hook);

// A modal box over parent with the buttons and icon of type; returns the ID of the chosen button.
// Escape chooses Cancel when there is one, else No, else OK; a box with Abort, Retry and Ignore can
// only be answered with one of them.
int MessageBox(QWidget* parent, std::string_view text, std::string_view caption, UINT type = MB_OK);

// A modal box over parent that asks for a line of text: the prompt, an edit field holding
// defaultText, OK and Cancel. The line entered (CP949), or nothing when the user cancels or no box
// can be shown.
std::optional<std::string> AskForText(QWidget* parent, std::string_view prompt, std::string_view caption,
                                      std::string_view defaultText);

// MessageBox over the active window with the application's name as the caption.
int AfxMessageBox(std::string_view text, UINT type = MB_OK);

// The caption of AfxMessageBox (CP949); "LumoWin" until set.
void SetPromptAppName(std::string_view name);

} // namespace platform
