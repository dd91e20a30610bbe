// webleaf_texts.h: the browser host control's own texts, CP949 bytes written as escapes.
#pragma once

namespace webleaf_text {

// 안내
constexpr char kCaption[] = "\xbe\xc8\xb3\xbb";
// WWW 서비스의 마지막 항목입니다.\n\nVeskaro 서비스로 가시겠습니까?
constexpr char kLastWebItem[] =
    "WWW \xbc\xad\xba\xf1\xbd\xba\xc0\xc7 \xb8\xb6\xc1\xf6\xb8\xb7 "
    "\xc7\xd7\xb8\xf1\xc0\xd4\xb4\xcf\xb4\xd9.\n\nVeskaro "
    "\xbc\xad\xba\xf1\xbd\xba\xb7\xce \xb0\xa1\xbd\xc3\xb0\xda\xbd\xc0\xb4\xcf\xb1\xee?";
// 다음항목이 없습니다.
constexpr char kNoNextItem[] = "\xb4\xd9\xc0\xbd\xc7\xd7\xb8\xf1\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
// %s 파일의 정보가 RadoViz.ini에 없습니다.
constexpr char kLaunchEntryMissing[] = "%s \xc6\xc4\xc0\xcf\xc0\xc7 \xc1\xa4\xba\xb8\xb0\xa1 "
                                       "RadoViz.ini\xbf\xa1 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
// %s 파일을 실행할수 없습니다. (%d)
constexpr char kLaunchFailed[] =
    "%s \xc6\xc4\xc0\xcf\xc0\xbb \xbd\xc7\xc7\xe0\xc7\xd2\xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9. (%d)";
// PPP 세션 닫기중 오류가 발생했습니다.
constexpr char kPppCloseFailed[] = "PPP \xbc\xbc\xbc\xc7 \xb4\xdd\xb1\xe2\xc1\xdf \xbf\xc0\xb7\xf9\xb0\xa1 "
                                   "\xb9\xdf\xbb\xfd\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.";
// Email Client Program이 등록되어 있지 않습니다
constexpr char kMailNotRegistered[] = "Email Client Program\xc0\xcc \xb5\xee\xb7\xcf\xb5\xc7\xbe\xee "
                                      "\xc0\xd6\xc1\xf6 \xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";
// Email Client Program이 설치되어 있지 않습니다
constexpr char kMailNotInstalled[] = "Email Client Program\xc0\xcc \xbc\xb3\xc4\xa1\xb5\xc7\xbe\xee "
                                     "\xc0\xd6\xc1\xf6 \xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";
// Email Client Program이 제대로 설치되어 있지 않습니다
constexpr char kMailBroken[] =
    "Email Client Program\xc0\xcc \xc1\xa6\xb4\xeb\xb7\xce "
    "\xbc\xb3\xc4\xa1\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 \xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";
// 파일 선택
constexpr char kUploadTitle[] = "\xc6\xc4\xc0\xcf \xbc\xb1\xc5\xc3";
// 완료, 그림: the older browser's status texts for a finished page and a picture being loaded.
constexpr char kDoneKorean[] = "\xbf\xcf\xb7\xe1";
constexpr char kPictureKorean[] = "\xb1\xd7\xb8\xb2";
// 회원번호: the member number's key in the host profile's "Services" section.
constexpr char kMemberNumberKey[] = "\xc8\xb8\xbf\xf8\xb9\xf8\xc8\xa3";
// ↑: the upload link's text.
constexpr char kUploadLink[] = "\xa1\xe8";

} // namespace webleaf_text
