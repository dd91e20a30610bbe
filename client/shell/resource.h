// resource.h: the numbers of the main program's resources, commands, bars, panes, controls and
// window messages, with the values the system gives them.
#pragma once

#include "platform/core/messages.h"

// Document template, frame menu and icon.
constexpr UINT IDR_MAINFRAME = 128;
// Dialogs and pictures.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_CONTROLHOSTBAR = 134;

// Strings.
constexpr UINT IDS_APP_TITLE = 32800;
constexpr UINT AFX_IDS_APP_TITLE = 57344;

// Commands.
constexpr UINT ID_CONNECT = 32771;
constexpr UINT ID_FAVORITE_ADD = 32798;
constexpr UINT ID_GO_BACK = 32802;
constexpr UINT ID_GO_FORWARD = 32803;
constexpr UINT ID_APP_ABOUT = 57664;

// Bars and their panes.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800; // 59392, the band bar
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_NAVIGATORBAR = 59402;
constexpr UINT ID_ADVERTISEBAR = 59403;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // the view
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_MENUTITLE = 61446;
constexpr UINT ID_INDICATOR_PORT = 61447;
constexpr UINT ID_INDICATOR_CONNECTTIME = 61448;
constexpr UINT ID_INDICATOR_MENUHEADER = 61463;
constexpr UINT IDC_PROGRESS = 1;

// Child controls.
constexpr UINT IDC_VIEWER = 32913;
constexpr UINT IDC_LINKWARD = 32930;
constexpr UINT IDC_NAVIGATOR = 32933;
constexpr UINT IDC_ADVERTISE = 32934;

// Messages of the frame.
constexpr UINT WM_BKMUSIC = 953;

// Frame messages of the session, the controls and the service-window library, and the ids and
// string they use.
constexpr UINT WM_SUBWINDOWCTL = 1028;
constexpr UINT WM_ENABLENAVIGATOR = 1051;
constexpr UINT WM_GOREQUEST = 1070;
constexpr UINT WM_PPPSWITCH = 1100;
constexpr UINT WM_VIEWEROPEN = 1103;
constexpr UINT WM_ENABLEFRAME = 1106;
constexpr UINT WM_FILEDLGCLOSED = 1112;
constexpr UINT WM_SVCREFRESH = 1113;
constexpr UINT WM_CLOSEHOSTWINDOW = 1125;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT ID_DISCONNECT = 32772;
constexpr UINT ID_APP_EXIT = 57665;
// The Go hint of status pane 0.
constexpr UINT IDS_GO_HINT = 61459;
