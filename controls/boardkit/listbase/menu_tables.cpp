// menu_tables.cpp: the menus of the control library the list base and its windows pop up: 225 (the
// picture window), 227 (capture, right button, review search, operator, head words), 218 (the file
// rooms' find commands), 242 (the boards' find commands and further commands), 292 (the forums'
// searches, replies and operator commands), 102 (the start page's further commands), 246 (the
// keyword controls' sort orders) and 103 (the karaoke list's further commands).
#include "controls/boardkit/listbase/menu_tables.h"

namespace listbase {
namespace {

const MenuEntry k227Capture[] = {
    {32777, "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB (Ctrl+S)..."}, // 갈무리 시작 (Ctrl+S)...
    {32779, "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF\xB4\xDC (Ctrl+D)"},    // 갈무리 중단 (Ctrl+D)
    {-3, nullptr},
};
const MenuEntry k227RightButton[] = {
    {32796, "\xC0\xCC\xC0\xFC \xBA\xB8\xB1\xE2"}, // 이전 보기
    {32797, "\xB4\xD9\xC0\xBD \xBA\xB8\xB1\xE2"}, // 다음 보기
    {0, nullptr},
    {32798, "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 \xC3\xDF\xB0\xA1"}, // 즐겨찾기에 추가
    {32805, "\xB8\xDE\xB8\xF0..."},                                       // 메모...
    {32806, "1:1 \xB4\xEB\xC8\xAD..."},                                   // 1:1 대화...
    {32802, "\xC8\xB8\xBF\xF8 \xC1\xA4\xBA\xB8..."},                      // 회원 정보...
    {32801, "\xC0\xDA\xB7\xE1 \xB9\xDE\xB1\xE2..."},                      // 자료 받기...
    {0, nullptr},
    {-1, "\xB0\xA5\xB9\xAB\xB8\xAE"},                                 // pop-up 갈무리
    {32777, "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB (Ctrl+S)..."}, // 갈무리 시작 (Ctrl+S)...
    {32779, "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF\xB4\xDC (Ctrl+D)"},    // 갈무리 중단 (Ctrl+D)
    {-2, nullptr},                                                    // end of pop-up
    {32803, "\xBA\xB9\xBB\xE7\xC7\xCF\xB1\xE2"},                      // 복사하기
    {32795, "\xC0\xFC\xC3\xBC\xBC\xB1\xC5\xC3 \xBA\xB9\xBB\xE7"},     // 전체선택 복사
    {0, nullptr},
    {32826, "\xC3\xA3\xB1\xE2..."}, // 찾기...
    {32794, "\xC0\xCE\xBC\xE2..."}, // 인쇄...
    {32799, "\xB4\xDD\xB1\xE2"},    // 닫기
    {-3, nullptr},
};
const MenuEntry k227Review[] = {
    {32774, "\xB4\xEB\xB1\xB9\xC0\xCF\xBA\xB0 \xC3\xA3\xB1\xE2..."}, // 대국일별 찾기...
    {32776, "\xB4\xEB\xB1\xB9\xC0\xDA\xBA\xB0 \xC3\xA3\xB1\xE2..."}, // 대국자별 찾기...
    {-3, nullptr},
};
const MenuEntry k227Operator[] = {
    {32814, "\xB4\xEB\xB1\xE2\xC0\xDA\xB7\xE1 \xBA\xB8\xB1\xE2 (SYSOP)"}, // 대기자료 보기 (SYSOP)
    {32815,
     "\xB4\xEB\xB1\xE2\xC0\xDA\xB7\xE1 \xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2 (REG)"}, // 대기자료 등록하기 (REG)
    {32816, "\xB5\xEE\xB7\xCF\xB5\xC8 \xC0\xDA\xB7\xE1\xBA\xB8\xB1\xE2 (USER)"}, // 등록된 자료보기 (USER)
    {0, nullptr},
    {32812, "\xB0\xD4\xBD\xC3\xC6\xC7 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6 (REN)..."}, // 게시판 제목변경 (REN)...
    {32813, "\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6 (CHG)..."}, // 게시물 제목변경 (CHG)...
    {0, nullptr},
    {32809, "\xB9\xE9\xBE\xF7\xC7\xCF\xB1\xE2 (BAT)..."},               // 백업하기 (BAT)...
    {32810, "\xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2 (TR)..."},                // 이동하기 (TR)...
    {32811, "\xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2 (DEL)..."},               // 삭제하기 (DEL)...
    {32808, "\xB8\xF1\xB7\xCF \xC1\xA4\xB7\xC4\xC7\xCF\xB1\xE2 (SEQ)"}, // 목록 정렬하기 (SEQ)
    {-3, nullptr},
};
const MenuEntry k227HeadWord[] = {
    {32768, "\xC3\xB9\xB8\xBB, \xB3\xA1\xB8\xBB \xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2"}, // 첫말, 끝말 붙여넣기
    {32770,
     "\xC3\xB9\xB8\xBB, \xB3\xA1\xB8\xBB \xBC\xB3\xC1\xA4\xC7\xCF\xB1\xE2..."}, // 첫말, 끝말 설정하기...
    {-3, nullptr},
};
const MenuEntry k218Search[] = {
    {32774, "\xB3\xAF\xC2\xA5\xBA\xB0 \xC3\xA3\xB1\xE2..."},         // 날짜별 찾기...
    {32769, "\xC1\xA6\xB8\xF1\xBA\xB0 \xC3\xA3\xB1\xE2..."},         // 제목별 찾기...
    {32771, "\xC6\xC4\xC0\xCF\xBA\xB0 \xC3\xA3\xB1\xE2..."},         // 파일별 찾기...
    {32773, "\xC5\xB0\xBF\xF6\xB5\xE5\xBA\xB0 \xC3\xA3\xB1\xE2..."}, // 키워드별 찾기...
    {32776, "\xBE\xC6\xC0\xCC\xB5\xF0\xBA\xB0 \xC3\xA3\xB1\xE2..."}, // 아이디별 찾기...
    {32820, "\xC1\xB6\xC8\xB8\xBC\xF6 \xB0\xCB\xBB\xF6..."},         // 조회수 검색...
    {-3, nullptr},
};
const MenuEntry k218PdsEtc[] = {
    {32807, "\xC0\xDB\xC0\xBA \xC5\xF8\xB9\xD9\xB7\xCE"},                    // 작은 툴바로
    {32813, "\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6..."}, // 게시물 제목변경...
    {-3, nullptr},
};

const MenuEntry k242Search[] = {
    {32769, "\xC1\xA6\xB8\xF1\xBA\xB0 \xC3\xA3\xB1\xE2..."},         // 제목별 찾기...
    {32776, "\xBE\xC6\xC0\xCC\xB5\xF0\xBA\xB0 \xC3\xA3\xB1\xE2..."}, // 아이디별 찾기...
    {32774, "\xB3\xAF\xC2\xA5\xBA\xB0 \xC3\xA3\xB1\xE2..."},         // 날짜별 찾기...
    {32820, "\xC1\xB6\xC8\xB8\xBC\xF6 \xB0\xCB\xBB\xF6..."},         // 조회수 검색...
    {-3, nullptr},
};
const MenuEntry k242Etc[] = {
    {32818, "\xB8\xDE\xC0\xCF\xB8\xB5 \xB8\xAE\xBD\xBA\xC6\xAE \xB0\xA1\xC0\xD4"}, // 메일링 리스트 가입
    {32819, "\xB8\xDE\xC0\xCF\xB8\xB5 \xB8\xAE\xBD\xBA\xC6\xAE \xC5\xBB\xC5\xF0 "}, // 메일링 리스트 탈퇴
    {0, nullptr},
    {32807, "\xC0\xDB\xC0\xBA \xC5\xF8\xB9\xD9\xB7\xCE"}, // 작은 툴바로
    {-3, nullptr},
};
const MenuEntry k102NoticeEtc[] = {
    {32807, "\xC0\xDB\xC0\xBA \xC5\xF8\xB9\xD9\xB7\xCE"}, // 작은 툴바로
    {-3, nullptr},
};

// 292: the forums' searches (rooms, opinions, waiting rooms), replies and operator commands.
const MenuEntry k292RoomSearch[] = {
    {32769, "\xC1\xD6\xC1\xA6\xBA\xB0 \xB0\xCB\xBB\xF6..."},         // 주제별 검색...
    {32776, "\xC0\xC7\xC0\xE5 \xB0\xCB\xBB\xF6..."},                 // 의장 검색...
    {32774, "\xB0\xB3\xBC\xB3\xC0\xCF\xBA\xB0 \xB0\xCB\xBB\xF6..."}, // 개설일별 검색...
    {32820, "\xC0\xC7\xB0\xDF\xBC\xF6 \xB0\xCB\xBB\xF6..."},         // 의견수 검색...
    {-3, nullptr},
};
const MenuEntry k292Reply[] = {
    {32822, "\xB4\xE4\xC0\xE5 \xBE\xB2\xB1\xE2..."}, // 답장 쓰기...
    {32823, "\xB4\xE4\xC0\xE5 \xB5\xEE\xB7\xCF..."}, // 답장 등록...
    {-3, nullptr},
};
const MenuEntry k292WaitSearch[] = {
    {32769, "\xC1\xD6\xC1\xA6\xBA\xB0 \xB0\xCB\xBB\xF6..."},         // 주제별 검색...
    {32776, "\xBD\xC5\xC3\xBB\xC0\xDA \xB0\xCB\xBB\xF6..."},         // 신청자 검색...
    {32774, "\xBD\xC5\xC3\xBB\xC0\xCF\xBA\xB0 \xB0\xCB\xBB\xF6..."}, // 신청일별 검색...
    {32820, "\xC2\xF9\xBC\xBA\xBC\xF6 \xB0\xCB\xBB\xF6..."},         // 찬성수 검색...
    {-3, nullptr},
};
const MenuEntry k292Operator[] = {
    {32814, "\xC5\xE4\xB7\xD0 \xBD\xC5\xC3\xBB\xBD\xC7 \xBA\xB8\xB1\xE2 (SYSOP)"}, // 토론 신청실 보기 (SYSOP)
    {32815,
     "\xB4\xEB\xB1\xE2\xC5\xE4\xB7\xD0  \xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2 (REG)..."}, // 대기토론  등록하기
                                                                                     // (REG)...
    {32816, "\xC5\xE4\xB7\xD0\xBD\xC7\xB7\xCE \xB0\xA1\xB1\xE2 (USER)"}, // 토론실로 가기 (USER)
    {0, nullptr},
    {32813, "\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6 (CHG)..."}, // 게시물 제목변경 (CHG)...
    {32824, "\xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2 (MV)..."},                           // 이동하기 (MV)...
    {32825, "\xB0\xD4\xBD\xC3\xC6\xC7 \xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2 (S)..."}, // 게시판 등록하기 (S)...
    {0, nullptr},
    {32809, "\xB9\xE9\xBE\xF7\xC7\xCF\xB1\xE2 (BAT)..."},               // 백업하기 (BAT)...
    {32811, "\xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2 (DEL)..."},               // 삭제하기 (DEL)...
    {32808, "\xB8\xF1\xB7\xCF \xC1\xA4\xB7\xC4\xC7\xCF\xB1\xE2 (SEQ)"}, // 목록 정렬하기 (SEQ)
    {-3, nullptr},
};

// 225: the picture window's right button.
const MenuEntry k225Image[] = {
    {32772, "\xB5\xA5\xBD\xBA\xC5\xA9\xC5\xBE \xB9\xE8\xB0\xE6\xC0\xB8\xB7\xCE"}, // 데스크탑 배경으로
    {32775, "\xB1\xD7\xB8\xB2 \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2..."},              // 그림 저장하기...
    {32793, "\xB4\xD9\xC0\xBD \xB1\xD7\xB8\xB2 \xBA\xB8\xB1\xE2"},                // 다음 그림 보기
    {32804, "\xC0\xCC\xC0\xFC \xB1\xD7\xB8\xB2 \xBA\xB8\xB1\xE2"},                // 이전 그림 보기
    {32827, "\xB1\xD7\xB8\xB2 \xC0\xDA\xB5\xBF \xBA\xB8\xB1\xE2"},                // 그림 자동 보기
    {-3, nullptr},
};

// 246: the keyword controls' sort orders and further commands; 103: the karaoke list's further
// commands.
const MenuEntry k246Sort[] = {
    {32789, "\xC1\xD6\xC1\xA6\xBE\xEE \xB0\xCB\xBB\xF6..."}, // 주제어 검색...
    {32792, "\xB0\xA1\xB3\xAA\xB4\xD9\xBC\xF8"},             // 가나다순
    {32790, "\xB0\xFA\xB0\xC5 \xC0\xD4\xB7\xC2\xBC\xF8"},    // 과거 입력순
    {32791, "\xC3\xD6\xB1\xD9 \xC0\xD4\xB7\xC2\xBC\xF8"},    // 최근 입력순
    {-3, nullptr},
};

const MenuEntry* const k227[] = {k227Capture, k227RightButton, k227Review, k227Operator, k227HeadWord};
const MenuEntry* const k218[] = {k218Search, k218PdsEtc};
const MenuEntry* const k242[] = {k242Search, k242Etc};
// The opinions are searched as a board's items.
const MenuEntry* const k292[] = {k292RoomSearch, k242Search, k292Reply, k292WaitSearch, k292Operator};

} // namespace

const MenuEntry* SubMenu(int menu, int sub) {
    if (menu == 102 && sub == 0) {
        return k102NoticeEtc;
    }
    if (menu == 225 && sub == 0) {
        return k225Image;
    }
    if (menu == 227 && sub >= 0 && sub < 5) {
        return k227[sub];
    }
    if (menu == 218 && sub >= 0 && sub < 2) {
        return k218[sub];
    }
    if (menu == 242 && sub >= 0 && sub < 2) {
        return k242[sub];
    }
    if (menu == 292 && sub >= 0 && sub < 5) {
        return k292[sub];
    }
    if (menu == 246 && (sub == 0 || sub == 1)) {
        return sub == 0 ? k246Sort : k102NoticeEtc;
    }
    if (menu == 103 && sub == 0) {
        return k102NoticeEtc;
    }
    return nullptr;
}

} // namespace listbase
