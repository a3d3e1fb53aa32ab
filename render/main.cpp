// plot3d-render [options] INPUT -o OUTPUT: a picture of a data file's surface.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "qtz/programs/QTZ_PlotOptions.h"
#include "render/RenderOptions.h"

namespace {

using namespace qtz;
using namespace qtz::render;

// Shows how far reading has come once it takes longer than half a second, on a terminal only.
class TProgressLine {
public:
    explicit TProgressLine(const std::string& FileName)
        : FFileName(FileName), FStart(std::chrono::steady_clock::now()) {}
    // Ends the line so that the next message starts on its own. It also runs when reading throws,
    // before main prints the error.
    ~TProgressLine() {
        if (FShown) std::fprintf(stderr, "\n");
    }

    void Update(double Fraction) {
        if (!FTerminal ||
            std::chrono::steady_clock::now() - FStart < std::chrono::milliseconds(500))
            return;
        FShown = true;
        // The carriage return goes back to the start of the line, so each update overwrites the
        // last, and %3d keeps the length constant. A Fraction of 0.456 shows as 45%.
        std::fprintf(stderr, "\rplot3d-render: reading %s: %3d%%", FFileName.c_str(),
                     static_cast<int>(Fraction * 100));
        std::fflush(stderr);
    }

private:
    std::string FFileName;
    std::chrono::steady_clock::time_point FStart;
    bool FTerminal = ::isatty(STDERR_FILENO) == 1;
    bool FShown = false;
};

int Render(const TRenderOptions& O) {
    TGridData Grid;
    // Said once the progress line is done with.
    std::vector<std::string> Notes;
    {
        TProgressLine Progress(O.Input);
        // A copy, because O is const and the callbacks refer to locals; Progress and Notes are
        // declared earlier and so outlive it.
        TGridTextOptions Text = O.Text;
        Text.OnProgress = [&Progress](double Fraction) { Progress.Update(Fraction); };
        Text.OnNote = [&Notes](const std::string& Note) { Notes.push_back(Note); };
        Grid = ReadPlotGrid(O.Input, Text, O.MaxInput);
        Progress.Update(1);
    }
    for (const std::string& Note : Notes) std::fprintf(stderr, "plot3d-render: %s\n", Note.c_str());
    // Copied as well, since ChooseMeshLines may add a setting.
    TPlotOptions Plot = O.Plot;
    ChooseMeshLines(Plot, Grid, O.Picture);
    RenderPicture(Grid, Plot, O.Picture);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const TParseResult Parsed = ParseCommandLine(argc, argv);
    if (!Parsed.Run) return Parsed.ExitCode;
    // Usage errors have already returned 2 above; a qtz::Exception from reading, drawing or
    // writing ends in status 1.
    try {
        return Render(Parsed.Options);
    } catch (const qtz::Exception& E) {
        std::fprintf(stderr, "plot3d-render: %s\n", E.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // Parsed is declared outside the try, so the input's name is still there for this message.
        std::fprintf(stderr, "plot3d-render: not enough memory for %s\n",
                     Parsed.Options.Input.c_str());
        return 1;
    }
}
