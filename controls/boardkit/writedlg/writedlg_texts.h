// writedlg_texts.h: the write dialogs' own texts (CP949): messages, captions, labels and filters.
#pragma once

namespace writedlg_text {

constexpr char kNotice[] = "\xBE\xC8\xB3\xBB"; // 안내
constexpr char kEnterTitle[] =
    "\xC1\xA6\xB8\xF1\xC0\xBB \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4."; // 제목을 입력하세요.
constexpr char kNoContent[] =
    "\xB5\xEE\xB7\xCF\xC7\xD2 \xB3\xBB\xBF\xEB\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 등록할 내용이
                                                                                           // 없습니다.
constexpr char kNoChosenFile[] =
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 선택한 파일이
                                                                                           // 없습니다.
constexpr char kEnterReceiver[] =
    "\xBC\xF6\xBD\xC5\xC0\xDA\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4."; // 수신자를 입력하세요.
constexpr char kEnterPhone[] =
    "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4."; // 전화번호를
                                                                                          // 입력하세요.
constexpr char kEnterAddress[] =
    "\xC1\xD6\xBC\xD2\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4."; // 주소를 입력하세요.
constexpr char kChooseCategory[] =
    "\xC7\xFC\xBD\xC4\xC0\xBB \xBC\xB1\xC5\xC3\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4."; // 형식을 선택해 주세요.
constexpr char kNoInputFile[] =
    "\xC0\xD4\xB7\xC2\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 입력한 파일이
                                                                                           // 없습니다.
constexpr char kCannotSave[] =
    "\xC6\xC4\xC0\xCF\xBF\xA1 \xC0\xFA\xC0\xE5\xC7\xD2 \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n\xC7\xCF\xB5\xE5\xB5\xF0\xBD\xBA\xC5\xA9\xBF\xA1 "
    "\xBA\xF3 \xB0\xF8\xB0\xA3\xC0\xCC \xBA\xCE\xC1\xB7\xC7\xD1\xB0\xC5 "
    "\xB0\xB0\xBD\xC0\xB4\xCF\xB4\xD9."; // 파일에 저장할 수 없습니다.\n하드디스크에 빈 공간이
                                         // 부족한거 같습니다.
constexpr char kNoMemory[] =
    "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD8\xBC\xAD \xBA\xBC \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 메모리가 부족해서 볼 수 없습니다.
constexpr char kAskIsText[] = "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xCC \xC5\xD8\xBD\xBA\xC6\xAE "
                              "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB1\xEE?"; // 선택한 파일이 텍스트 파일입니까?
constexpr char kNotRunnable[] =
    "\xBD\xC7\xC7\xE0\xC0\xCC \xB5\xC7\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9."; // 실행이 되지 않습니다.
constexpr char kEnterKeyword[] =
    "\xC5\xB0\xBF\xF6\xB5\xE5\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4"; // 키워드를
                                                                                                  // 입력해
                                                                                                  // 주십시요
constexpr char kNoDescription[] =
    "\xBC\xB3\xB8\xED \xB3\xBB\xBF\xEB\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."; // 설명 내용이 없습니다.
constexpr char kEnterDataFile[] =
    "\xB5\xEE\xB7\xCF\xC7\xD2 \xC0\xDA\xB7\xE1\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xD8 "
    "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4"; // 등록할 자료를 입력해 주십시요
constexpr char kNoDataFile[] =
    "\xB5\xEE\xB7\xCF\xC7\xD2 \xC0\xDA\xB7\xE1\xB0\xA1 \xC1\xB8\xC0\xE7\xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9"; // 등록할 자료가 존재하지 않습니다
constexpr char kAskFileIsText[] =
    "\xC6\xC4\xC0\xCF\xC0\xCC \xC5\xD8\xBD\xBA\xC6\xAE\xC0\xD4\xB4\xCF\xB1\xEE?"; // 파일이 텍스트입니까?
constexpr char kBadDate[] =
    "\xB3\xAF\xC2\xA5\xB8\xA6 \xC7\xFC\xBD\xC4\xBF\xA1 \xB8\xC2\xB0\xD4 \xC0\xD4\xB7\xC2\xC7\xD8 "
    "\xC1\xD6\xBC\xBC\xBF\xE4."; // 날짜를 형식에 맞게 입력해 주세요.
constexpr char kBadCharacters[] =
    "\xBE\xB5 \xBC\xF6 \xBE\xF8\xB4\xC2 \xB9\xAE\xC0\xDA\xB0\xA1 \xB5\xE9\xBE\xEE "
    "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9."; // 쓸 수 없는 문자가 들어 있습니다.
constexpr char kSaveCaption[] = "\xC6\xC4\xC0\xCF \xC0\xFA\xC0\xE5"; // 파일 저장
constexpr char kTextFilterSave[] =
    "\xC5\xD8\xBD\xBA\xC6\xAE\xC6\xC4\xC0\xCF (*.TXT)|*.txt|";       // 텍스트파일 (*.TXT)|*.txt|
constexpr char kFindCaption[] = "\xC6\xC4\xC0\xCF \xC3\xA3\xB1\xE2"; // 파일 찾기
constexpr char kTextFilterOpen[] =
    "\xC5\xD8\xBD\xBA\xC6\xAE\xC6\xC4\xC0\xCF (*.TXT)|*.txt|\xB8\xF0\xB5\xE7\xC6\xC4\xC0\xCF "
    "(*.*)|*.*||"; // 텍스트파일 (*.TXT)|*.txt|모든파일 (*.*)|*.*||
constexpr char kImageCaption[] =
    "\xC0\xCC\xB9\xCC\xC1\xF6 \xC6\xC4\xC0\xCF \xC3\xA3\xB1\xE2"; // 이미지 파일 찾기
constexpr char kKindJpg[] =
    "\xC0\xCC\xB9\xCC\xC1\xF6\xC6\xC4\xC0\xCF (*.JPG)|*.JPG|"; // 이미지파일 (*.JPG)|*.JPG|
constexpr char kKindViv[] =
    "\xBF\xC2\xB6\xF3\xC0\xCE \xB5\xBF\xBF\xB5\xBB\xF3 \xC6\xC4\xC0\xCF (*.VIV)|*.VIV|"; // 온라인 동영상 파일
                                                                                         // (*.VIV)|*.VIV|
constexpr char kKindRa[] =
    "\xBF\xC2\xB6\xF3\xC0\xCE \xC0\xBD\xBC\xBA \xC6\xC4\xC0\xCF (*.RA)|*.RA|"; // 온라인 음성 파일
                                                                               // (*.RA)|*.RA|
constexpr char kKindAll[] = "\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF (*.*)|*.*|";    // 모든 파일 (*.*)|*.*|
constexpr char kKindDefault[] =
    "\xC0\xCC\xB9\xCC\xC1\xF6\xC6\xC4\xC0\xCF (*.JPG)|*.JPG|\xB8\xF0\xB5\xE7 "
    "\xC6\xC4\xC0\xCF (*.*)|*.*||"; // 이미지파일 (*.JPG)|*.JPG|모든 파일 (*.*)|*.*||
constexpr char kPdsFilter[] =
    "\xBE\xD0\xC3\xE0 \xC6\xC4\xC0\xCF (*.zip;*.arj;*.rar;*.lzh)|*.zip; *.arj; *.rar; "
    "*.lzh|\xB9\xD9\xC0\xCC\xB3\xCA\xB8\xAE \xC6\xC4\xC0\xCF (*.com;*.bat;*.exe;*.dll;*.bin)|*.com; *.bat; "
    "*.exe; *.dll; *.bin|\xC5\xD8\xBD\xBA\xC6\xAE \xC6\xC4\xC0\xCF (*.txt;*.cap;*.me;*.gal)|*.txt; *.cap; "
    "*.me; *.gal|\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF (*.*)|*.*||"; // 압축 파일 (*.zip;*.arj;*.rar;*.lzh)|*.zip;
                                                                 // *.arj; *.rar; *.lzh|바이너리 파일
                                                                 // (*.com;*.bat;*.exe;*.dll;*.bin)|*.com;
                                                                 // *.bat; *.exe; *.dll; *.bin|텍스트 파일
                                                                 // (*.txt;*.cap;*.me;*.gal)|*.txt; *.cap;
                                                                 // *.me; *.gal|모든 파일 (*.*)|*.*||
constexpr char kRegister[] = "\xB5\xEE \xB7\xCF";                                         // 등 록
constexpr char kHeadTail[] = "\xC3\xB9\xB8\xBB\xB3\xA1\xB8\xBB";                          // 첫말끝말
constexpr char kSpecial[] = "\xC6\xAF\xBC\xF6\xB9\xAE\xC0\xDA";                           // 특수문자
constexpr char kSave[] = "\xC0\xFA \xC0\xE5";                                             // 저 장
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";                                           // 취 소
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";                                               // 확 인
constexpr char kFindText[] = "\xB3\xBB\xBF\xEB\xC3\xA3\xB1\xE2..";                        // 내용찾기..
constexpr char kAttach[] = "\xC0\xCC\xB9\xCC\xC1\xF6 \xC3\xB7\xBA\xCE";                   // 이미지 첨부
constexpr char kBoardWrite[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xBE\xB2\xB1\xE2";               // 게시판 쓰기
constexpr char kGenTitleLabel[] = "\xC1\xA6   \xB8\xF1:";                                 // 제   목:
constexpr char kNameLabel[] = "\xC0\xCC    \xB8\xA7:";                                    // 이    름:
constexpr char kTelLabel[] = "Tel :";                                                     // Tel :
constexpr char kAddressLabel[] = "\xC1\xD6    \xBC\xD2:";                                 // 주    소:
constexpr char kTitleLabel[] = "\xC1\xA6    \xB8\xF1:";                                   // 제    목:
constexpr char kReceiverLabel[] = "\xB9\xDE\xB4\xC2\xBB\xE7\xB6\xF7:";                    // 받는사람:
constexpr char kCategoryLabel[] = "\xC7\xFC    \xBD\xC4:";                                // 형    식:
constexpr char kQnaCaption[] = "\xB9\xAF\xB0\xED \xB4\xE4\xC7\xCF\xB1\xE2";               // 묻고 답하기
constexpr char kSend[] = "\xBC\xDB \xBD\xC5";                                             // 송 신
constexpr char kDataRegister[] = "\xC0\xDA\xB7\xE1 \xB5\xEE\xB7\xCF";                     // 자료 등록
constexpr char kFindData[] = "\xB5\xEE\xB7\xCF\xC7\xD2 \xC0\xDA\xB7\xE1\xC3\xA3\xB1\xE2"; // 등록할 자료찾기
constexpr char kKeywordLabel[] = "\xC5\xB0 \xBF\xF6 \xB5\xE5:";                           // 키 워 드:
constexpr char kDataLabel[] = "\xC0\xDA    \xB7\xE1:";                                    // 자    료:
constexpr char kContentChange[] = "\xB3\xBB\xBF\xEB \xBA\xAF\xB0\xE6";                    // 내용 변경
constexpr char kContentLabel[] = "\xB3\xBB \xBF\xEB :";                                   // 내 용 :
constexpr char kShortTitleLabel[] = "\xC1\xA6 \xB8\xF1 :";                                // 제 목 :
constexpr char kChairLabel[] = "\xC0\xC7 \xC0\xE5 :";                                     // 의 장 :
constexpr char kEndDateLabel[] = "\xC1\xBE\xB7\xE1\xC0\xCF(YYYYMMDD):"; // 종료일(YYYYMMDD):
constexpr char kFileNameLabel[] = "\xC6\xC4\xC0\xCF\xB8\xED :";         // 파일명 :
constexpr char kShortKeywordLabel[] = "\xC5\xB0\xBF\xF6\xB5\xE5 :";     // 키워드 :
constexpr char kDescriptionLabel[] = "\xBC\xB3 \xB8\xED :";             // 설 명 :
constexpr char kClub[] = "\xA2\xC0";                                    // ♣
constexpr char kPanicFile[] = "Panic.txt";                              // Panic.txt
constexpr char kBodyFile[] = "veskwrite.tmp";                           // veskwrite.tmp

} // namespace writedlg_text
