// news_texts.h: the news control's tool bar (CP949).
#pragma once

namespace news_text {

constexpr const char* kLabels[13] = {
    "\xBA\xB8\xB1\xE2",                 // 보기
    "\xC0\xCC\xC0\xFC",                 // 이전
    "\xB4\xD9\xC0\xBD",                 // 다음
    "\xB4\xD9\xC0\xBD\xBB\xE7\xC1\xF8", // 다음사진
    "\xB0\xCB\xBB\xF6",                 // 검색
    "\xB0\xA1\xB1\xE2",                 // 가기
    "FAX",                              // FAX
    "\xC3\xB3\xC0\xBD\xB8\xF1\xB7\xCF", // 처음목록
    "\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF", // 다음목록
    "\xC0\xDA\xB5\xBF\xB0\xBB\xBD\xC5", // 자동갱신
    "\xB0\xA5\xB9\xAB\xB8\xAE",         // 갈무리
    "\xBB\xE7\xC1\xF8\xC0\xFA\xC0\xE5", // 사진저장
    "\xB4\xDD\xB1\xE2",                 // 닫기
};
constexpr const char* kTips[13] = {
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xB3\xBB\xBF\xEB \xBA\xB8\xB1\xE2 (Enter)", // 선택한 내용 보기 (Enter)
    "\xC0\xCC\xC0\xFC \xC7\xD7\xB8\xF1 \xBA\xB8\xB1\xE2 (Shift+Enter)", // 이전 항목 보기 (Shift+Enter)
    "\xB4\xD9\xC0\xBD \xC7\xD7\xB8\xF1 \xBA\xB8\xB1\xE2 (Enter)",       // 다음 항목 보기 (Enter)
    "\xC7\xF6\xC0\xE7 \xC7\xD7\xB8\xF1\xC0\xC7 \xB4\xD9\xC0\xBD \xBB\xE7\xC1\xF8 \xBA\xB8\xB1\xE2", // 현재
                                                                                                    // 항목의
                                                                                                    // 다음
                                                                                                    // 사진
                                                                                                    // 보기
    "\xC0\xDA\xB7\xE1 \xB0\xCB\xBB\xF6\xC7\xCF\xB1\xE2", // 자료 검색하기
    "\xC1\xF6\xC1\xA4\xC7\xD1 \xC7\xD7\xB8\xF1\xC0\xB8\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2", // 지정한
                                                                                                  // 항목으로
                                                                                                  // 이동하기
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC7\xD7\xB8\xF1\xC0\xBB FAX\xB7\xCE \xBA\xB8\xB3\xBB\xB1\xE2", // 선택한 항목을
                                                                                              // FAX로 보내기
    "\xC3\xB3\xC0\xBD \xB8\xF1\xB7\xCF\xC0\xB8\xB7\xCE \xBA\xB9\xB1\xCD\xC7\xCF\xB1\xE2", // 처음 목록으로
                                                                                          // 복귀하기
    "\xB4\xD9\xC0\xBD \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2",                    // 다음 목록 보기
    "\xC0\xDA\xB5\xBF \xB0\xBB\xBD\xC5 \xBD\xC3\xB0\xA3 \xBC\xB3\xC1\xA4..", // 자동 갱신 시간 설정..
    "\xC5\xD8\xBD\xBA\xC6\xAE \xB3\xBB\xBF\xEB \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2", // 텍스트 내용 저장하기
    "\xC0\xCC\xB9\xCC\xC1\xF6 \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2",                  // 이미지 저장하기
    "\xC7\xF6\xC0\xE7 \xBC\xAD\xBA\xF1\xBD\xBA \xB4\xDD\xB1\xE2 (Esc)", // 현재 서비스 닫기 (Esc)
};
// (0~60)분
constexpr char kRefreshRange[] = "(0~60)\xBA\xD0";

} // namespace news_text
