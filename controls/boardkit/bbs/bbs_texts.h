// bbs_texts.h: the board control's own texts (CP949): labels, tips, captions and the words it looks
// for in column headings and categories.
#pragma once

namespace bbs_text {

constexpr char kView[] = "\xBA\xB8\xB1\xE2";                      // 보기
constexpr char kWrite[] = "\xB1\xDB\xBE\xB2\xB1\xE2";             // 글쓰기
constexpr char kSearch[] = "\xB0\xCB\xBB\xF6";                    // 검색
constexpr char kDelete[] = "\xBB\xE8\xC1\xA6";                    // 삭제
constexpr char kGo[] = "\xB0\xA1\xB1\xE2";                        // 가기
constexpr char kFirstPage[] = "\xC3\xB3\xC0\xBD\xB8\xF1\xB7\xCF"; // 처음목록
constexpr char kNextPage[] = "\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF";  // 다음목록
constexpr char kCapture[] = "\xB0\xA5\xB9\xAB\xB8\xAE";           // 갈무리
constexpr char kClose[] = "\xB4\xDD\xB1\xE2";                     // 닫기
constexpr char kViewTip[] =
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xB1\xDB \xB3\xBB\xBF\xEB\xBA\xB8\xB1\xE2 (Enter)"; // 선택한 글 내용보기
                                                                                  // (Enter)
constexpr char kWriteTip[] =
    "\xB0\xD4\xBD\xC3\xC6\xC7\xBF\xA1 \xB1\xDB \xBF\xC3\xB8\xAE\xB1\xE2"; // 게시판에 글 올리기
constexpr char kSearchTip[] = "\xC0\xDA\xB7\xE1 \xB0\xCB\xBB\xF6\xC7\xCF\xB1\xE2"; // 자료 검색하기
constexpr char kDeleteTip[] =
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xB1\xDB \xBB\xE8\xC1\xA6\xC7\xCF\xB1\xE2"; // 선택한 글 삭제하기
constexpr char kGoTip[] =
    "\xC1\xF6\xC1\xA4\xC7\xD1 \xB1\xDB\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2"; // 지정한 글로 이동하기
constexpr char kFirstPageTip[] =
    "\xC3\xB3\xC0\xBD \xB8\xF1\xB7\xCF \xBF\xE4\xC3\xBB\xC7\xCF\xB1\xE2"; // 처음 목록 요청하기
constexpr char kNextPageTip[] =
    "\xB4\xD9\xC0\xBD \xB8\xF1\xB7\xCF \xBF\xE4\xC3\xBB\xC7\xCF\xB1\xE2"; // 다음 목록 요청하기
constexpr char kCaptureTip[] =
    "\xC7\xF6\xC0\xE7 \xB8\xF1\xB7\xCF \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2"; // 현재 목록 저장하기
constexpr char kCloseTip[] =
    "\xC7\xF6\xC0\xE7 \xBC\xAD\xBA\xF1\xBD\xBA \xB4\xDD\xB1\xE2 (Esc)"; // 현재 서비스 닫기 (Esc)
constexpr char kNotice[] = "\xBE\xC8\xB3\xBB";                          // 안내
constexpr char kQuestion[] = "\xC1\xFA\xB9\xAE";                        // 질문
constexpr char kAnswer[] = "\xB4\xE4\xBA\xAF";                          // 답변
constexpr char kReplyPrefix[] = "[\xB4\xE4\xC0\xE5] ";                  // [답장]
constexpr char kAnswerPrefix[] = "[\xB4\xE4\xBA\xAF] ";                 // [답변]
constexpr char kMailReplyCaption[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xB4\xE4\xC0\xE5"; // 게시판 답장
constexpr char kMailCheckCaption[] = "[\xC6\xED\xC1\xF6 \xBE\xB2\xB1\xE2]";       // [편지 쓰기]
constexpr char kTitleHeading[] = "\xC1\xA6\xB8\xF1";                              // 제목
constexpr char kNumberHeading[] = "\xB9\xF8\xC8\xA3";                             // 번호
constexpr char kNumberShort[] = "\xB9\xF8";                                       // 번
constexpr char kWriterHeading[] = "\xB5\xEE\xB7\xCF\xC0\xDA";                     // 등록자
constexpr char kWriterShort[] = "\xC0\xDA";                                       // 자
constexpr char kJoinMailing[] =
    "\xB8\xDE\xC0\xCF\xB8\xB5 \xB8\xAE\xBD\xBA\xC6\xAE \xB0\xA1\xC0\xD4"; // 메일링 리스트 가입
constexpr char kDropMailing[] =
    "\xB8\xDE\xC0\xCF\xB8\xB5 \xB8\xAE\xBD\xBA\xC6\xAE \xC5\xBB\xC5\xF0 "; // 메일링 리스트 탈퇴 (with its
                                                                           // blank)

} // namespace bbs_text
