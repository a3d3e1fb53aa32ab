// Two plots with their numeric labels, each scene on its own thread at the same time: every
// picture comes out exactly as when the scene runs alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <latch>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

namespace {

struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    static TPicture Of(const TBitmap& Bitmap) {
        TPicture Picture{Bitmap.Width(), Bitmap.Height(), {}};
        for (int Row = 0; Row < Picture.Height; ++Row)
            Picture.Pixels.insert(Picture.Pixels.end(), Bitmap.ScanLine(Row),
                                  Bitmap.ScanLine(Row) + Picture.Width);
        return Picture;
    }
    void PutInto(std::string& Bytes) const {
        Put(Bytes, Width);
        Put(Bytes, Height);
        Put(Bytes, Pixels);
    }
    static TPicture TakeFrom(std::string_view& Bytes) {
        const int Width = Take<int>(Bytes);
        const int Height = Take<int>(Bytes);
        return TPicture{Width, Height, TakeVector<uint32_t>(Bytes)};
    }
};

::testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected) {
    if (Actual.Width != Expected.Width || Actual.Height != Expected.Height)
        return ::testing::AssertionFailure()
               << Actual.Width << " x " << Actual.Height << " instead of " << Expected.Width
               << " x " << Expected.Height;
    size_t Differing = 0;
    for (size_t I = 0; I < Actual.Pixels.size(); ++I)
        Differing += Actual.Pixels[I] != Expected.Pixels[I];
    if (Differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Differing << " pixels differ";
}

size_t PixelsOf(const TPicture& Picture, TColor Color) {
    size_t Count = 0;
    for (uint32_t Pixel : Picture.Pixels) Count += Pixel == ColorToPixel(Color);
    return Count;
}

struct TLabelFont {
    const char* Name;
    int Height;
    TFontStyles Style;
};

// Families of the system and one that falls back, in several sizes and styles. Both scenes
// walk this list from different starting points, so the two threads keep asking for the same
// faces, sizes and glyphs at about the same time.
const TLabelFont LabelFonts[] = {
    {"DejaVu Sans", -9, {}},
    {"Liberation Serif", -13, {fsItalic}},
    {"MS Sans Serif", -11, {fsBold}},
    {"DejaVu Sans Mono", 15, {}},
    {"Liberation Sans", -12, {fsBold, fsItalic}},
    {"DejaVu Serif", 18, {fsUnderline}},
    {"No Such Family", -10, {fsStrikeOut}},
};
constexpr int LabelFontCount = std::size(LabelFonts);

constexpr TColor LabelTextColor = clMaroon;

// A window with a plot and three numeric labels, driven by a fixed script. Variant changes the
// script, so that two scenes draw different pictures; FontShift moves every label font size,
// so that a scene asks for sizes the engine has not seen before.
class TScene {
public:
    static constexpr int LabelCount = 3;

    TScene(int Variant, int FontShift) : FVariant(Variant), FFontShift(FontShift) {
        FWindow.SetBounds(0, 0, 420, 40 * LabelCount);
        FPlot = new TPlot3D(&FWindow);
        FPlot->SetParent(&FWindow);
        FPlot->SuppressPaint(true);
        ApplySampleSettings(*FPlot);
        FPlot->SetBounds(0, 0, 360, 300);
        FillSampleSurface(*FPlot, 16 + 4 * Variant);
        FPlot->Reset();
        FPlot->SetMagnification(0.45);  // the whole cube and its scales in view
        FPlot->SuppressPaint(false);
        for (int K = 0; K < LabelCount; ++K) {
            auto* Label = new TNumLab(&FWindow);
            Label->SetParent(&FWindow);
            Label->SetBounds(0, 40 * K, 420, 36);
            Label->SetLeftSpace(110);
            Label->SetLabelWidth(190);
            Label->SetColorOutText(LabelTextColor);
            Label->SetColorLabText(LabelTextColor);
            FLabels.push_back(Label);
        }
    }

    // One round: a new view and scale texts, a drag that turns the view, new label fonts and
    // texts, and a repaint of the window.
    void Step(int I) {
        FPlot->SuppressPaint(true);
        FPlot->SetViewAngleX(40 + (7 * I + 11 * FVariant) % 50);
        FPlot->SetViewAngleZ(15 * I + 100 * FVariant);
        FPlot->SetDecPlaceZ(I % 4);
        FPlot->SetMeshKind(I % 2 ? mkMesh : mkWaterfallDiag);
        FPlot->SuppressPaint(false);
        TWMMouseMove Start{static_cast<int16_t>(150 + I % 9), 140, 0};
        FPlot->WMMouseMove(Start);
        TWMMouseMove Drag{static_cast<int16_t>(160 + I % 13), static_cast<int16_t>(130 - I % 5),
                          MK_LBUTTON};
        FPlot->WMMouseMove(Drag);

        for (int K = 0; K < LabelCount; ++K) {
            const TLabelFont& Chosen = LabelFonts[(I + 2 * K + 3 * FVariant) % LabelFontCount];
            TFont Font;
            Font.SetName(Chosen.Name);
            Font.SetHeight(Chosen.Height + (Chosen.Height < 0 ? -FFontShift : FFontShift) + I % 3);
            Font.SetStyle(Chosen.Style);
            TNumLab* Label = FLabels[K];
            Label->SetFont(&Font);
            Label->SetLeftText("Höhe " + std::to_string(I) + "°");
            Label->SetRightText(K == 1 ? "µm → €" : "Ω·m");
            Label->SetDisplayType(K == 2 ? dtExp : dtFixP);
            Label->SetValue(1000.0 * FVariant - 37.25 * I + K);
        }
        FWindow.Repaint();
    }

    TPicture PlotPicture() const { return TPicture::Of(*FPlot->Surface()); }
    TPicture LabelsPicture() const { return TPicture::Of(*FWindow.Surface()); }

private:
    int FVariant;
    int FFontShift;
    TWinControl FWindow{nullptr};
    TPlot3D* FPlot = nullptr;  // owned by the window
    std::vector<TNumLab*> FLabels;
};

constexpr int Steps = 20;

struct TSceneResult {
    TPicture Plot;
    TPicture Labels;
};

TSceneResult RunScene(int Variant, int FontShift) {
    TScene Scene(Variant, FontShift);
    for (int I = 0; I < Steps; ++I) Scene.Step(I);
    return {Scene.PlotPicture(), Scene.LabelsPicture()};
}

struct TSceneCase {
    const char* Name;
    int VariantA;
    int VariantB;
    int FontShift;  // moves the label sizes away from the other case's
};

void PrintTo(const TSceneCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TwoScenesOnTwoThreads : public ::testing::TestWithParam<TSceneCase> {};

// The scenes run one after the other in a child process, from caches that have not seen the
// case's font sizes: a glyph spoilt by the threaded run cannot leak into the reference.
std::vector<TSceneResult> RunAloneInFreshProcess(const TSceneCase& Case) {
    std::string Bytes = RunInChildProcess([&] {
        std::string Out;
        for (int Variant : {Case.VariantA, Case.VariantB}) {
            const TSceneResult Result = RunScene(Variant, Case.FontShift);
            Result.Plot.PutInto(Out);
            Result.Labels.PutInto(Out);
        }
        return Out;
    });
    std::string_view In = Bytes;
    std::vector<TSceneResult> Results;
    for (int S = 0; S < 2; ++S) {
        TPicture Plot = TPicture::TakeFrom(In);
        Results.push_back({std::move(Plot), TPicture::TakeFrom(In)});
    }
    return Results;
}

TEST_P(TwoScenesOnTwoThreads, DrawExactlyWhatEachDrawsAlone) {
    const TSceneCase& Case = GetParam();
    const std::vector<TSceneResult> Alone = RunAloneInFreshProcess(Case);

    std::optional<TSceneResult> A, B;
    {
        std::latch Start(2);
        std::jthread ThreadA([&] {
            Start.arrive_and_wait();
            A = RunScene(Case.VariantA, Case.FontShift);
        });
        std::jthread ThreadB([&] {
            Start.arrive_and_wait();
            B = RunScene(Case.VariantB, Case.FontShift);
        });
    }
    const std::vector<TSceneResult> Threaded = {*A, *B};

    for (size_t S = 0; S < Alone.size(); ++S) {
        SCOPED_TRACE("scene " + std::to_string(S));
        EXPECT_GT(PixelsOf(Alone[S].Labels, LabelTextColor), 50u) << "the labels show no text";
        EXPECT_TRUE(SamePicture(Threaded[S].Plot, Alone[S].Plot));
        EXPECT_TRUE(SamePicture(Threaded[S].Labels, Alone[S].Labels));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TwoScenesOnTwoThreads,
                         ::testing::Values(TSceneCase{"DifferentScripts", 0, 1, 0},
                                           TSceneCase{"SameScript", 1, 1, 6}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
