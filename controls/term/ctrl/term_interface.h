// term_interface.h: the terminal control TERM as its host sees it: the class id and ProgID by which
// the service-window library creates it, the dispatch ids of _DTerm and the events of _DTermEvents.
// Texts and out-variables cross as addresses in the caller's memory.
#pragma once

#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_TermCtrl = platform::GuidLiteral("{DD788569-F9E3-11D0-BF22-00405C10563B}");
constexpr char kTermProgId[] = "TERM.TermCtrl.2";
constexpr char kTermName[] = "Term Control";

// _DTerm.
enum : DISPID {
    dispidTermMenuItem = 1,    // long property: a CMenuItem*
    dispidTermRecvMsg = 2,     // LONG (LONG msg, WPARAM wParam, LPARAM lParam, short send)
    dispidCmdLineMsg = 3,      // void (LONG)
    dispidIsCopyable = 4,      // BOOL ()
    dispidIsPasteable = 5,     // BOOL ()
    dispidIsSelAllable = 6,    // BOOL ()
    dispidCopy = 7,            // void ()
    dispidPaste = 8,           // void ()
    dispidSelAll = 9,          // void ()
    dispidIsFromFileable = 10, // BOOL ()
    dispidFromFile = 11,       // void ()
    dispidTerminate = 12,      // void ()
    dispidIsPrintable = 13,    // BOOL ()
    dispidPrint = 14,          // void ()
};

namespace TermEvents {
using EventSendMsg = platform::Event<1, short, LONG, WPARAM, LPARAM, short>;
// (address of a palette pointer)
using EventGetFixedPalette = platform::Event<2, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = platform::Event<3, LPARAM, LPARAM, LPARAM, LPARAM>;
// (section, key, default, int* receiving the value)
using EventGetProfileInt = platform::Event<4, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileString = platform::Event<5, LPARAM, LPARAM, LPARAM>;
using EventWriteProfileInt = platform::Event<6, LPARAM, LPARAM, LONG>;
using EventServiceStatus = platform::Event<7, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<8, LPARAM>;
using EventDoGo = platform::Event<11, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetTermSvcData = platform::Event<200, LPARAM, LPARAM, short>;
using EventUpdateTermSvcData = platform::Event<201, LONG>;
// (bytes, count): written raw to the line before the event returns
using EventPutTermSvcData = platform::Event<202, LPARAM, LONG>;
} // namespace TermEvents

// Command ids of the terminal's frame and view.
enum : UINT {
    ID_EDIT_COPY = 233,
    ID_EDIT_PASTE = 234,
    ID_TERM_SETTINGS = 32771,
    ID_RECEIVE_FILE = 32780,
    ID_MACRO_BAR = 32786,
    ID_SMART_MOUSE = 32790,
    ID_PASTE_FROM_FILE = 32800,
    ID_CHAT_BAR = 32804,
    ID_SELECT_ALL = 32802,
    ID_CAPTURE_MENU = 32809,
    ID_SEND_FILE = 33771,
    ID_CAPTURE_START = 33795,
    ID_CAPTURE_STOP = 32807,
    ID_CAPTURE_PAUSE = 32808,
    ID_FILE_PRINT = 57607,
    ID_MACRO_FIRST = 30781, // Ctrl+1 .. Ctrl+9, then Ctrl+0 for 30790
    ID_TOOLBAR = 59392,
};

// Dialog bars docked above the tool bar.
constexpr UINT IDD_CHAT_BAR = 134;
constexpr UINT IDD_MACRO_BAR = 10114;
