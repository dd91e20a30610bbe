// dial_state_texts.cpp: the connect dialog's text for each dial state (CP949).
#include "libs/dialswap/ppp_connect_dlg.h"

namespace {

// Pairs a dial state number with its text, kept as CP949 bytes that CPppConnectDlg::OnDialState
// converts with FromCp949 before showing them. The plain English entries fit the same path, since
// ASCII bytes read the same in CP949.
struct StateText {
    DWORD state;
    // Points at a string with static storage, so DialStateText can hand it out and nobody has to
    // free it.
    const char* text;
};

// "통신 포트 열기 준비중. "
constexpr char ks0[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE \xBF\xAD\xB1\xE2 \xC1\xD8\xBA\xF1\xC1\xDF. ";
// "통신 포트 열기. "
constexpr char ks1[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE \xBF\xAD\xB1\xE2. ";
// "장치 연결 준비중. "
constexpr char ks2[] = "\xC0\xE5\xC4\xA1 \xBF\xAC\xB0\xE1 \xC1\xD8\xBA\xF1\xC1\xDF. ";
// "장치 연결."
constexpr char ks3[] = "\xC0\xE5\xC4\xA1 \xBF\xAC\xB0\xE1.";
// "전화 걸기 성공"
constexpr char ks4[] = "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBC\xBA\xB0\xF8";
// "사용자 확인 작업 시작. "
constexpr char ks5[] = "\xBB\xE7\xBF\xEB\xC0\xDA \xC8\xAE\xC0\xCE \xC0\xDB\xBE\xF7 \xBD\xC3\xC0\xDB. ";
// "사용자 재확인 작업 시작. "
constexpr char ks13[] =
    "\xBB\xE7\xBF\xEB\xC0\xDA \xC0\xE7\xC8\xAE\xC0\xCE \xC0\xDB\xBE\xF7 \xBD\xC3\xC0\xDB. ";
// "사용자 확인 작업을 끝냈습니다. "
constexpr char ks14[] = "\xBB\xE7\xBF\xEB\xC0\xDA \xC8\xAE\xC0\xCE \xC0\xDB\xBE\xF7\xC0\xBB "
                        "\xB3\xA1\xB3\xC2\xBD\xC0\xB4\xCF\xB4\xD9. ";
// "사용자 정보를 구성. "
constexpr char ks19[] = "\xBB\xE7\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8\xB8\xA6 \xB1\xB8\xBC\xBA. ";
// "사용자 확인 작업 재시도. "
constexpr char ks4097[] =
    "\xBB\xE7\xBF\xEB\xC0\xDA \xC8\xAE\xC0\xCE \xC0\xDB\xBE\xF7 \xC0\xE7\xBD\xC3\xB5\xB5. ";
// "연결되었습니다."
constexpr char ks8192[] = "\xBF\xAC\xB0\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
// "연결이 끊어졌습니다."
constexpr char ks8193[] = "\xBF\xAC\xB0\xE1\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9.";

// The states run from 0 to 23, then jump to 4096 to 4099 and to 8192 and 8193, so the table is
// searched by number and not indexed by it. A new state can go at any position but must not repeat
// a number, because the search stops at the first match.
constexpr StateText kTexts[] = {
    {0, ks0},
    {1, ks1},
    {2, ks2},
    {3, ks3},
    {4, ks4},
    {5, ks5},
    {6, "An authentication event has occurred"},
    {7, "The client has requested another validation attempt with a new user name/password/domain."},
    {8, "The remote access server has requested a callback number."},
    {9, "The client has requested to change the password on the account."},
    {10, "The projection phase is starting. "},
    {11, "The link-speed calculation phase is starting. "},
    {12, "An authentication request is being acknowledged. "},
    {13, ks13},
    {14, ks14},
    {15, "The line is about to disconnect in preparation for callback. "},
    {16, "The client is delaying in order to give the modem time to reset itself in preparation for "
         "callback. "},
    {17, "The client is waiting for an incoming call from the remote access server. "},
    {18, "This state occurs after the RASCS_AuthProject state. "},
    {19, ks19},
    {20, "Indicates that the client has been called back and is about to resume authentication. "},
    {21, "Indicates that the client is logging on to the network. "},
    {22, "RASCS_SubEntryConnected "},
    {23, "RASCS_SubEntryDisconnected"},
    {4096, "This state corresponds to the terminal state supported by RASPHONE.EXE. "},
    {4097, ks4097},
    {4098, " corresponds to the callback state supported by RASPHONE.EXE. "},
    {4099, "corresponds to the change password state supported by RASPHONE.EXE. "},
    {8192, ks8192},
    {8193, ks8193},
};

} // namespace

// Linear search over kTexts: for state 4097 it passes the 24 entries for 0 to 23 and the one for
// 4096, then returns ks4097.
const char* DialStateText(DWORD state) {
    for (const StateText& entry : kTexts) {
        if (entry.state == state) {
            return entry.text;
        }
    }
    // An unlisted state, such as 24, still gives a valid pointer, so the caller can convert the
    // result without a null check.
    return "";
}
