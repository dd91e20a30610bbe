// resource.h: the numbers of the main program's resources, commands, bars, panes, controls and
// window messages, with the values the system gives them (the controls' ids and messages from the
// service-control contract).
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/core/messages.h"

// Document template, frame menu and icon.
constexpr UINT IDR_MAINFRAME = 128;
// Dialogs and pictures.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_CONTROLHOSTBAR = 134;

// Strings.
constexpr UINT IDS_APP_TITLE = 32800;
// A string of its own beside IDS_APP_TITLE: the string table gives "lumowin" for this id and
// "Veskaro98" for the other.
constexpr UINT AFX_IDS_APP_TITLE = 57344;

// Commands.
constexpr UINT ID_CONNECT = 32771;
constexpr UINT ID_DISCONNECT = 32772;
constexpr UINT ID_RECONNECT = 32773;
constexpr UINT ID_FILE_VIEW = 32774;
constexpr UINT ID_USAGE_TIME = 32775;
constexpr UINT ID_MEMBER_INFO = 32776;
constexpr UINT ID_INFO_SEARCH = 32779;
constexpr UINT ID_USER_AREA = 32780;
constexpr UINT ID_TOGGLE_MEMO = 32781;
constexpr UINT ID_FAX = 32783;
constexpr UINT ID_BASKET = 32784;
constexpr UINT ID_SETTINGS = 32785;
constexpr UINT ID_BKMUSIC_START = 32786;
constexpr UINT ID_BKMUSIC_STOP = 32787;
constexpr UINT ID_TOGGLE_NAVIGATOR = 32788;
constexpr UINT ID_IMAGE_EFFECT = 32789;
constexpr UINT ID_SINGLE_BACKGROUND = 32790;
constexpr UINT ID_GO_DIALOG = 32791;
constexpr UINT ID_GO_TOP = 32792;
constexpr UINT ID_READ_MAIL_POPUP = 32793;
constexpr UINT ID_WRITE_MAIL_POPUP = 32794;
constexpr UINT ID_GO_CHAT = 32795;
constexpr UINT ID_GO_WWW = 32796;
constexpr UINT ID_LOGIN_COMMAND = 32797;
constexpr UINT ID_FAVORITE_ADD = 32798;
constexpr UINT ID_FAVORITE_EDIT = 32799;
// The run of commands breaks off after 32799 because 32800 is the string IDS_APP_TITLE. Check the
// strings as well as the commands before giving out a new number.
constexpr UINT ID_GO_BACK = 32802;
constexpr UINT ID_GO_FORWARD = 32803;
constexpr UINT ID_EDIT_SELALL = 32805;
constexpr UINT ID_EDIT_FROMFILE = 32806;
constexpr UINT ID_GO_MAIL = 32807;
constexpr UINT ID_GO_CMAIL = 32808;
constexpr UINT ID_GO_SOS = 32809;
constexpr UINT ID_GO_ADDRESS = 32810;
constexpr UINT ID_GO_NOMAN = 32811;
constexpr UINT ID_SERVICE_NOTICE = 32815;
constexpr UINT ID_GO_RERIV = 32816;
constexpr UINT ID_GO_TOPIC = 32817;
constexpr UINT ID_GO_GUIDE = 32818;
constexpr UINT ID_GO_SONG = 32819;
constexpr UINT ID_GO_STOCK = 32820;
constexpr UINT ID_GO_MEMBER = 32821;
constexpr UINT ID_GO_MMY = 32822;
constexpr UINT ID_GO_FAMILYID = 32823;
constexpr UINT ID_CHAT_PERMIT = 32824;
constexpr UINT ID_ONE_TO_ONE_TALK = 32825;
constexpr UINT ID_SETTINGS_FONT = 32826;
constexpr UINT ID_SETTINGS_MULTIMEDIA = 32827;
constexpr UINT ID_SETTINGS_SEARCH = 32828;
constexpr UINT ID_SETTINGS_FOLDERS = 32829;
constexpr UINT ID_GO_PDS = 32831;
constexpr UINT ID_PAGER = 32832;
constexpr UINT ID_TOGGLE_BUDDY = 32833;
constexpr UINT ID_GO_BOX = 32838;
constexpr UINT ID_WEB_FONT = 32839;
constexpr UINT ID_WEB_HOME = 32840;
constexpr UINT ID_WEB_MAIL = 32841;
constexpr UINT ID_WEB_REFRESH = 32842;
constexpr UINT ID_WEB_RETURN = 32843;
constexpr UINT ID_FAVORITE_BUTTON = 32844;
constexpr UINT ID_GO_BOX_FOCUS = 32845;
constexpr UINT ID_WEB_OPTION = 32846;
// The settings commands do not form one block: they lie at 32785, 32826 to 32829, 32935 to 32936
// and 33014 to 33015. A range test from the first to the last would also catch unrelated commands.
constexpr UINT ID_SETTINGS_CONNECTION = 32935;
constexpr UINT ID_SETTINGS_MAIL = 32936;
constexpr UINT ID_GO_BACK_POPUP = 32937;
constexpr UINT ID_GO_FORWARD_POPUP = 32938;
constexpr UINT ID_WEB_SAVE_PAGE = 32971;
constexpr UINT ID_WEB_SAVE_HTML = 32972;
constexpr UINT ID_GO_IRMAIL = 33007;
constexpr UINT ID_GO_IWMAIL = 33008;
constexpr UINT ID_GO_RMAIL = 33009;
constexpr UINT ID_GO_WMAIL = 33010;
constexpr UINT ID_CHANNEL = 33012;
constexpr UINT ID_SETTINGS_CHANNEL = 33014;
constexpr UINT ID_SETTINGS_MEMO = 33015;
// The class library's standard commands.
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
// The numbers from here to ID_VIEW_STATUS_BAR are fixed by the class library, whose own handlers
// expect them, so they must not be renumbered.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;
// The same number as AFX_IDW_TOOLBAR, 0xE800, and the next one equals AFX_IDW_STATUS_BAR, 0xE801.
// The class library finds the bar to show or hide by the command's number, so each pair must stay
// equal.
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// Strings of the web mail pop-up.
constexpr UINT IDS_WEB_MAIL_READ = 61460;
constexpr UINT IDS_WEB_MAIL_WRITE = 61461;
constexpr UINT IDS_WEB_NEWS = 61462;

