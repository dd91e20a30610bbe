// operator_texts.h: the list base's texts of operator commands, votes and pictures (CP949).
#pragma once

namespace listbase_text {

constexpr char kBackupCaption[] = "\xB9\xE9\xBE\xF7\xC7\xCF\xB1\xE2";            // 백업하기
constexpr char kBackupFileLabel[] = "\xC6\xC4\xC0\xCF\xB8\xED:";                 // 파일명:
constexpr char kBackupListLabel[] = "\xB9\xE9\xBE\xF7\xC7\xD2\xB8\xF1\xB7\xCF:"; // 백업할목록:
constexpr char kBackupHint[] = "(\xC0\xFA\xC0\xE5\xC7\xD2 \xC6\xC4\xC0\xCF\xB8\xED\xC0\xBB "
                               "\xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4)"; // (저장할 파일명을 입력하세요)
constexpr char kTransferCaption[] = "\xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2";  // 이동하기
constexpr char kRoomLabel[] = "\xB9\xE6\xB9\xF8\xC8\xA3:";               // 방번호:
constexpr char kListNumberLabel[] = "\xB8\xF1\xB7\xCF\xB9\xF8\xC8\xA3:"; // 목록번호:
constexpr char kRenameBoardCaption[] =
    "\xB0\xD4\xBD\xC3\xC6\xC7 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6";                   // 게시판 제목변경
constexpr char kRenameBoardLabel[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xC1\xA6\xB8\xF1:"; // 게시판 제목:
constexpr char kRetitleCheck[] =
    "[\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6]"; // [게시물 제목변경]
constexpr char kRetitleCaption[] =
    "\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\xBA\xAF\xB0\xE6";               // 게시물 제목변경
constexpr char kRetitleLabel[] = "\xBB\xF5\xB7\xCE\xBF\xEE \xC1\xA6\xB8\xF1:"; // 새로운 제목:
constexpr char kAlreadySysop[] =
    "\xC7\xF6\xC0\xE7 [SYSOP] \xB8\xF0\xB5\xE5\xC0\xD4\xB4\xCF\xB4\xD9."; // 현재 [SYSOP] 모드입니다.
constexpr char kAlreadyUser[] =
    "\xC7\xF6\xC0\xE7 [USER] \xB8\xF0\xB5\xE5\xC0\xD4\xB4\xCF\xB4\xD9."; // 현재 [USER] 모드입니다.
constexpr char kRegisterCaption[] =
    "\xB4\xEB\xB1\xE2\xC0\xDA\xB7\xE1 \xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2";       // 대기자료 등록하기
constexpr char kRegisterLabel[] = "\xB5\xEE\xB7\xCF\xC7\xD2\xB8\xF1\xB7\xCF:"; // 등록할목록:
constexpr char kAgreeCaption[] = "[\xC2\xF9\xBC\xBA \xC7\xA5\xBD\xC3]";        // [찬성 표시]
constexpr char kDisagreeCaption[] = "[\xB9\xDD\xB4\xEB \xC7\xA5\xBD\xC3]";     // [반대 표시]
constexpr char kNoMorePictures[] = "\xB4\xF5\xC0\xCC\xBB\xF3 \xC0\xCC\xB9\xCC\xC1\xF6\xB0\xA1 "
                                   "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 더이상 이미지가 없습니다.
constexpr char kViewPicture[] = "\xB1\xD7\xB8\xB2 \xBA\xB8\xB1\xE2";    // 그림 보기
constexpr char kAutoView[] = "\xC0\xDA\xB5\xBF \xBA\xB8\xB1\xE2";       // 자동 보기

} // namespace listbase_text
