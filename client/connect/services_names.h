// services_names.h: where the connection store lives in the registry (the "Services" section of the
// client's root under HKEY_CURRENT_USER) and the names of its keys and values, in CP949.
#pragma once

namespace services {

constexpr char kServicesKey[] = "Software\\Orvane\\LumoWin\\Services";
// The member ID of the last login is written here too: the Go control reads it from this section.
constexpr char kCommSettingKey[] = "Software\\Orvane\\LumoWin\\~~CommSetting~~";
constexpr char kLoginKey[] = "Login";
constexpr char kEnumKey[] = "Enum";
// A new profile set is written here in full before it replaces Enum.
constexpr char kEnumStagingKey[] = "Enum.new";

// Services
constexpr char kFirst[] = "First";
constexpr char kMemberId[] = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3"; // 회원번호
constexpr char kPassword[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3"; // 비밀번호
constexpr char kConnectMode[] = "ConnectMode";
constexpr char kDedicatedMode[] = "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB"; // 전용모드사용
constexpr char kPasswordKey[] = "PasswordKey";

// Services\Login
constexpr char kLoginCount[] = "\xC0\xFC\xC3\xBCID";                                  // 전체ID
constexpr char kSelectedLogin[] = "\xBC\xB1\xC5\xC3\xB5\xC8ID";                       // 선택된ID
constexpr char kSavePasswords[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xC0\xFA\xC0\xE5"; // 비밀번호저장

// Services\Enum
constexpr char kProfileCount[] = "\xBC\xAD\xBA\xF1\xBD\xBA\xBC\xF6";                    // 서비스수
constexpr char kSelectedProfile[] = "\xBC\xB1\xC5\xC3\xB5\xC8\xBC\xAD\xBA\xF1\xBD\xBA"; // 선택된서비스

// Services\Enum\<n>
constexpr char kComPort[] = "\xC6\xF7\xC6\xAE";                              // 포트
constexpr char kBaudRate[] = "\xC0\xFC\xBC\xDB\xBC\xD3\xB5\xB5";             // 전송속도
constexpr char kDataBits[] = "\xB5\xA5\xC0\xCC\xC5\xB8";                     // 데이타
constexpr char kStopBits[] = "\xBD\xBA\xC5\xE9\xBA\xF1\xC6\xAE";             // 스톱비트
constexpr char kFlowControl[] = "\xC8\xE5\xB8\xA7\xC1\xA6\xBE\xEE";          // 흐름제어
constexpr char kParity[] = "\xC6\xD0\xB8\xAE\xC6\xBC";                       // 패리티
constexpr char kModemInit[] = "\xC3\xCA\xB1\xE2\xC8\xAD\xB8\xED\xB7\xC9";    // 초기화명령
constexpr char kDialCommand[] = "\xC1\xA2\xBC\xD3\xB8\xED\xB7\xC9\xBE\xEE";  // 접속명령어
constexpr char kConnectReply[] = "\xC1\xA2\xBC\xD3\xB8\xDE\xBD\xC3\xC1\xF6"; // 접속메시지
constexpr char kOkReply[] = "\xC8\xAE\xC0\xCE\xB8\xDE\xBD\xC3\xC1\xF6";      // 확인메시지
constexpr char kModemCheck[] = "\xB8\xF0\xB5\xA9\xC1\xA1\xB0\xCB";           // 모뎀점검
constexpr char kDialTries[] = "\xBD\xC3\xB5\xB5\xC8\xBD\xBC\xF6";            // 시도횟수
constexpr char kDialWait[] = "\xC1\xA2\xBC\xD3\xBD\xC3\xB0\xA3";             // 접속시간
constexpr char kServiceName[] = "\xBC\xAD\xBA\xF1\xBD\xBA\xB8\xED";          // 서비스명
constexpr char kNetwork[] = "\xC1\xA2\xBC\xD3\xB8\xC1";                      // 접속망
constexpr char kLoginMethod[] = "\xC1\xA2\xBC\xD3\xB9\xE6\xB9\xFD";          // 접속방법
constexpr char kGui[] = "GUI";
constexpr char kMenuNumber[] = "\xB8\xDE\xB4\xBA\xB9\xF8\xC8\xA3";                  // 메뉴번호
constexpr char kMenuPrompt[] = "\xC8\xAE\xC0\xCE\xB8\xED\xB7\xC9";                  // 확인명령
constexpr char kScriptFile[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xC6\xC4\xC0\xCF";  // 스크립트파일
constexpr char kHostAddress[] = "IP\xC1\xD6\xBC\xD2";                               // IP주소
constexpr char kTcpPort[] = "\xC6\xF7\xC6\xAE\xB9\xF8\xC8\xA3";                     // 포트번호
constexpr char kOutsideLine[] = "\xBF\xDC\xBA\xCE\xBF\xAC\xB0\xE1\xB9\xF8\xC8\xA3"; // 외부연결번호
constexpr char kSelectedPhone[] =
    "\xBC\xB1\xC5\xC3\xB5\xC8\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3";   // 선택된전화번호
constexpr char kPhoneList[] = "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3"; // 전화번호
constexpr char kPppUser[] = "PPP_ID";
constexpr char kPppPassword[] = "PPP_PWD";

// "신규가입" (new member): the login offered when none is saved.
constexpr char kNewMemberId[] = "\xBD\xC5\xB1\xD4\xB0\xA1\xC0\xD4";

} // namespace services
