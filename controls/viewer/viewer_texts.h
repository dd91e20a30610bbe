// viewer_texts.h: the viewer's own texts, kept in UTF-8 here; Cp949() gives the bytes that prompts
// and file dialogs take, Text() the text a widget shows.
#pragma once

#include <QString>
#include <string>

namespace viewer_text {

constexpr char kOpenTitle[] = "Lumora 뷰어 - 파일 열기";
constexpr char kOpenFilter[] = "모든 파일 (*.*)|*.*|실행 파일 (*.EXE)|*.exe|"
                               "이미지 파일 (*.JPG;*.GIF)|*.jpg;*.gif|텍스트 파일 (*.TXT)|*.txt||";
constexpr char kProgramTitle[] = "Lumora 뷰어 - 실행 파일 열기";
constexpr char kProgramFilter[] = "실행 파일 (*.EXE)|*.exe||";
constexpr char kOpenWithCaption[] = "파일 보기";
constexpr char kRun[] = "실행";
constexpr char kCancel[] = "취소";
constexpr char kFileNameLabel[] = "파일 이름 :";
constexpr char kProgramLabel[] = "실행 파일 :";
constexpr char kPick[] = "지정";
constexpr char kUseImageViewer[] = "Veskaro 이미지 뷰어 사용";
constexpr char kUsePlayer[] = "Veskaro 멀티미디어 플레이어 사용";
constexpr char kAlways[] = "이 파일을 열때 항상 이프로그램을 사용";
constexpr char kNoProgram[] = "실행 파일이 지정되지 않았습니다.";
constexpr char kRegistryFailed[] = "Registry에 값을 넣을 수 없습니다.";
constexpr char kNotRunnable[] = "실행할 수 없는 프로그램입니다.";
constexpr char kIntervalCaption[] = "설정";
constexpr char kIntervalLabel[] = "슬라이드 시간간격 (초) :";
constexpr char kOk[] = "확인";
constexpr char kIntervalRange[] = "Please enter an integer between 1 and 30.";
constexpr char kImgVwFailed[] = "Failed to create CImgVw\n";

std::string Cp949(const char* utf8);
inline QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace viewer_text
