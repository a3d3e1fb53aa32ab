// A control shown by its widget draws at the screen's device pixel ratio: its surface holds
// the device pixels, and what the widget shows is sharp rather than enlarged. Runs under
// QT_SCALE_FACTOR=2 (the host_tests_scaled test); at ratio 1 there is nothing to see.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <array>
#include <memory>

#include "HostTestSupport.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/platform/qt/QtConvert.h"

using namespace qtz;

namespace {

// A navy wedge with sloped edges on white.
class TWedge : public TCustomControl {
public:
    TWedge() : TCustomControl(nullptr) { SetBounds(0, 0, 90, 60); }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(ClientRect());
        const std::array<TPoint, 3> Wedge = {Point(3, 4), Point(85, 21), Point(11, 55)};
        Canvas()->Pen()->SetColor(clNavy);
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->Polygon(Wedge);
    }
};

TEST(QtPixelRatio, AControlDrawsAtTheWidgetsDevicePixelRatio) {
    TQtControlWidget Shown(std::make_unique<TWedge>());
    Shown.show();
    const double Ratio = Shown.devicePixelRatioF();
    if (Ratio == 1.0) GTEST_SKIP() << "the screen's device pixel ratio is 1";
    TWinControl* C = Shown.Control();
    ASSERT_TRUE(ProcessUntil([&] { return C->PixelRatio() == Ratio; }));
    EXPECT_EQ(C->Width(), Shown.width());
    EXPECT_EQ(C->Surface()->Width(), qRound(Shown.width() * Ratio));
    EXPECT_EQ(C->Surface()->Height(), qRound(Shown.height() * Ratio));

    const QImage Shot = Shown.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shot.width(), C->Surface()->Width());
    // Aligned 2 x 2 device-pixel blocks of more than one colour along the wedge's edges: none
    // in a picture drawn at ratio 1 and enlarged.
    const QRgb Navy = ToQColor(clNavy).rgb();
    int Mixed = 0;
    for (int Y = 0; Y + 1 < Shot.height(); Y += 2)
        for (int X = 0; X + 1 < Shot.width(); X += 2) {
            const QRgb P[4] = {Shot.pixel(X, Y), Shot.pixel(X + 1, Y), Shot.pixel(X, Y + 1),
                               Shot.pixel(X + 1, Y + 1)};
            bool Touches = false, Same = true;
            for (QRgb Pixel : P) {
                Touches |= Pixel == Navy;
                Same &= Pixel == P[0];
            }
            Mixed += Touches && !Same;
        }
    EXPECT_GT(Mixed, 20);
}

}  // namespace
