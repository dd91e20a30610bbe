// tool_bars.cpp: the button tables of the main, web and service-shortcut tool bars.
#include "client/shell/toolbars/tool_bars.h"

#include "client/shell/toolbars/toolbar_ids.h"

CToolBarMain::CToolBarMain()
    : CToolBarBase({IDB_MAINBAR,
                    {22, 22},
                    {35, 35},
                    {
                        {32771, "\xC1\xA2\xBC\xD3"},                       // 접속
                        {32772, "\xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1", true}, // 접속종료
                        {32774, "\xC6\xC4\xC0\xCF\xBA\xB8\xB1\xE2"},       // 파일보기
                        {57607, "\xC0\xCE\xBC\xE2"},                       // 인쇄
                        {32792, "TOP"},
                        {32779, "\xC1\xA4\xBA\xB8\xC3\xA3\xB1\xE2"}, // 정보찾기
                        {32781, "\xB8\xDE\xB8\xF0"},                 // 메모
                        {32825, "1:1\xB4\xEB\xC8\xAD"},              // 1:1대화
                        {32776, "\xC8\xB8\xBF\xF8\xC1\xA4\xBA\xB8"}, // 회원정보
                        {32833, "\xB6\xB9\xB4\xD9ID"},               // 떴다ID
                        {32788, "\xB8\xDE\xB4\xBA\xC3\xA2"},         // 메뉴창
                        {57667, "\xB5\xB5\xBF\xF2\xB8\xBB"},         // 도움말
                    }}) {}

// The first two commands are also in the main bar, so an update rule keyed by id treats both bars
// alike. The number of entries sets the bar's width: eight at 22 pixels are 176 with small
// buttons.
CToolBarWWW::CToolBarWWW()
    : CToolBarBase({IDB_WWWBAR,
                    {22, 22},
                    {35, 35},
                    {
                        {32774, "\xC6\xC4\xC0\xCF\xBA\xB8\xB1\xE2"},  // 파일보기
                        {57607, "\xC0\xCE\xBC\xE2"},                  // 인쇄
                        {32840, "\xC8\xA8 \xC6\xE4\xC0\xCC\xC1\xF6"}, // 홈 페이지
                        {32842, "\xBB\xF5\xB7\xCE\xB0\xED\xC4\xA7"},  // 새로고침
                        {32839, "\xB1\xDB\xB2\xC3\xBA\xAF\xB0\xE6"},  // 글꼴변경
                        {32844, "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2"},  // 즐겨찾기
                        {32841, "\xB8\xDE\xC0\xCF"},                  // 메일
                        {32843, "Veskaro\xC0\xB8\xB7\xCE"},           // Veskaro으로
                    }}) {}

// Both sizes are 16 by 15 here, while the other two bars have 35 by 35 as the second. The last
// command also appears in the web bar with the same label, so a change to either should be made in
// both.
CToolBarFavorite::CToolBarFavorite()
    : CToolBarBase({IDB_FAVORITEBAR,
                    {16, 15},
                    {16, 15},
                    {
                        {32793, "\xC6\xED\xC1\xF6\xC0\xD0\xB1\xE2"}, // 편지읽기
                        {32794, "\xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2"}, // 편지쓰기
                        {32795, "\xB4\xEB\xC8\xAD\xB9\xE6"},         // 대화방
                        {32831, "\xC0\xDA\xB7\xE1\xBD\xC7"},         // 자료실
                        {32796, "WWW"},
                        {32820, "\xC1\xF5\xB1\xC7"},                 // 증권
                        {32816, "\xB9\xD9\xB5\xCF"},                 // 바둑
                        {32844, "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2"}, // 즐겨찾기
                    }}) {}
