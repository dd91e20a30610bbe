// postly_texts.h: the mail control's own texts (captions, messages, tab and menu texts, the column
// title parts it looks for), as the CP949 bytes the system shows and compares.
#pragma once

namespace postly {

// "안내"
inline constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";
// "번"
inline constexpr char kTitleNumber[] = "\xB9\xF8";
// "조"
inline constexpr char kTitleCount1[] = "\xC1\xB6";
// "읽"
inline constexpr char kTitleCount2[] = "\xC0\xD0";
// "수"
inline constexpr char kTitleCount3[] = "\xBC\xF6";
// "제목"
inline constexpr char kTitleSubject[] = "\xC1\xA6\xB8\xF1";
// "제"
inline constexpr char kTitleSubject1[] = "\xC1\xA6";
// "목"
inline constexpr char kTitleSubject2[] = "\xB8\xF1";
// "번호"
inline constexpr char kRightNumber[] = "\xB9\xF8\xC8\xA3";
// "조회"
inline constexpr char kRightViews[] = "\xC1\xB6\xC8\xB8";
// "찬성"
inline constexpr char kRightFor[] = "\xC2\xF9\xBC\xBA";
// "반대"
inline constexpr char kRightAgainst[] = "\xB9\xDD\xB4\xEB";
// "줄수"
inline constexpr char kRightLines[] = "\xC1\xD9\xBC\xF6";
// "편지를 전달했습니다"
inline constexpr char kForwarded[] =
    "\xC6\xED\xC1\xF6\xB8\xA6 \xC0\xFC\xB4\xDE\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9";
// "편지전달이 실패하였습니다"
inline constexpr char kForwardFailed[] =
    "\xC6\xED\xC1\xF6\xC0\xFC\xB4\xDE\xC0\xCC \xBD\xC7\xC6\xD0\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9";
// "선택된 항목이 없습니다."
inline constexpr char kNoSelection[] =
    "\xBC\xB1\xC5\xC3\xB5\xC8 \xC7\xD7\xB8\xF1\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// " 다중 선택기능을 지원하지 않습니다."
inline constexpr char kNoMultiple[] = " \xB4\xD9\xC1\xDF \xBC\xB1\xC5\xC3\xB1\xE2\xB4\xC9\xC0\xBB "
                                      "\xC1\xF6\xBF\xF8\xC7\xCF\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";
// "[삭제하기]"
inline constexpr char kDeleteCaption[] = "[\xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2]";
// "삭제표시된 편지들을 삭제하시겠습니까 ?"
inline constexpr char kConfirmDelete[] =
    "\xBB\xE8\xC1\xA6\xC7\xA5\xBD\xC3\xB5\xC8 \xC6\xED\xC1\xF6\xB5\xE9\xC0\xBB "
    "\xBB\xE8\xC1\xA6\xC7\xCF\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB1\xEE ?";
// "편지에 삭제표시를 하였습니다."
inline constexpr char kMarkedOne[] = "\xC6\xED\xC1\xF6\xBF\xA1 \xBB\xE8\xC1\xA6\xC7\xA5\xBD\xC3\xB8\xA6 "
                                     "\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
// "제목으로 찾기"
inline constexpr char kFindTitleCaption[] = "\xC1\xA6\xB8\xF1\xC0\xB8\xB7\xCE \xC3\xA3\xB1\xE2";
// "제 목 :"
inline constexpr char kFindTitleLabel[] = "\xC1\xA6 \xB8\xF1 :";
// "아이디로 찾기"
inline constexpr char kFindIdCaption[] = "\xBE\xC6\xC0\xCC\xB5\xF0\xB7\xCE \xC3\xA3\xB1\xE2";
// "아이디 :"
inline constexpr char kFindIdLabel[] = "\xBE\xC6\xC0\xCC\xB5\xF0 :";
// "【Veskaro】새 편지"
inline constexpr char kTabServiceNew[] = "\xA1\xBCVeskaro\xA1\xBD\xBB\xF5 \xC6\xED\xC1\xF6";
// "【인터넷】새 편지"
inline constexpr char kTabInternetNew[] = "\xA1\xBC\xC0\xCE\xC5\xCD\xB3\xDD\xA1\xBD\xBB\xF5 \xC6\xED\xC1\xF6";
// "읽은 편지"
inline constexpr char kTabRead[] = "\xC0\xD0\xC0\xBA \xC6\xED\xC1\xF6";
// "답장쓴 편지"
inline constexpr char kTabReplied[] = "\xB4\xE4\xC0\xE5\xBE\xB4 \xC6\xED\xC1\xF6";
// "【Veskaro】일반편지 작성"
inline constexpr char kTabServiceWrite[] =
    "\xA1\xBCVeskaro\xA1\xBD\xC0\xCF\xB9\xDD\xC6\xED\xC1\xF6 \xC0\xDB\xBC\xBA";
// "【인터넷】일반편지 작성"
inline constexpr char kTabInternetWrite[] =
    "\xA1\xBC\xC0\xCE\xC5\xCD\xB3\xDD\xA1\xBD\xC0\xCF\xB9\xDD\xC6\xED\xC1\xF6 \xC0\xDB\xBC\xBA";
// "멀티미디어편지 작성"
inline constexpr char kTabMultimedia[] =
    "\xB8\xD6\xC6\xBC\xB9\xCC\xB5\xF0\xBE\xEE\xC6\xED\xC1\xF6 \xC0\xDB\xBC\xBA";
// "굴림체"
inline constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";
// "굴림"
inline constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";
// "메롱"
inline constexpr char kMailDirDefault[] = "\xB8\xDE\xB7\xD5";
// "실행이 되지 않습니다"
inline constexpr char kCannotRun[] =
    "\xBD\xC7\xC7\xE0\xC0\xCC \xB5\xC7\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";
// "사용자 ID를 찾을 수 없습니다."
inline constexpr char kNoUserId[] =
    "\xBB\xE7\xBF\xEB\xC0\xDA ID\xB8\xA6 \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "이전 화면으로"
inline constexpr char kPrevScreen[] = "\xC0\xCC\xC0\xFC \xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE";
// "다음 화면으로"
inline constexpr char kNextScreen[] = "\xB4\xD9\xC0\xBD \xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE";
// "갈무리 종료 (All+L)"
inline constexpr char kCaptureEnd[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xBE\xB7\xE1 (All+L)";
// "갈무리 시작 (Alt+L)..."
inline constexpr char kCaptureStart[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB (Alt+L)...";
// "갈무리 재개 (All+C)"
inline constexpr char kCaptureResume[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xC0\xE7\xB0\xB3 (All+C)";
// "갈무리 중단 (Alt+C)"
inline constexpr char kCapturePause[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF\xB4\xDC (Alt+C)";
// "큰 툴바로"
inline constexpr char kLargeToolbar[] = "\xC5\xAB \xC5\xF8\xB9\xD9\xB7\xCE";
// "작은 툴바로"
inline constexpr char kSmallToolbar[] = "\xC0\xDB\xC0\xBA \xC5\xF8\xB9\xD9\xB7\xCE";
// "기타 명령어"
inline constexpr char kOtherCommands[] = "\xB1\xE2\xC5\xB8 \xB8\xED\xB7\xC9\xBE\xEE";
// "날짜 입력이 올바르지 못합니다."
inline constexpr char kBadDate[] = "\xB3\xAF\xC2\xA5 \xC0\xD4\xB7\xC2\xC0\xCC "
                                   "\xBF\xC3\xB9\xD9\xB8\xA3\xC1\xF6 \xB8\xF8\xC7\xD5\xB4\xCF\xB4\xD9.";
// "등록자"
inline constexpr char kWriter1[] = "\xB5\xEE\xB7\xCF\xC0\xDA";
// "송신자"
inline constexpr char kWriter2[] = "\xBC\xDB\xBD\xC5\xC0\xDA";
// "찾기"
inline constexpr char kSearchCaption[] = "\xC3\xA3\xB1\xE2";
// "확 인"
inline constexpr char kOkCaption[] = "\xC8\xAE \xC0\xCE";
// "취 소"
inline constexpr char kCancelCaption[] = "\xC3\xEB \xBC\xD2";
// "등록자 : "
inline constexpr char kWriterLabel[] = "\xB5\xEE\xB7\xCF\xC0\xDA : ";
// "ID 및 그룹 목록"
inline constexpr char kAddressTip[] = "ID \xB9\xD7 \xB1\xD7\xB7\xEC \xB8\xF1\xB7\xCF";
// "PC에서 내용 읽어오기"
inline constexpr char kFileTip[] = "PC\xBF\xA1\xBC\xAD \xB3\xBB\xBF\xEB \xC0\xD0\xBE\xEE\xBF\xC0\xB1\xE2";
// "일반편지로 답장"
inline constexpr char kReplyPlain[] = "\xC0\xCF\xB9\xDD\xC6\xED\xC1\xF6\xB7\xCE \xB4\xE4\xC0\xE5";
// "HTML 편지로 답장"
inline constexpr char kReplyHtml[] = "HTML \xC6\xED\xC1\xF6\xB7\xCE \xB4\xE4\xC0\xE5";
// "날짜별 찾기..."
inline constexpr char kFindDate[] = "\xB3\xAF\xC2\xA5\xBA\xB0 \xC3\xA3\xB1\xE2...";
// "제목별 찾기..."
inline constexpr char kFindTitle[] = "\xC1\xA6\xB8\xF1\xBA\xB0 \xC3\xA3\xB1\xE2...";
// "아이디별 찾기..."
inline constexpr char kFindId[] = "\xBE\xC6\xC0\xCC\xB5\xF0\xBA\xB0 \xC3\xA3\xB1\xE2...";
// "인쇄..."
inline constexpr char kMenuPrint[] = "\xC0\xCE\xBC\xE2...";
// "전체선택 복사"
inline constexpr char kMenuCopyAll[] = "\xC0\xFC\xC3\xBC\xBC\xB1\xC5\xC3 \xBA\xB9\xBB\xE7";
// "이전 보기"
inline constexpr char kMenuBack[] = "\xC0\xCC\xC0\xFC \xBA\xB8\xB1\xE2";
// "다음 보기"
inline constexpr char kMenuForward[] = "\xB4\xD9\xC0\xBD \xBA\xB8\xB1\xE2";
// "즐겨찾기에 추가"
inline constexpr char kMenuFavorite[] = "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 \xC3\xDF\xB0\xA1";
// "닫기"
inline constexpr char kMenuClose[] = "\xB4\xDD\xB1\xE2";
// "회원 정보..."
inline constexpr char kMenuProfile[] = "\xC8\xB8\xBF\xF8 \xC1\xA4\xBA\xB8...";
// "메모..."
inline constexpr char kMenuMemo[] = "\xB8\xDE\xB8\xF0...";
// "1:1 대화..."
inline constexpr char kMenuTalk[] = "1:1 \xB4\xEB\xC8\xAD...";
// "복사하기"
inline constexpr char kMenuCopy[] = "\xBA\xB9\xBB\xE7\xC7\xCF\xB1\xE2";
// "선택한 편지 삭제하기..."
inline constexpr char kMenuDeleteSelected[] =
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xED\xC1\xF6 \xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2...";
// "모든 편지 삭제하기..."
inline constexpr char kMenuDeleteAll[] =
    "\xB8\xF0\xB5\xE7 \xC6\xED\xC1\xF6 \xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2...";
// "찾기..."
inline constexpr char kMenuFind[] = "\xC3\xA3\xB1\xE2...";
// The list tool bar's captions and tips, buttons 151 to 160.
inline constexpr const char* kListCaptions[10] = {
    "\xBA\xB8\xB1\xE2",                 // 보기
    "\xB4\xE4\xC0\xE5",                 // 답장
    "\xC6\xED\xC1\xF6\xC0\xFC\xB4\xDE", // 편지전달
    "\xB0\xCB\xBB\xF6",                 // 검색
    "\xBC\xF6\xBD\xC5\xB0\xC5\xBA\xCE", // 수신거부
    "\xC0\xDA\xB7\xE1\xB9\xDE\xB1\xE2", // 자료받기
    "\xBB\xE8\xC1\xA6",                 // 삭제
    "\xC3\xB3\xC0\xBD\xB8\xF1\xB7\xCF", // 처음목록
    "\xB0\xA5\xB9\xAB\xB8\xAE",         // 갈무리
    "\xB4\xDD\xB1\xE2",                 // 닫기
};
inline constexpr const char* kListTips[10] = {
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xED\xC1\xF6 \xB3\xBB\xBF\xEB\xBA\xB8\xB1\xE2 (Enter)", // 선택한
                                                                                          // 편지
                                                                                          // 내용보기
                                                                                          // (Enter)
    "\xC6\xED\xC1\xF6\xBF\xA1 \xB4\xEB\xC7\xD8 \xB4\xE4\xC0\xE5\xC7\xCF\xB1\xE2",         // 편지에 대해
                                                                                          // 답장하기
    "\xC6\xED\xC1\xF6\xB8\xA6 \xB4\xD9\xB8\xA5 \xBB\xE7\xB6\xF7\xBF\xA1\xB0\xD4 "
    "\xC0\xFC\xB4\xDE\xC7\xCF\xB1\xE2",                  // 편지를 다른 사람에게 전달하기
    "\xC6\xED\xC1\xF6 \xB0\xCB\xBB\xF6\xC7\xCF\xB1\xE2", // 편지 검색하기
    "\xBC\xF6\xBD\xC5\xB0\xC5\xBA\xCE \xB8\xAE\xBD\xBA\xC6\xAE\xBF\xA1 "
    "\xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2", // 수신거부 리스트에 등록하기
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC0\xDA\xB7\xE1 \xB4\xD9\xBF\xEE\xB9\xDE\xB1\xE2", // 선택한 자료
                                                                                  // 다운받기
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xED\xC1\xF6 \xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2", // 선택한 편지
                                                                                  // 삭제하기
    "\xC3\xB3\xC0\xBD \xB8\xF1\xB7\xCF \xBF\xE4\xC3\xBB\xC7\xCF\xB1\xE2", // 처음 목록 요청하기
    "\xC7\xF6\xC0\xE7 \xB8\xF1\xB7\xCF \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2", // 현재 목록 저장하기
    "\xC7\xF6\xC0\xE7 \xBC\xAD\xBA\xF1\xBD\xBA \xB4\xDD\xB1\xE2 (Esc)",   // 현재 서비스 닫기 (Esc)
};

} // namespace postly
