// zvshost_texts.h: the presentation-service control's fixed texts in CP949 (each with its reading
// above it): the context menu and the picture dialog.
#pragma once

namespace zvshost_text {

// "이전화면으로"
inline constexpr char kBackward[] = "\xC0\xCC\xC0\xFC\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE";
// "다음화면으로"
inline constexpr char kForward[] = "\xB4\xD9\xC0\xBD\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE";
// "즐겨찾기에 추가"
inline constexpr char kAddFavorite[] = "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 \xC3\xDF\xB0\xA1";
// "배경그림 설정"
inline constexpr char kSetBackImage[] = "\xB9\xE8\xB0\xE6\xB1\xD7\xB8\xB2 \xBC\xB3\xC1\xA4";
// "배경그림 해제"
inline constexpr char kClearBackImage[] = "\xB9\xE8\xB0\xE6\xB1\xD7\xB8\xB2 \xC7\xD8\xC1\xA6";
// "닫기"
inline constexpr char kClose[] = "\xB4\xDD\xB1\xE2";
// "이미지 열기"
inline constexpr char kOpenImageTitle[] = "\xC0\xCC\xB9\xCC\xC1\xF6 \xBF\xAD\xB1\xE2";
// "이미지 미리보기"
inline constexpr char kPreviewLabel[] = "\xC0\xCC\xB9\xCC\xC1\xF6 \xB9\xCC\xB8\xAE\xBA\xB8\xB1\xE2";
// "굴림"
inline constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";
inline constexpr char kImageFilter[] =
    "Image Files (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp|All Files (*.*)|*.*||";

} // namespace zvshost_text
