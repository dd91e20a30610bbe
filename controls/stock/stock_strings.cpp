// stock_strings.cpp: the stock module's string table: the tool bar's button texts (4002-4009),
// the screens' captions (4011-4065), the row captions of the current-price screens (4131-4141, 4151-4160,
// 4181-4201, 4266-4272, 4276-4295), of the multi-company view (4211-4246) and of the table screens turned on
// their side (4251-4261, 4296-4321), and the buttons' tips (4322-4329), in CP949.
#include "controls/stock/stock_strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::pair<UINT, const char*> kStrings[] = {
    {4002, "\xC0\xDA\xB5\xBF\xBA\xB8\xB1\xE2"},                                            // 자동보기
    {4003, "\xC4\xDA\xB5\xE5\xB0\xCB\xBB\xF6"},                                            // 코드검색
    {4004, "\xC0\xDA\xB5\xBF\xB0\xBB\xBD\xC5"},                                            // 자동갱신
    {4005, "\xB4\xD9\xC0\xBD"},                                                            // 다음
    {4006, "\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF"},                                            // 다음목록
    {4007, "\xC4\xDA\xB5\xE5\xB9\xDE\xB1\xE2"},                                            // 코드받기
    {4008, "\xC0\xFA\xC0\xE5"},                                                            // 저장
    {4009, "\xB4\xDD\xB1\xE2"},                                                            // 닫기
    {4011, "\xC7\xF6\xC0\xE7\xB0\xA1"},                                                    // 현재가
    {4012, "\xC3\xBC\xB0\xE1\xB0\xA1/\xC8\xA3\xB0\xA1 \xBA\xAF\xB5\xBF \xB3\xBB\xBF\xAA"}, // 체결가/호가
                                                                                           // 변동 내역
    {4013, "\xB1\xE2\xBE\xF7\xC1\xA4\xBA\xB8\xBF\xCD \xC7\xF6\xC0\xE7\xB0\xA1"}, // 기업정보와 현재가
    {4014, "4\xC1\xD6\xB0\xA3 \xC1\xD6\xB0\xA1\xBF\xCD \xC7\xF6\xC0\xE7\xB0\xA1"}, // 4주간 주가와 현재가
    {4015, "\xBA\xB9\xBC\xF6\xC1\xBE\xB8\xF1 \xC7\xF6\xC0\xE7\xB0\xA1"},           // 복수종목 현재가
    {4016, "\xB0\xA1\xB0\xDD\xB4\xEB\xBA\xB0 \xBD\xC3\xBC\xBC"},                   // 가격대별 시세
    {4017, "\xBE\xF7\xC1\xBE\xBA\xB0 \xBD\xC3\xBC\xBC"},                           // 업종별 시세
    {4018, "\xC1\xD6\xBF\xE4 \xB1\xD7\xB7\xEC\xBA\xB0 \xBD\xC3\xBC\xBC"},          // 주요 그룹별 시세
    {4019, "\xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6"},                    // 종합주가지수
    {4020, "4\xC1\xD6\xB0\xA3 \xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6"}, // 4주간 종합주가지수
    {4021, "\xBB\xEA\xBE\xF7\xBA\xB0 \xC1\xF6\xBC\xF6"},                          // 산업별 지수
    {4022, "\xB5\xEE\xB6\xF4\xC1\xBE\xB8\xF1\xBC\xF6"},                           // 등락종목수
    {4023, "\xBE\xF7\xC1\xBE \xBD\xC3\xB0\xA3\xB4\xEB\xBA\xB0 \xC1\xF6\xBC\xF6"}, // 업종 시간대별 지수
    {4024, "4\xC1\xD6\xB0\xA3 \xBE\xF7\xC1\xBE\xC1\xF6\xBC\xF6"},                 // 4주간 업종지수
    {4025, "\xBE\xF7\xC1\xBE\xBA\xB0 \xB5\xEE\xB6\xF4\xC1\xBE\xB8\xF1\xBC\xF6"},  // 업종별 등락종목수
    {4026, "\xC1\xD6\xBF\xE4\xC1\xBE\xB8\xF1 \xBD\xC3\xBC\xBC"},                  // 주요종목 시세
    {4027, "\xB0\xC5\xB7\xA1\xB7\xAE \xBB\xF3\xC0\xA7 60"},                       // 거래량 상위 60
    {4028, "\xC1\xD6\xB0\xA1 \xBB\xF3\xBD\xC2\xC0\xB2 \xBB\xF3\xC0\xA7 60"}, // 주가 상승율 상위 60
    {4029, "\xC1\xD6\xB0\xA1 \xBB\xF3\xBD\xC2\xC6\xF8 \xBB\xF3\xC0\xA7 60"}, // 주가 상승폭 상위 60
    {4030, "\xC1\xD6\xB0\xA1 \xC7\xCF\xB6\xF4\xC0\xB2 \xBB\xF3\xC0\xA7 60"}, // 주가 하락율 상위 60
    {4031, "\xC1\xD6\xB0\xA1 \xC7\xCF\xB6\xF4\xC6\xF8 \xBB\xF3\xC0\xA7 60"}, // 주가 하락폭 상위 60
    {4032, "\xBB\xF3\xC7\xD1\xB0\xA1 \xC1\xBE\xB8\xF1"},                     // 상한가 종목
    {4033, "\xC7\xCF\xC7\xD1\xB0\xA1 \xC1\xBE\xB8\xF1"},                     // 하한가 종목
    {4034, "\xB0\xFC\xB8\xAE\xC1\xBE\xB8\xF1"},                              // 관리종목
    {4035, "\xB0\xA8\xB8\xAE\xC1\xBE\xB8\xF1"},                              // 감리종목
    {4036, "\xC0\xAF\xB9\xAB\xBB\xF3 \xC1\xF5\xC0\xDA \xBE\xC8\xB3\xBB"},    // 유무상 증자 안내
    {4037, "\xBC\xD2\xBE\xD7\xC3\xA4\xB1\xC7 \xBD\xC3\xC0\xE5 \xC1\xB6\xBC\xBA "
           "\xBC\xF6\xC0\xCD\xC0\xB2"},                                          // 소액채권
                                                                                 // 시장
                                                                                 // 조성
                                                                                 // 수익율
    {4038, "\xBC\xD2\xBE\xD7\xC3\xA4\xB1\xC7 \xBD\xC3\xBC\xBC\xC7\xF6\xC8\xB2"}, // 소액채권 시세현황
    {4039, "\xC7\xF6\xC0\xE7\xB0\xA1"},                                          // 현재가
    {4040, "\xC3\xBC\xB0\xE1\xB0\xA1/\xC8\xA3\xB0\xA1 \xBA\xAF\xB5\xBF \xB3\xBB\xBF\xAA"}, // 체결가/호가
                                                                                           // 변동 내역
    {4041, "\xBA\xB9\xBC\xF6\xC1\xBE\xB8\xF1 \xC7\xF6\xC0\xE7\xB0\xA1"},  // 복수종목 현재가
    {4042, "\xBB\xF3\xC7\xD1\xB0\xA1 \xC1\xBE\xB8\xF1"},                  // 상한가 종목
    {4043, "\xC7\xCF\xC7\xD1\xB0\xA1 \xC1\xBE\xB8\xF1"},                  // 하한가 종목
    {4044, "1\xBA\xD0 \xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6"}, // 1분 종합주가지수
    {4045, "1\xBA\xD0 \xBE\xF7\xC1\xBE \xBD\xC3\xB0\xA3\xB4\xEB\xBA\xB0 \xC1\xF6\xBC\xF6"}, // 1분 업종
                                                                                            // 시간대별 지수
    {4046, "KOSPI200 1\xBA\xD0 \xC1\xF6\xBC\xF6"},                       // KOSPI200 1분 지수
    {4047, "\xB4\xDC\xBC\xF8\xC1\xD6\xB0\xA1 \xBB\xF3\xC0\xA7 60"},      // 단순주가 상위 60
    {4048, "\xB4\xDC\xBC\xF8\xC1\xD6\xB0\xA1 \xC7\xCF\xC0\xA7 60"},      // 단순주가 하위 60
    {4049, "KOSDAQ(\xC0\xE5\xBF\xDC) \xC7\xF6\xC0\xE7\xB0\xA1"},         // KOSDAQ(장외) 현재가
    {4050, "KOSDAQ(\xC0\xE5\xBF\xDC) 1\xBA\xD0 \xC1\xF6\xBC\xF6"},       // KOSDAQ(장외) 1분 지수
    {4051, "KOSDAQ(\xC0\xE5\xBF\xDC) \xB5\xEE\xB6\xF4\xBB\xF3\xC8\xB2"}, // KOSDAQ(장외) 등락상황
    {4052, "KOSDAQ(\xC0\xE5\xBF\xDC) \xB0\xC5\xB7\xA1\xB7\xAE \xBB\xF3\xC0\xA7"
           "60"},                                                         // KOSDAQ(장외) 거래량 상위60
    {4053, "\xBC\xB1\xB9\xB0\xC1\xBE\xB8\xF1 \xBD\xC3\xBC\xBC\xC7\xA5"},  // 선물종목 시세표
    {4054, "\xBF\xC9\xBC\xC7 \xBD\xC3\xBC\xBC\xC7\xA5"},                  // 옵션 시세표
    {4055, "\xC1\xBE\xB8\xF1\xBA\xB0 \xB0\xC5\xB7\xA1 \xB5\xBF\xC7\xE2"}, // 종목별 거래 동향
    {4056, "4\xC1\xD6\xB0\xA3 \xC1\xBE\xB8\xF1\xBA\xB0 \xBD\xC5\xBF\xEB\xB0\xC5\xB7\xA1 "
           "\xC3\xDF\xC0\xCC"}, // 4주간
                                // 종목별
                                // 신용거래
                                // 추이
    {4057, "4\xC1\xD6\xB0\xA3 \xC1\xBE\xB8\xF1\xBA\xB0 \xBF\xDC\xB1\xB9\xC0\xCE\xC7\xD1\xB5\xB5 "
           "\xBC\xD2\xC1\xF8\xC0\xB2 \xC3\xDF\xC0\xCC"}, // 4주간 종목별 외국인한도 소진율 추이
    {4058, "\xBF\xDC\xB1\xB9\xC0\xCE \xBC\xF8\xB8\xC5\xBC\xF6 \xBB\xF3\xC0\xA7 60"}, // 외국인 순매수 상위 60
    {4059, "\xBF\xDC\xB1\xB9\xC0\xCE \xBC\xF8\xB8\xC5\xB5\xB5 \xBB\xF3\xC0\xA7 60"}, // 외국인 순매도 상위 60
    {4060, "\xC3\xD6\xC1\xBE\xC8\xA3\xB0\xA1 \xBC\xF6\xC0\xCD\xC0\xB2"},             // 최종호가 수익율
    {4061, "CB \xC1\xBE\xC7\xD5 \xB8\xC5\xB8\xC5 \xC7\xF6\xC8\xB2"},       // CB 종합 매매 현황
    {4062, "4\xC1\xD6\xB0\xA3 \xB0\xED\xB0\xB4 \xBF\xB9\xC5\xB9\xB1\xDD"}, // 4주간 고객 예탁금
    {4063, "\xC1\xBE\xB8\xF1\xBA\xB0 \xB0\xF8\xBD\xC3 \xC1\xBE\xC7\xD5"},  // 종목별 공시 종합
    {4064, "\xC0\xCF\xBA\xB0 \xB0\xF8\xBD\xC3 \xC1\xBE\xC7\xD5"},          // 일별 공시 종합
    {4065, "\xC1\xBE\xB8\xF1\xBA\xB0 \xB8\xC5\xB5\xB5\xB8\xC5\xBC\xF6 \xBB\xF3\xC0\xA7 "
           "\xB0\xC5\xB7\xA1\xBF\xF8"},                            // 종목별 매도매수 상위 거래원
    {4131, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                          // 현 재 가
    {4132, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                    // 전일대비
    {4133, "\xBD\xC3    \xB0\xA1"},                                // 시    가
    {4134, "\xB0\xED    \xB0\xA1"},                                // 고    가
    {4135, "\xC0\xFA    \xB0\xA1"},                                // 저    가
    {4136, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                    // 매도호가
    {4137, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                    // 매수호가
    {4138, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                  // 거래량(주)
    {4139, "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED\xB0\xA1"},            // 연중최고가
    {4140, "\xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA\xB0\xA1"},            // 연중최저가
    {4141, "P E R (\xB9\xE8)"},                                    // P E R (배)
    {4151, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                          // 현 재 가
    {4152, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                    // 전일대비
    {4153, "\xBD\xC3    \xB0\xA1"},                                // 시    가
    {4154, "\xB0\xED    \xB0\xA1"},                                // 고    가
    {4155, "\xC0\xFA    \xB0\xA1"},                                // 저    가
    {4156, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                  // 거래량(주)
    {4157, "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED\xB0\xA1"},            // 연중최고가
    {4158, "\xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA\xB0\xA1"},            // 연중최저가
    {4159, "P E R (\xB9\xE8)"},                                    // P E R (배)
    {4160, "\xC3\xD1\xC0\xDC\xB7\xAE"},                            // 총잔량
    {4181, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                          // 현 재 가
    {4182, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                    // 전일대비
    {4183, "\xBD\xC3    \xB0\xA1"},                                // 시    가
    {4184, "\xB0\xED    \xB0\xA1"},                                // 고    가
    {4185, "\xC0\xFA    \xB0\xA1"},                                // 저    가
    {4186, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                    // 매도호가
    {4187, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                    // 매수호가
    {4188, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                  // 거래량(주)
    {4189, "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED\xB0\xA1"},            // 연중최고가
    {4190, "\xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA\xB0\xA1"},            // 연중최저가
    {4191, "\xC0\xDA \xBA\xBB  \xC3\xD1 \xB0\xE8"},                // 자 본  총 계
    {4192, "\xB8\xC5   \xC3\xE2   \xBE\xD7"},                      // 매   출   액
    {4193, "\xBC\xF8   \xC0\xCC   \xC0\xCD"},                      // 순   이   익
    {4194, "\xB8\xC5\xC3\xE2\xBE\xD7\xC1\xF5\xB0\xA1\xC0\xB2(%)"}, // 매출액증가율(%)
    {4195, "\xBC\xF8\xC0\xCC\xC0\xCD\xC1\xF5\xB0\xA1\xC0\xB2(%)"}, // 순이익증가율(%)
    {4196, "\xBA\xCE \xC3\xA4  \xBA\xF1 \xC0\xB2(%)"},             // 부 채  비 율(%)
    {4197, "\xC0\xAF \xB5\xBF  \xBA\xF1 \xC0\xB2(%)"},             // 유 동  비 율(%)
    {4198, "\xC0\xAF   \xBA\xB8   \xC0\xB2(%)"},                   // 유   보   율(%)
    {4199, "\xB9\xE8   \xB4\xE7   \xC0\xB2(%)"},                   // 배   당   율(%)
    {4200, "\xB0\xE1   \xBB\xEA   \xBF\xF9"},                      // 결   산   월
    {4201, "\xB0\xE1   \xBB\xEA   \xB3\xE2"},                      // 결   산   년
    {4211, "\xC1\xBE    \xB8\xF1"},                                // 종    목
    {4212, "\xC1\xBE\xB8\xF1\xC4\xDA\xB5\xE5"},                    // 종목코드
    {4213, "\xC1\xBE \xB8\xF1 \xB8\xED"},                          // 종 목 명
    {4214, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                          // 현 재 가
    {4215, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                    // 전일대비
    {4216, "\xBB\xF3\xC7\xCF\xC7\xD1\xB0\xA1"},                    // 상하한가
    {4217, "\xBD\xC3    \xB0\xA1"},                                // 시    가
    {4218, "\xB0\xED    \xB0\xA1"},                                // 고    가
    {4219, "\xC0\xFA    \xB0\xA1"},                                // 저    가
    {4220, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                    // 매도호가
    {4221, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                    // 매수호가
    {4222, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                  // 거래량(주)
    {4231, "\xC1\xBE    \xB8\xF1"},                                // 종    목
    {4232, "\xC1\xBE\xB8\xF1\xC4\xDA\xB5\xE5"},                    // 종목코드
    {4233, "\xC1\xBE \xB8\xF1 \xB8\xED"},                          // 종 목 명
    {4234, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                          // 현 재 가
    {4235, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                    // 전일대비
    {4236, "\xBB\xF3\xC7\xCF\xC7\xD1\xB0\xA1"},                    // 상하한가
    {4237, "\xBD\xC3    \xB0\xA1"},                                // 시    가
    {4238, "\xB0\xED    \xB0\xA1"},                                // 고    가
    {4239, "\xC0\xFA    \xB0\xA1"},                                // 저    가
    {4240, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                    // 매도호가
    {4241, "\xB8\xC5\xB5\xB5\xC0\xDC\xB7\xAE"},                    // 매도잔량
    {4242, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                    // 매수호가
    {4243, "\xB8\xC5\xBC\xF6\xC0\xDC\xB7\xAE"},                    // 매수잔량
    {4244, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                  // 거래량(주)
    {4245, "\xC3\xD1\xB8\xC5\xB5\xB5\xC0\xDC\xB7\xAE"},            // 총매도잔량
    {4246, "\xC3\xD1\xB8\xC5\xBC\xF6\xC0\xDC\xB7\xAE"},            // 총매수잔량
    {4251, "\xBB\xF3\xBD\xC2\xC1\xBE\xB8\xF1\xBC\xF6"},            // 상승종목수
    {4252, "\xBB\xF3\xC7\xD1\xC1\xBE\xB8\xF1\xBC\xF6"},            // 상한종목수
    {4253, "\xC7\xCF\xB6\xF4\xC1\xBE\xB8\xF1\xBC\xF6"},            // 하락종목수
    {4254, "\xC7\xCF\xC7\xD1\xC1\xBE\xB8\xF1\xBC\xF6"},            // 하한종목수
    {4255, "\xBA\xB8\xC7\xD5\xC1\xBE\xB8\xF1\xBC\xF6"},            // 보합종목수
    {4256, "\xB1\xE2\xBC\xBC(\xBB\xF3\xBD\xC2)"},                  // 기세(상승)
    {4257, "\xB1\xE2\xBC\xBC(\xC7\xCF\xB6\xF4)"},                  // 기세(하락)
    {4258, "\xB0\xC5\xB7\xA1\xC7\xFC\xBC\xBA\xC1\xBE\xB8\xF1\xBC\xF6"}, // 거래형성종목수
    {4259, "\xC7\xFC  \xBC\xBA  \xC0\xB2"},                             // 형  성  율
    {4260, "\xB0\xC5 \xB7\xA1 \xB7\xAE(\xC3\xB5\xC1\xD6)"},             // 거 래 량(천주)
    {4261, "\xB0\xC5\xB7\xA1\xB4\xEB\xB1\xDD(\xB9\xE9\xB8\xB8)"},       // 거래대금(백만)
    {4266, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                               // 현 재 가
    {4267, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                         // 전일대비
    {4268, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                         // 매도호가
    {4269, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                         // 매수호가
    {4270, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1\xC0\xDC\xB7\xAE"},         // 매도호가잔량
    {4271, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1\xC0\xDC\xB7\xAE"},         // 매수호가잔량
    {4272, "\xB0\xC5 \xB7\xA1 \xB7\xAE"},                               // 거 래 량
    {4276, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                               // 현 재 가
    {4277, "\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1"},                         // 전일대비
    {4278, "\xBD\xC3    \xB0\xA1"},                                     // 시    가
    {4279, "\xB0\xED    \xB0\xA1"},                                     // 고    가
    {4280, "\xC0\xFA    \xB0\xA1"},                                     // 저    가
    {4281, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1(\xC0\xDC\xB7\xAE)"},       // 매도호가(잔량)
    {4282, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1(\xC0\xDC\xB7\xAE)"},       // 매수호가(잔량)
    {4283, "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)"},                       // 거래량(주)
    {4284, "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED\xB0\xA1"},                 // 연중최고가
    {4285, "\xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA\xB0\xA1"},                 // 연중최저가
    {4286, "\xBB\xF3 \xC7\xD1 \xB0\xA1"},                               // 상 한 가
    {4287, "\xC7\xCF \xC7\xD1 \xB0\xA1"},                               // 하 한 가
    {4288, "\xB4\xEB \xBF\xEB \xB0\xA1"},                               // 대 용 가
    {4289, "P E R "},                                                   // "P E R "
    {4290, "\xB0\xC5\xB7\xA1\xC1\xA4\xC1\xF6"},                         // 거래정지
    {4291, "\xC5\xF5\xC0\xDA\xC0\xAF\xC0\xC7\xB1\xB8\xBA\xD0"},         // 투자유의구분
    {4292, "\xB0\xE1 \xBB\xEA \xBF\xF9"},                               // 결 산 월
    {4293, "\xB6\xF4 \xB1\xB8 \xBA\xD0"},                               // 락 구 분
    {4294, "\xB8\xC5\xB5\xB5 \xC3\xD1\xC0\xDC\xB7\xAE"},                // 매도 총잔량
    {4295, "\xB8\xC5\xBC\xF6 \xC3\xD1\xC0\xDC\xB7\xAE"},                // 매수 총잔량
    {4296, "\xBB\xF3\xBD\xC2\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 상승종목수
    {4297, "\xBB\xF3\xC7\xD1\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 상한종목수
    {4298, "\xC7\xCF\xB6\xF4\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 하락종목수
    {4299, "\xC7\xCF\xC7\xD1\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 하한종목수
    {4300, "\xBA\xB8\xC7\xD5\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 보합종목수
    {4301, "\xB0\xC5\xB7\xA1\xC7\xFC\xBC\xBA\xBC\xF6"},                 // 거래형성수
    {4302, "\xB0\xC5\xB7\xA1\xC7\xFC\xBC\xBA\xC0\xB2"},                 // 거래형성율
    {4303, "\xB1\xE2\xBC\xBC\xC1\xBE\xB8\xF1\xBC\xF6"},                 // 기세종목수
    {4304, "\xB1\xE2\xBC\xBC(\xBB\xF3\xBD\xC2)"},                       // 기세(상승)
    {4305, "\xB1\xE2\xBC\xBC(\xC7\xCF\xB6\xF4)"},                       // 기세(하락)
    {4306, "\xB0\xC5 \xB7\xA1 \xB7\xAE(\xC3\xB5\xC1\xD6)"},             // 거 래 량(천주)
    {4307, "\xB0\xC5\xB7\xA1\xB4\xEB\xB1\xDD(\xB9\xE9\xB8\xB8)"},       // 거래대금(백만)
    {4311, "\xC1\xBE \xB8\xF1 \xB8\xED"},                               // 종 목 명
    {4312, "\xC1\xBE\xB8\xF1\xC4\xDA\xB5\xE5"},                         // 종목코드
    {4313, "\xC7\xF6 \xC0\xE7 \xB0\xA1"},                               // 현 재 가
    {4314, "\xB1\xE2\xC1\xD8\xB0\xA1\xB4\xEB\xBA\xF1"},                 // 기준가대비
    {4315, "\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1"},                         // 매도호가
    {4316, "\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1"},                         // 매수호가
    {4317, "\xBD\xC3    \xB0\xA1"},                                     // 시    가
    {4318, "\xB0\xED    \xB0\xA1"},                                     // 고    가
    {4319, "\xC0\xFA    \xB0\xA1"},                                     // 저    가
    {4320, "\xBE\xE0\xC1\xA4\xBC\xF6\xB7\xAE"},                         // 약정수량
    {4321, "\xB9\xCC\xB0\xE1\xC1\xA6\xBE\xE0\xC1\xA4\xBC\xF6\xB7\xAE"}, // 미결제약정수량
    {4322, "\xC0\xDA\xB5\xBF\xBA\xB8\xB1\xE2 \xB1\xE2\xBE\xF7\xC3\xBC\xC4\xDA\xB5\xE5 "
           "\xBC\xB3\xC1\xA4"},                                           // 자동보기
                                                                          // 기업체코드
                                                                          // 설정
    {4323, "\xB1\xE2\xBE\xF7\xC3\xBC \xC4\xDA\xB5\xE5 \xB0\xCB\xBB\xF6"}, // 기업체 코드 검색
    {4324,
     "\xC0\xDA\xB5\xBF\xB0\xBB\xBD\xC5 \xBD\xC3\xB0\xA3 \xB0\xA3\xB0\xDD \xBC\xB3\xC1\xA4"}, // 자동갱신
                                                                                             // 시간 간격
                                                                                             // 설정
    {4325, "\xB4\xD9\xC0\xBD \xB3\xBB\xBF\xEB \xBA\xB8\xB1\xE2"}, // 다음 내용 보기
    {4326, "\xB4\xD9\xC0\xBD \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2"}, // 다음 목록 보기
    {4327, "\xC1\xF5\xB1\xC7 \xBC\xAD\xBA\xF1\xBD\xBA \xB0\xFC\xB7\xC3 \xC4\xDA\xB5\xE5 "
           "\xB9\xDE\xB1\xE2"},                                                            // 증권
                                                                                           // 서비스
                                                                                           // 관련
                                                                                           // 코드
                                                                                           // 받기
    {4328, "\xC8\xAD\xB8\xE9 \xB3\xBB\xBF\xEB \xC6\xC4\xC0\xCF\xB7\xCE \xC0\xFA\xC0\xE5"}, // 화면 내용
                                                                                           // 파일로 저장
    {4329, "\xC1\xF5\xB1\xC7 \xBC\xAD\xBA\xF1\xBD\xBA \xC1\xBE\xB7\xE1"}, // 증권 서비스 종료
};

} // namespace

const char* LoadStockString(UINT id) {
    const auto* end = std::end(kStrings);
    const auto* found = std::lower_bound(std::begin(kStrings), end, id,
                                         [](const auto& entry, UINT key) { return entry.first < key; });
    return found != end && found->first == id ? found->second : "";
}
