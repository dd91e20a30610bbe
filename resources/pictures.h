// pictures.h: every picture of the install root, drawn at its final size. The tool-bar and menu
// strips and the icon are the pictures the program carries as resources; the others are files of
// the image folder. Saving them is main.cpp's.
#pragma once

#include "icons.h"

#include <QImage>
#include <QSize>
#include <vector>

namespace pictures {

// Sizes fixed by the windows that show them.
inline constexpr QSize kSplashSize{480, 300};
inline constexpr QSize kLoginSize{424, 336};
inline constexpr QSize kLoginButtonSize{52, 56};
inline constexpr QSize kLoginAnimationSize{160, 100};
inline constexpr QSize kLogoLarge{40, 38};
inline constexpr QSize kLogoSmall{40, 28};
inline constexpr QSize kBandBackgroundSize{64, 128};
inline constexpr int kAppIconSize = 32;

// A strip of cells side by side, one glyph each, on a transparent background.
QImage ToolBarStrip(const std::vector<icons::Glyph>& glyphs, QSize cell);
// The 16 x 16 strip of the favourites tree and menu on white (their transparent colour): closed
// group, its selected look, open group, its selected look, favourite, its selected look.
QImage MenuStrip();
// Makes the near-white pixels of a strip on white the key colour itself.
void KeepOffKeyColour(QImage& strip);
QImage BandBackground();
QImage AppIcon();

QImage Splash();
QImage LoginBackground();
enum class LoginButton { Connect, Cancel, Setup };
// state 1 normal, 2 focused or pressed, 3 disabled.
QImage LoginButtonPicture(LoginButton button, int state);

// A page picture of the connection profile wizard: the brand mark over the page's title (UTF-8).
inline constexpr QSize kProfilePageSize{110, 150};
QImage ProfilePagePicture(const char* title);

// Frames of the connect dialog's animation (on the login background's colour) and of the bar's
// logo (on the bar face), and the time each frame shows.
std::vector<QImage> LoginAnimation();
inline constexpr int kLoginAnimationFrameMs = 100;
std::vector<QImage> LogoAnimation(QSize size);
inline constexpr int kLogoFrameMs = 100;
// The advertisement bar's login picture: a banner whose mark turns and a light sweeps across.
inline constexpr QSize kLoginAdvSize{468, 48};
std::vector<QImage> LoginAdvAnimation();
inline constexpr int kLoginAdvFrameMs = 150;

} // namespace pictures
