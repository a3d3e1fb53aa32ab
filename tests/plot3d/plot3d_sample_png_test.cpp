// The sample window's plot rendered headlessly and saved as a picture for a person to look at;
// the probes check the layers a viewer expects to see.
#include <gtest/gtest.h>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

TEST(Plot3DSamplePicture, RendersCubeSurfaceMeshAndAxes) {
    TPlot3D Plot(nullptr);
    ApplySampleSettings(Plot);
    FillSampleSurface(Plot);
    int Labels[3] = {};
    Plot.OnBeforeDrawScaleLabel = [&](TObject*, TCanvas*&, TP3ScaleKind Kind, std::string&, int,
                                      int) { ++Labels[Kind]; };
    Plot.Paint();
    Plot.OffscreenBitmap()->SaveToFile(QTZ_PLOT3D_SAMPLE_PNG);

    EXPECT_EQ(Labels[skX], 5);
    EXPECT_EQ(Labels[skY], 7);
    EXPECT_EQ(Labels[skZ], 5);
    // Beside the cube's top corner, away from the hidden edge below it, the top face shows
    // its shade.
    const TPoint Top = Plot.ProjectCorner(Plot.BackCorner() | 1);
    EXPECT_EQ(Plot.Canvas()->Pixels(Top.X + 30, Top.Y + 20), Plot.FaceColor(0));
    // The peak (20, 20) is coloured for the top of the colour scale, and mesh lines show.
    int Yellow = 0, Maroon = 0;
    const TPoint Peak =
        Point(Plot.VertexScreenX()->Element(20, 20), Plot.VertexScreenY()->Element(20, 20));
    for (int Y = Peak.Y - 20; Y <= Peak.Y + 20; ++Y)
        for (int X = Peak.X - 20; X <= Peak.X + 20; ++X) {
            Yellow += Plot.Canvas()->Pixels(X, Y) == clYellow;
            Maroon += Plot.Canvas()->Pixels(X, Y) == clMaroon;
        }
    EXPECT_GT(Yellow, 50);
    EXPECT_GT(Maroon, 50);
}
