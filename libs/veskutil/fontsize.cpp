// fontsize.cpp: point and pixel conversions with the system's multiply-divide rounding.
#include "veskutil/fontsize.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kDefaultDpi = 96;

int VerticalDpi(const QPaintDevice* device) {
    int dpi = 0;
    if (device) {
        dpi = device->logicalDpiY();
    } else if (qGuiApp && QGuiApplication::primaryScreen()) {
        dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    }
    return dpi > 0 ? dpi : kDefaultDpi;
}

// numerator / denominator (positive) rounded to the nearest integer, halves away from zero, as the
// system's multiply-divide does.
int RoundedQuotient(std::int64_t numerator, int denominator) {
    const std::int64_t magnitude = (std::llabs(numerator) + denominator / 2) / denominator;
    return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

} // namespace

int LFHeight2Point(const QPaintDevice* device, int height) {
    return RoundedQuotient(std::llabs(static_cast<std::int64_t>(height)) * 72, VerticalDpi(device));
}

int Point2LFHeight(const QPaintDevice* device, int points) {
    return RoundedQuotient(-static_cast<std::int64_t>(points) * VerticalDpi(device), 72);
}
