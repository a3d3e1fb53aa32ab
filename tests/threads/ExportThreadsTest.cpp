// Two plots exported as SVG on two threads at once, through cairo's shared font caches: each
// file comes out byte for byte as when the plot is exported alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <latch>
#include <regex>
#include <string>
#include <thread>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/support/FileBytes.h"

using namespace qtz;
namespace fs = std::filesystem;

namespace {

// The SVG file without the numbers cairo counts its surfaces by across the process.
std::string ReadSvg(const fs::path& Path) {
    return std::regex_replace(FileBytes(Path), std::regex("id=\"surface[0-9]+\""),
                              "id=\"surface\"");
}

// The sample plot, the second one turned and in a font of its own size.
void Configure(TPlot3D& Plot, int Which) {
    ApplySampleSettings(Plot);
    FillSampleSurface(Plot, Which == 0 ? 40 : 25);
    if (Which == 1) {
        Plot.SetViewAngleZ(70);
        Plot.SetDecPlaceZ(4);
    }
}

TEST(ExportThreads, TwoPlotsExportedAtOnceWriteWhatEachWritesAlone) {
    const fs::path Folder =
        fs::path(testing::TempDir()) / ("export_threads_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    std::string Alone[2];
    for (int Which : {0, 1}) {
        TPlot3D Plot(nullptr);
        Configure(Plot, Which);
        const fs::path File = Folder / ("alone" + std::to_string(Which) + ".svg");
        Plot.Export(File.string(), 500, 400, Which == 0 ? 1.0 : 1.5);
        Alone[Which] = ReadSvg(File);
        ASSERT_GT(Alone[Which].size(), 1000u);
    }
    std::latch Start(2);
    std::string Together[2][4];
    const auto Run = [&](int Which) {
        TPlot3D Plot(nullptr);
        Configure(Plot, Which);
        Start.arrive_and_wait();
        for (int Round = 0; Round < 4; ++Round) {
            const fs::path File =
                Folder / ("together" + std::to_string(Which) + std::to_string(Round) + ".svg");
            Plot.Export(File.string(), 500, 400, Which == 0 ? 1.0 : 1.5);
            Together[Which][Round] = ReadSvg(File);
        }
    };
    std::thread First(Run, 0), Second(Run, 1);
    First.join();
    Second.join();
    for (int Which : {0, 1})
        for (int Round = 0; Round < 4; ++Round)
            EXPECT_TRUE(Together[Which][Round] == Alone[Which]) << Which << ", round " << Round;
    fs::remove_all(Folder);
}

}  // namespace
