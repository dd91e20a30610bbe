// notice_texts.h: the start page's own texts (CP949): its lines' defaults, labels and status texts.
#pragma once

// clang-format off
namespace notice_text {

constexpr char kClose[] = "\xB4\xDD\xB1\xE2"; // "닫기"
constexpr char kWelcome[] = "** Veskaro \xB9\xE6\xB9\xAE\xC0\xBB \xC8\xAF\xBF\xB5\xC7\xD5\xB4\xCF\xB4\xD9. \xC1\xC1\xC0\xBA \xC7\xCF\xB7\xE7 \xB5\xC7\xBC\xBC\xBF\xE4 **"; // "** Veskaro 방문을 환영합니다. 좋은 하루 되세요 **"
constexpr char kNoSchedule[] = "\xBD\xBA\xC4\xC9\xC1\xEC \xBE\xF8\xC0\xBD"; // "스케쥴 없음"
constexpr char kAllCategories[] = "[\xC0\xFC\xC3\xBC \xBA\xB8\xB1\xE2]"; // "[전체 보기]"
constexpr char kTipTab[] = "Tip&Tips"; // "Tip&Tips"
constexpr char kMailLine[] = "Veskaro \xC6\xED\xC1\xF6 : "; // "Veskaro 편지 : "
constexpr char kInternetLine[] = "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6 : "; // "인터넷 편지 : "
constexpr char kCountUnit[] = "\xC5\xEB"; // "통"
constexpr char kMailStatus[] = "Veskaro \xC6\xED\xC1\xF6 \xC0\xD0\xB1\xE2\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xD5\xB4\xCF\xB4\xD9"; // "Veskaro 편지 읽기로 이동합니다"
constexpr char kInternetStatus[] = "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6 \xC0\xD0\xB1\xE2\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xD5\xB4\xCF\xB4\xD9"; // "인터넷 편지 읽기로 이동합니다"
constexpr char kCloseStatus[] = "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7\xC0\xBB \xB4\xDD\xBD\xC0\xB4\xCF\xB4\xD9"; // "공지사항을 닫습니다"
constexpr char kTipStatus[] = "\xBF\xC0\xB4\xC3\xC0\xC7 Veskaro \xC6\xC1\xC0\xBB \xBA\xB8\xBF\xA9\xC1\xDD\xB4\xCF\xB4\xD9"; // "오늘의 Veskaro 팁을 보여줍니다"
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2"; // "굴림"
constexpr char kGoHeading[] = "GO"; // "GO"
constexpr char kTodayTip[] = "#TODAYTIP#"; // "#TODAYTIP#"

} // namespace notice_text
// clang-format on
