// The data grid refuses a size whose stores, its own and the plot's vertex matrices together,
// the process cannot have.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <string_view>

#include "qtz/plot3d/QTZ_plot3d.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

TEST(PlotGridMemoryTest, AGridWhoseVertexMatricesCannotBeHadIsRefusedAndChangesNothing) {
    const std::string Answer = RunInChildProcess([] {
        TPlot3D Plot(nullptr);
        Plot.SuppressPaint(true);
        Plot.DataGrid()->SetName("Grid");
        Plot.DataGrid()->Resize(3, 2);
        // The grid alone (128 MB) fits in the 256 MB of room; with the vertex matrices (320 MB in
        // all) it does not.
        std::ifstream Statm("/proc/self/statm");
        uint64_t Pages = 0;
        Statm >> Pages;
        const rlimit Limit{Pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + (256 << 20),
                           RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &Limit) != 0) return std::string("setrlimit failed");
        std::string Result;
        try {
            Plot.DataGrid()->Resize(4000, 4000);
            Result = "accepted";
        } catch (const EQTZMatrixError& E) {
            Result = E.what();
        }
        for (const TIntMatrix* M :
             {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()})
            Result += " " + std::to_string(M->NrOfColumns()) + "x" + std::to_string(M->NrOfRows());
        Result += " " + std::to_string(Plot.DataGrid()->NrOfColumns()) + "x" +
                  std::to_string(Plot.DataGrid()->NrOfRows());
        return Result;
    });
    EXPECT_EQ(Answer,
              "Component \"Grid\": not enough memory on heap: 4000 x 4000 elements take 0.3 GB "
              "with the stores beside them, "
              "more than the 0.2 GB of room left under the address-space limit 3x2 3x2 3x2 3x2");
}