// Bars and their panes.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800; // 59392, the band bar
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
// 59402 is 0xE80A, ten above AFX_IDW_TOOLBAR, so both extra bars are clear of the two standard
// ones.
constexpr UINT ID_NAVIGATORBAR = 59402;
constexpr UINT ID_ADVERTISEBAR = 59403;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // the view
constexpr UINT ID_SEPARATOR = 0;
// A pane's id is also the id of its text in the string table, where this one and
// ID_INDICATOR_MENUHEADER are empty.
constexpr UINT ID_INDICATOR_MENUTITLE = 61446;
constexpr UINT ID_INDICATOR_PORT = 61447;
constexpr UINT ID_INDICATOR_CONNECTTIME = 61448;
// Not next to the other panes: 61459 to 61462 are taken by the Go hint and the web mail strings.
constexpr UINT ID_INDICATOR_MENUHEADER = 61463;
constexpr UINT IDC_PROGRESS = 1;

// Child controls.
constexpr UINT IDC_VIEWER = kViewerControlId;
// The control ids are taken from the service-control contract instead of being repeated as
// numbers, so the two cannot drift apart.
constexpr UINT IDC_LINKWARD = kDriverControlId;
constexpr UINT IDC_NAVIGATOR = kNavigatorControlId;
constexpr UINT IDC_ADVERTISE = kAdvertControlId;

// Messages of the frame.
constexpr UINT WM_BKMUSIC = 953;

// Frame messages of the session, the controls and the service-window library, and the ids and
// string they use.
constexpr UINT WM_SUBWINDOWCTL = 1028;
// Apart from WM_QUERYENDSESSION, the messages of this group lie above the platform's WM_USER,
// 1024; this one is WM_USER + 27. A new one must not reuse a number that the same window already
// handles.
constexpr UINT WM_ENABLENAVIGATOR = 1051;
constexpr UINT WM_OPENHTMLSERVICE = 1067;
constexpr UINT WM_GOREQUEST = 1070;
constexpr UINT WM_CLOSEHOSTWINDOW = 1125;
// The platform's own message number, sent when the session is about to end; it has to keep this
// value.
constexpr UINT WM_QUERYENDSESSION = 0x0011;
// The Go hint of status pane 0.
constexpr UINT IDS_GO_HINT = 61459;
