// Renders a surface plot to a PNG file without a display:
//   render_plot FILE.png [WIDTH HEIGHT]
#include <qtz/Version.h>
#include <qtz/platform/Controls.h>
#include <qtz/plot3d/QTZ_plot3d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s FILE.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const int Width = argc == 4 ? std::atoi(argv[2]) : 701;
    const int Height = argc == 4 ? std::atoi(argv[3]) : 605;
    try {
        qtz::TWinControl Window(nullptr);  // any windowed parent; it owns the plot
        auto* Plot = new qtz::TPlot3D(&Window);
        Plot->SetParent(&Window);
        Plot->SetBounds(0, 0, Width, Height);

        constexpr int N = 40;
        qtz::TMatrix* Grid = Plot->DataGrid();  // kept by the plot: resize and fill, never free
        Grid->Resize(N, N);
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j)
                Grid->SetElement(i, j, std::sin(i / 5.0) * std::cos(j / 7.0) * 5);

        Plot->SuppressPaint(true);  // one paint for all the changes below
        Plot->SetRangeZLow(-5);
        Plot->SetRangeZHigh(5);
        Plot->SetColorScaleLow(-5);
        Plot->SetColorScaleHigh(5);
        Plot->SetColorBakGnd(qtz::clNavy);
        Plot->SetColorLow(qtz::clFuchsia);
        Plot->SetViewAngleX(66);
        Plot->SetViewAngleZ(135);
        Plot->Reset();
        Plot->SuppressPaint(false);

        Plot->Surface()->SaveToFile(argv[1]);
        std::printf("qtz %s: wrote %s, %d x %d\n", qtz::Version(), argv[1], Width, Height);
        return 0;
    } catch (const qtz::Exception& E) {
        std::fprintf(stderr, "render_plot: %s\n", E.what());
        return 1;
    }
}
