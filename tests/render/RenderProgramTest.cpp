// plot3d-render run as its users run it: each input format into each picture format at any
// scale, every bad
// input and bad usage with its message and exit code, and writes that fail leaving no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "qtz/Version.h"
#include "qtz/programs/QTZ_PlotSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegPicture.h"
#include "tests/support/NpyFixture.h"
#include "tests/support/VectorPicture.h"

namespace {

namespace fs = std::filesystem;
using qtz::TImageFormat;

// What one run left behind. ExitCode stays -1 when the program did not end by itself, as when a
// signal killed it, so a crash matches none of the codes 0, 1 and 2 the tests expect.
struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the program with Args, feeding Input to its standard input; FileSizeLimit, when not 0,
// caps the size of the files it writes, as a full disk would.
TRun RunRender(const std::vector<std::string>& Args, const std::string& Input = {},
               rlim_t FileSizeLimit = 0) {
    // The process id keeps test processes that run side by side out of each other's files. Runs
    // within one process share the name, which works because each run is waited for and its folder
    // removed before the next begins.
    const fs::path Folder =
        fs::path(testing::TempDir()) / ("render_io_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    const std::string InPath = (Folder / "in").string(), OutPath = (Folder / "out").string(),
                      ErrPath = (Folder / "err").string();
    // The unnamed stream closes at the end of this statement, so the whole input is on disk before
    // the child opens it.
    std::ofstream(InPath, std::ios::binary) << Input;
    // From here two processes run the code: the child, which sees 0, turns into the program or
    // exits inside the branch below, and the parent goes on to wait for it.
    const pid_t Child = fork();
    if (Child == 0) {
        // The three streams are files rather than pipes. The parent can therefore wait for the
        // child first and read afterwards, with no full pipe on which a talkative child would
        // block.
        const int In = open(InPath.c_str(), O_RDONLY);
        const int Out = open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int Err = open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(In, 0);
        dup2(Out, 1);
        dup2(Err, 2);
        // Set in the child, so the test process keeps its own limits. Both the ignored signal and
        // the limit carry over execv into the program. The limit holds for the captured output as
        // well, so a long message would be cut at it too.
        if (FileSizeLimit != 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
            const rlimit Limit{FileSizeLimit, FileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &Limit);
        }
        // execv wants pointers to non-const characters but does not change them, so the casts do
        // no harm. The strings belong to Args, which outlives the call, and the list has to end
        // with a null pointer.
        std::vector<char*> Argv{const_cast<char*>(QTZ_RENDER_PROGRAM)};
        for (const std::string& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
        Argv.push_back(nullptr);
        execv(QTZ_RENDER_PROGRAM, Argv.data());
        // Reached when execv fails, since it does not return otherwise. _exit leaves without
        // running the exit handlers or flushing the buffers the child copied from the test
        // process, and 127 is the shell's code for a command not found.
        _exit(127);
    }
    TRun Run;
    int Status = 0;
    waitpid(Child, &Status, 0);
    // WEXITSTATUS has a meaning just for a child that exited, hence the check before it; an end by
    // a signal gives -1.
    Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    // Both captured files must be read before the folder goes, two lines below.
    Run.Out = FileBytes(OutPath);
    Run.Err = FileBytes(ErrPath);
    fs::remove_all(Folder);
    return Run;
}

using vector_picture::ReadPng;

// The 3 x 2 grid every input format below holds: row 1 is 1 2 3, row 2 is 4 NaN 9.
const std::vector<double> GridC = {1, 2, 3, 4, std::nan(""), 9};
// The same grid column by column, as an array in Fortran order stores it: 1 4, then 2 NaN, then 3
// 9. A value changed in GridC has to change here too.
const std::vector<double> GridF = {1, 4, 2, std::nan(""), 3, 9};

// Gives a test a folder of its own, made before it and removed after it with all it holds. Write
// notes the names of the inputs, and Outputs lists what else lies there, so an empty Outputs shows
// that a failed run left neither a picture nor a partial file.
class RenderProgram : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(Folder); }
    void TearDown() override { fs::remove_all(Folder); }
    // Writes the bytes unchanged, without translating line ends, and returns the full path for the
    // command line. A second call with the same name replaces the file; the name is then noted
    // twice, which does not matter to Outputs.
    std::string Write(const std::string& Name, const std::string& Bytes) {
        const fs::path Path = Folder / Name;
        std::ofstream(Path, std::ios::binary) << Bytes;
        Written.push_back(Name);
        return Path.string();
    }
    // Forms the path without creating or noting the file, so what the program writes there counts
    // as an output.
    std::string Path(const std::string& Name) const { return (Folder / Name).string(); }
    // The files in the folder that the test did not write itself.
    std::vector<std::string> Outputs() const {
        // Looks at the folder itself and not into subfolders, in no fixed order. RunRender keeps
        // its captured streams in another folder, so they do not turn up here.
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Folder)) {
            const std::string Name = Entry.path().filename().string();
            if (std::find(Written.begin(), Written.end(), Name) == Written.end())
                Names.push_back(Name);
        }
        return Names;
    }

    // Named by the process id, so test processes running at once do not remove each other's files.
    fs::path Folder = fs::path(testing::TempDir()) / ("render_test_" + std::to_string(getpid()));
    // Two arguments, handed on as Size[0] and Size[1]. The widths of 160 and heights of 120
    // expected further down rest on them.
    const std::vector<std::string> Size = {"--size", "160x120"};
    std::vector<std::string> Written;
};

// The hole in row 2 is written as each format can write it: an empty cell, nan, NaN or a NaN
// number. A reader that mixes up byte order, storage order or separators draws another picture
// than the reference.
TEST_F(RenderProgram, EveryInputFormatOfOneGridDrawsTheSamePicture) {
    std::vector<std::pair<std::string, std::string>> Inputs = {
        {"grid.csv", "1,2,3\n4,,9\n"},
        {"grid.txt", "1 2 3\n4 nan 9\n"},
        {"grid.ssv", "1;2;3\r\n4;NaN;9\r\n"},
    };
    // Each dtype is written in C order and in Fortran order, under names that tell them apart:
    // "<f4" gives cf4le.npy and ff4le.npy, ">f8" gives cf8be.npy and ff8be.npy.
    for (const char* Descr : {"<f4", ">f4", "<f8", ">f8"}) {
        Inputs.push_back(
            {std::string("c") + Descr[1] + Descr[2] + (Descr[0] == '<' ? "le" : "be") + ".npy",
             NpyBytes({Descr, false, "(2, 3)", GridC})});
        Inputs.push_back(
            {std::string("f") + Descr[1] + Descr[2] + (Descr[0] == '<' ? "le" : "be") + ".npy",
             NpyBytes({Descr, true, "(2, 3)", GridF})});
    }
    const std::string Reference = Path("reference.png");
    const TRun First =
        RunRender({Write("ref.csv", "1,2,3\n4,,9\n"), "-o", Reference, Size[0], Size[1]});
    // An assertion, not an expectation: without the reference picture the comparisons below would
    // have nothing to compare with.
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    const TPicture Expected = ReadPng(Reference);
    ASSERT_EQ(Expected.Width, 160);
    ASSERT_EQ(Expected.Height, 120);
    for (const auto& [Name, Bytes] : Inputs) {
        // The input's extension stays in the name, so grid.csv and grid.txt draw to grid.csv.png
        // and grid.txt.png and no run meets the picture of another.
        const std::string Output = Path(Name + ".png");
        const TRun Run = RunRender({Write(Name, Bytes), "-o", Output, Size[0], Size[1]});
        ASSERT_EQ(Run.ExitCode, 0) << Name << ": " << Run.Err;
        // The decoded pixels are compared and not the files' bytes, so what else the PNG holds
        // does not count.
        EXPECT_EQ(ReadPng(Output).RGB, Expected.RGB) << Name;
    }
}

// Two claims: integer arrays of either size and byte order draw as the same numbers in text do,
// and the row and column headers of a table become the ranges of its axes.
TEST_F(RenderProgram, IntegerArraysAndHeadedTablesDrawTheirOwnAxes) {
    // int32 and int64 cannot hold the hole, so these grids are whole numbers.
    const std::vector<double> Whole = {1, 2, 3, 4, 5, 9};
    const std::string Reference = Path("whole.png");
    ASSERT_EQ(RunRender({Write("whole.csv", "1,2,3\n4,5,9\n"), "-o", Reference, Size[0], Size[1]})
                  .ExitCode,
              0);
    // The input i.npy is written anew for each dtype, while the pictures get names of their own,
    // such as i4le.png for "<i4" and i8be.png for ">i8".
    for (const char* Descr : {"<i4", ">i4", "<i8", ">i8"}) {
        const std::string Output =
            Path(std::string("i") + Descr[2] + (Descr[0] == '<' ? "le" : "be") + ".png");
        const TRun Run = RunRender({Write("i.npy", NpyBytes({Descr, false, "(2, 3)", Whole})), "-o",
                                    Output, Size[0], Size[1]});
        ASSERT_EQ(Run.ExitCode, 0) << Descr << ": " << Run.Err;
        EXPECT_EQ(ReadPng(Output).RGB, ReadPng(Reference).RGB) << Descr;
    }

    // The headers of a TSV give the ranges: the same picture as the headed table with those
    // ranges given. The bare table's columns lie at 1, 2 and 3, so on the headers' ranges it
    // draws another picture, as it does alone.
    const std::string Headed = Path("headed.png"), Given = Path("given.png"),
                      BareOnRanges = Path("bare-on-ranges.png"), Bare = Path("bare.png");
    // The first line starts with an empty corner cell, then gives the columns -50, 0 and 50; the
    // lines below start with their row's value, 0.25 and 0.75. The values inside are 1 2 3 and 4 5
    // 9, the same as in the bare table.
    const std::string HeadedTable =
        Write("headed.tsv", "\t-50\t0\t50\n0.25\t1\t2\t3\n0.75\t4\t5\t9\n");
    ASSERT_EQ(RunRender({HeadedTable, "-o", Headed, Size[0], Size[1]}).ExitCode, 0);
    ASSERT_EQ(RunRender({HeadedTable, "-o", Given, "--x-range=-50:50", "--y-range", "0.25:0.75",
                         Size[0], Size[1]})
                  .ExitCode,
              0);
    ASSERT_EQ(RunRender({Write("bare.tsv", "1\t2\t3\n4\t5\t9\n"), "-o", BareOnRanges,
                         "--x-range=-50:50", "--y-range", "0.25:0.75", Size[0], Size[1]})
                  .ExitCode,
              0);
    // Uses the file the run above wrote, this time without ranges.
    ASSERT_EQ(RunRender({Path("bare.tsv"), "-o", Bare, Size[0], Size[1]}).ExitCode, 0);
    EXPECT_EQ(ReadPng(Headed).RGB, ReadPng(Given).RGB);
    // The bare table differs even on the same ranges, which shows that the headers place the
    // columns and do not merely label the axes.
    EXPECT_NE(ReadPng(Headed).RGB, ReadPng(BareOnRanges).RGB);
    EXPECT_NE(ReadPng(Headed).RGB, ReadPng(Bare).RGB);
}

// The extension picks the format whatever its case, as high.JPEG shows, and the quality shows
// twice: as closeness to the lossless PNG of the same plot and as file size.
TEST_F(RenderProgram, JpegFollowsTheExtensionAndTheQuality) {
    const std::string Input = Write("grid.csv", "1,2,3\n4,,9\n");
    const std::string Png = Path("p.png");
    ASSERT_EQ(RunRender({Input, "-o", Png, Size[0], Size[1]}).ExitCode, 0);
    const TPicture Expected = ReadPng(Png);
    for (const char* Name : {"low.jpg", "high.JPEG"}) {
        const bool High = Name[0] == 'h';
        const TRun Run = RunRender(
            {Input, "--output", Path(Name), "--quality", High ? "95" : "10", Size[0], Size[1]});
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        // These three bytes open a JPEG file, so a PNG written under a .jpg name would fail here.
        EXPECT_EQ(FileBytes(Path(Name)).substr(0, 3), "\xFF\xD8\xFF") << Name;
        const TPicture Picture = ReadJpeg(Path(Name));
        ASSERT_EQ(Picture.Width, 160);
        ASSERT_EQ(Picture.Height, 120);
        // The low quality picture is checked for format and size and then serves in the comparison
        // of file sizes after the loop; its pixels may stray far from the PNG's.
        if (!High) continue;
        // At quality 95 the mean error against the lossless picture is small.
        double Error = 0;
        // Runs over single colour channels, three to a pixel, so the bound of 4 below is a mean
        // difference per channel on the scale of 0 to 255. The sizes asserted above keep the index
        // within both pictures.
        for (size_t I = 0; I < Picture.RGB.size(); ++I)
            Error += std::abs(Picture.RGB[I] - Expected.RGB[I]);
        EXPECT_LT(Error / Picture.RGB.size(), 4.0);
    }
    // Holds since the loop asserted that both runs succeeded; file_size would throw for a file
    // that is not there.
    EXPECT_GT(fs::file_size(Path("high.JPEG")), fs::file_size(Path("low.jpg")));
}

// Each input is drawn as PNG first, which becomes the measure for the others: JPEG is checked by
// signature and width, while SVG and PDF are turned into pixels and their layout compared with the
// PNG's.
TEST_F(RenderProgram, EveryPictureFormatComesFromEachKindOfInput) {
    const std::vector<double> Whole = {1, 2, 3, 4, 5, 9};
    std::vector<std::pair<std::string, std::string>> Inputs = {
        {"grid.csv", "1,2,3\n4,5,9\n"},
        {"headed.tsv", "\t-50\t0\t50\n0.25\t1\t2\t3\n0.75\t4\t5\t9\n"},
    };
    for (const char* Descr : {"<f4", "<f8", "<i4", "<i8"})
        Inputs.push_back(
            {std::string(Descr + 1) + ".npy", NpyBytes({Descr, false, "(2, 3)", Whole})});
    // The 320 and 240 return in the width checks and in the call of Rasterise below, so the
    // numbers must change together.
    const std::vector<std::string> Big = {"--size", "320x240"};
    for (const auto& [Name, Bytes] : Inputs) {
        const std::string Input = Write(Name, Bytes);
        const std::string Png = Path(Name + ".png");
        ASSERT_EQ(RunRender({Input, "-o", Png, Big[0], Big[1]}).ExitCode, 0) << Name;
        const TPicture Raster = ReadPng(Png);
        ASSERT_EQ(Raster.Width, 320) << Name;
        // The corner pixel is taken for the background colour, which the layout comparison is
        // given.
        const std::array<int, 3> Background = Raster.At(0, 0);
        for (const TImageFormat Format :
             {TImageFormat::Jpeg, TImageFormat::Svg, TImageFormat::Pdf}) {
            const std::string Extension = Format == TImageFormat::Jpeg  ? ".jpg"
                                          : Format == TImageFormat::Svg ? ".svg"
                                                                        : ".pdf";
            const std::string Output = Path(Name + Extension);
            const TRun Run = RunRender({Input, "-o", Output, Big[0], Big[1]});
            ASSERT_EQ(Run.ExitCode, 0) << Output << ": " << Run.Err;
            // Five bytes are enough for the signatures: "<?xml" and "%PDF-" have five characters,
            // and JPEG needs the first three.
            const std::string Head = FileBytes(Output).substr(0, 5);
            if (Format == TImageFormat::Jpeg) {
                EXPECT_EQ(Head.substr(0, 3), "\xFF\xD8\xFF") << Output;
                EXPECT_EQ(ReadJpeg(Output).Width, 320) << Output;
                continue;
            }
            EXPECT_EQ(Head, Format == TImageFormat::Svg ? "<?xml" : "%PDF-") << Output;
            // A missing tool fails the test rather than letting it pass with the vector picture
            // unchecked. The loop then goes on, so the other formats still get their checks.
            if (const std::string Missing = vector_picture::MissingTool(Format); !Missing.empty()) {
                ADD_FAILURE() << "not checked: " << Missing;
                continue;
            }
            // The vector picture is rendered at the PNG's size before the two are compared. The
            // bounds below allow a small shift and some differing pixels, since two renderers do
            // not smooth edges alike.
            const vector_picture::TLayoutMatch Match = vector_picture::CompareLayout(
                Raster, vector_picture::Rasterise(Output, Format, 320, 240), Background);
            EXPECT_LE(Match.BoxDistance, 2) << Output;
            EXPECT_GE(Match.MatchShare, 0.9) << Output;
        }
    }
}

// The scale changes how many device pixels a picture has and not where things lie in it. The first
// part checks the sizes, in PNG and in the size an SVG states, and the second checks the layout
// pixel by pixel.
TEST_F(RenderProgram, TheScaleMultipliesThePixelsOfTheSameLayout) {
    const std::string Input = Write("g.csv", "1,2,3\n4,5,9\n7,1,2\n");
    // Size times scale: at 1.5, 160 x 120 becomes 240 x 180, and at 0.5 it becomes 80 x 60.
    const struct {
        const char* Scale;
        int Width, Height;
    } Cases[] = {{"1", 160, 120}, {"1.5", 240, 180}, {"2", 320, 240}, {"0.5", 80, 60}};
    for (const auto& C : Cases) {
        // The cases write to the same s.png and s.svg; the asserted exit codes stop the test
        // before it could read the files of the case before.
        const TRun Run =
            RunRender({Input, "-o", Path("s.png"), "--scale", C.Scale, Size[0], Size[1]});
        ASSERT_EQ(Run.ExitCode, 0) << C.Scale << ": " << Run.Err;
        const TPicture Picture = ReadPng(Path("s.png"));
        EXPECT_EQ(Picture.Width, C.Width) << C.Scale;
        EXPECT_EQ(Picture.Height, C.Height) << C.Scale;
        ASSERT_EQ(
            RunRender({Input, "-o", Path("s.svg"), "--scale", C.Scale, Size[0], Size[1]}).ExitCode,
            0);
        EXPECT_NE(FileBytes(Path("s.svg"))
                      .find("width=\"" + std::to_string(C.Width) + "px\" height=\"" +
                            std::to_string(C.Height) + "px\""),
                  std::string::npos)
            << C.Scale;
    }
    // At scale 2 the picture is the scale 1 one drawn twice as fine: each 2 x 2 block of the
    // cube's faces holds the colour of its pixel at scale 1.
    ASSERT_EQ(RunRender({Input, "-o", Path("one.png"), Size[0], Size[1]}).ExitCode, 0);
    ASSERT_EQ(RunRender({Input, "-o", Path("two.png"), "--scale", "2", Size[0], Size[1]}).ExitCode,
              0);
    const TPicture One = ReadPng(Path("one.png")), Two = ReadPng(Path("two.png"));
    size_t Flat = 0, Same = 0;
    // Leaves out the outermost pixels, so that the 3 x 3 neighbourhood below stays inside the
    // picture.
    for (int Y = 1; Y + 1 < One.Height; ++Y)
        for (int X = 1; X + 1 < One.Width; ++X) {
            // D runs over the 3 x 3 neighbourhood: D % 3 - 1 is the step across and D / 3 - 1 the
            // step down, so D = 5 looks at the right neighbour and D = 4 at the pixel itself. A
            // pixel with a neighbour of another colour lies at an edge, which scale 2 draws finer,
            // and is left out.
            bool Alone = true;
            for (int D = 0; D < 9; ++D)
                Alone = Alone && One.At(X + D % 3 - 1, Y + D / 3 - 1) == One.At(X, Y);
            if (!Alone) continue;
            ++Flat;
            // Two opposite corners stand for the 2 x 2 block: the pixel (10, 7) at scale 1 is
            // compared with (20, 14) and (21, 15) at scale 2.
            Same += Two.At(2 * X, 2 * Y) == One.At(X, Y) &&
                    Two.At(2 * X + 1, 2 * Y + 1) == One.At(X, Y);
        }
    // More than 9600 of the 19200 pixels have to be flat, so that the share below rests on much of
    // the picture. A Flat of 0 would also make that share a division by zero.
    EXPECT_GT(Flat, static_cast<size_t>(One.Width * One.Height / 2));
    EXPECT_GE(static_cast<double>(Same) / Flat, 0.99);
}

// The input "-" means standard input. It has no name and so no extension to go by, yet a table and
// a .npy array both draw the picture that the file does.
TEST_F(RenderProgram, StandardInputReadsAsAFile) {
    const std::string FromFile = Path("file.png"), FromStdin = Path("stdin.png");
    ASSERT_EQ(RunRender({Write("g.csv", "1,2\n3,4\n"), "-o", FromFile, Size[0], Size[1]}).ExitCode,
              0);
    const TRun Run = RunRender({"-", "-o", FromStdin, Size[0], Size[1]}, "1,2\n3,4\n");
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(ReadPng(FromStdin).RGB, ReadPng(FromFile).RGB);
    // The same 2 x 2 numbers as an int64 array, drawn over the picture of the run before.
    const TRun Npy = RunRender({"-", "-o", FromStdin, Size[0], Size[1]},
                               NpyBytes({"<i8", false, "(2, 2)", {1, 2, 3, 4}}));
    ASSERT_EQ(Npy.ExitCode, 0) << Npy.Err;
    EXPECT_EQ(ReadPng(FromStdin).RGB, ReadPng(FromFile).RGB);
    const TRun Bad = RunRender({"-", "-o", FromStdin}, "1,2\n3,x\n");
    EXPECT_EQ(Bad.ExitCode, 1);
    EXPECT_EQ(Bad.Err, "plot3d-render: standard input:2:3: expected a number, found \"x\"\n");
}

// Runs Command, a line of the shell in which $PROGRAM is the program, with its standard error
// into Err; gives the exit code of the line's last command.
int RunShell(const std::string& Command, std::string& Err, const fs::path& Folder) {
    // The file lies in the test's own folder and is removed before the return, so it does not show
    // up in Outputs.
    const fs::path ErrPath = Folder / "shell-err";
    // The redirection is added at the end of the line and so belongs to its last command; in a
    // pipeline that is the program, and what the earlier commands say is not captured. The single
    // quotes keep blanks in the paths from splitting them.
    const std::string Line =
        "PROGRAM='" QTZ_RENDER_PROGRAM "'; " + Command + " 2>'" + ErrPath.string() + "'";
    const int Status = std::system(Line.c_str());
    Err = FileBytes(ErrPath);
    fs::remove(ErrPath);
    // The status is that of the shell, which passes on the code of the last command in the line.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// The shell's "<&-" starts the program without a descriptor 0. That has a message of its own,
// unlike an input that is open but empty.
TEST_F(RenderProgram, AClosedStandardInputIsSaidToBeClosed) {
    std::string Err;
    EXPECT_EQ(RunShell("\"$PROGRAM\" - -o '" + Path("out.png") + "' <&-", Err, Folder), 1);
    EXPECT_EQ(Err, "plot3d-render: Cannot read standard input: it is closed\n");
    EXPECT_EQ(Outputs(), std::vector<std::string>{});
}

// Each reading option reads its file as the file it stands for does, and without the option
// the file gives the message or the note that names it.
TEST_F(RenderProgram, ReadingOptionsReadTheFileAsTheyTell) {
    const std::string Archive = std::string(QTZ_IO_DATA) + "/two.npz";
    // A case names an input that needs an option, the option, and a file that says the same
    // without needing it. The expected text begins right after the input's path, so the colon
    // belongs to it.
    const struct {
        const char* Name;
        std::string Input;
        std::vector<std::string> Options;
        std::string Same;         // a file that draws the same picture
        std::string WithoutThem;  // standard error without the options, after the input's name
        // 1 where the file cannot be read without the option, 0 where it is read and a note is all
        // that is printed.
        int ExitCodeWithout;
    } Cases[] = {
        {"--missing",
         Write("m.csv", "1,?\n3,4\n"),
         {"--missing", "?,NA"},
         Write("m0.csv", "1,\n3,4\n"),
         ":1:3: expected a number, found \"?\"",
         1},
        {"--missing with the empty cell",
         Write("e.csv", "1,?\n,4\n"),
         {"--missing", "?,\"\""},
         Write("e0.csv", "1,nan\nnan,4\n"),
         ":1:3: expected a number, found \"?\"",
         1},
        {"--decimal comma",
         Write("c.csv", "1,\"2,5\"\n3,4\n"),
         {"--decimal", "comma"},
         Write("c0.csv", "1,2.5\n3,4\n"),
         ":1:3: expected a number, found \"2,5\"; --decimal comma reads it as 2.5",
         1},
        {"--headers row",
         Write("h.csv", "0,1,2\n5,6,7\n8,9,1\n"),
         {"--headers", "row"},
         Write("h0.csv", ",0,1,2\n1,5,6,7\n2,8,9,1\n"),
         ":1: the first row holds the column numbers 0 to 2 and is read as data; --headers row "
         "reads it as X coordinates",
         0},
        {"--array",
         Archive,
         {"--array", "y"},
         std::string(QTZ_IO_DATA) + "/stored.npz",
         ": expected one array, found 2: x, y; --array NAME reads one of them",
         1},
    };
    // Three runs to a case: with the options, without them, and on the file that stands for the
    // result.
    for (const auto& C : Cases) {
        std::vector<std::string> Args = {C.Input, "-o", Path("with.png"), Size[0], Size[1]};
        Args.insert(Args.end(), C.Options.begin(), C.Options.end());
        const TRun With = RunRender(Args);
        ASSERT_EQ(With.ExitCode, 0) << C.Name << ": " << With.Err;
        // Nothing at all on standard error, so the option has to silence the note as well as cure
        // the error.
        EXPECT_EQ(With.Err, "") << C.Name;
        const TRun Without = RunRender({C.Input, "-o", Path("without.png"), Size[0], Size[1]});
        EXPECT_EQ(Without.ExitCode, C.ExitCodeWithout) << C.Name;
        // The whole of standard error is compared, so a second line or a missing line end fails
        // too.
        EXPECT_EQ(Without.Err, C.WithoutThem.empty()
                                   ? std::string()
                                   : "plot3d-render: " + C.Input + C.WithoutThem + "\n")
            << C.Name;
        const TRun Same = RunRender({C.Same, "-o", Path("same.png"), Size[0], Size[1]});
        ASSERT_EQ(Same.ExitCode, 0) << C.Name << ": " << Same.Err;
        EXPECT_EQ(ReadPng(Path("with.png")).RGB, ReadPng(Path("same.png")).RGB) << C.Name;
        // Clears the pictures, so that the next case cannot compare those of this one. Where the
        // run without options failed there is no without.png, and remove then does nothing.
        fs::remove(Path("with.png"));
        fs::remove(Path("without.png"));
        fs::remove(Path("same.png"));
    }
    // Points asked for, a decimal comma that would be read is refused.
    const std::string Commas = Write("p.csv", "1;2,5\n3;4\n");
    const TRun Points = RunRender({Commas, "--decimal", "point", "-o", Path("out.png")});
    EXPECT_EQ(Points.ExitCode, 1);
    EXPECT_EQ(Points.Err, "plot3d-render: " + Commas +
                              ":1:3: expected a number, found \"2,5\"; --decimal comma reads it "
                              "as 2.5\n");
}

// The bound is on the bytes read, so inputs without an end stop too. Whatever the source, a run
// ends with code 1, a message that names --max-input, and no picture.
TEST_F(RenderProgram, InputsBeyondTheBoundFailCleanly) {
    // 1020 digits, 3 more bytes to the end of the line and 4 in the second line make 1027 bytes,
    // three more than the 1024 of the bound "1K".
    const std::string Long = Write("long.csv", std::string(1020, '1') + ",2\n3,4\n");
    // The file's message gives the size found, while the endless devices can just say "more". The
    // bound is written back in the largest fitting unit: 1M as 1 MiB, but 100000 in bytes, since
    // it is no whole number of KiB.
    const struct {
        const char* Name;
        std::string Input;
        std::string Bound;
        std::string Message;
    } Cases[] = {
        {"a file", Long, "1K",
         Long + ": expected at most 1 KiB of input, found 1027 bytes; --max-input SIZE reads more"},
        {"/dev/zero", "/dev/zero", "1M",
         "/dev/zero: expected at most 1 MiB of input, found more; --max-input SIZE reads more"},
        {"/dev/urandom", "/dev/urandom", "100000",
         "/dev/urandom: expected at most 100000 bytes of input, found more; --max-input SIZE reads "
         "more"},
    };
    for (const auto& C : Cases) {
        const TRun Run = RunRender({C.Input, "--max-input", C.Bound, "-o", Path("out.png")});
        EXPECT_EQ(Run.ExitCode, 1) << C.Name;
        EXPECT_EQ(Run.Err, "plot3d-render: " + C.Message + "\n") << C.Name;
        EXPECT_EQ(Outputs(), std::vector<std::string>{}) << C.Name;
    }
    // A pipe without end, until the bound.
    std::string Err;
    // yes writes the line "1,2" until its pipe breaks, so this returns just because the program
    // stops reading at the bound. The exit code and the captured message are those of the program,
    // the last in the pipeline.
    EXPECT_EQ(RunShell("yes 1,2 | \"$PROGRAM\" - --max-input 2M -o '" + Path("out.png") + "'", Err,
                       Folder),
              1);
    EXPECT_EQ(Err,
              "plot3d-render: standard input: expected at most 2 MiB of input, found more; "
              "--max-input SIZE reads more\n");
    EXPECT_EQ(Outputs(), std::vector<std::string>{});
}

// A colour can be written as #RRGGBB, by a name such as clNavy, or as a hexadecimal number after a
// dollar sign. The tests read it back from a pixel where nothing else is drawn.
TEST_F(RenderProgram, ColoursAreTakenByNameAndByValue) {
    const std::string Input = Write("g.csv", "1,2\n3,4\n");
    const struct {
        const char* Color;
        std::array<int, 3> RGB;
    } Cases[] = {
        {"#102030", {0x10, 0x20, 0x30}},
        {"clNavy", {0, 0, 0x80}},
        {"$0000FF00", {0, 0xFF, 0}},
    };
    for (const auto& C : Cases) {
        // Without a frame the corner pixel shows the plain background.
        const TRun Run = RunRender({Input, "-o", Path("c.png"), "--background", C.Color, "--frame",
                                    "none", Size[0], Size[1]});
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(ReadPng(Path("c.png")).At(0, 0), C.RGB) << C.Color;
    }
    // A frame of its own colour over the edge.
    const TRun Framed = RunRender({Input, "-o", Path("f.png"), "--frame", "simple", "--frame-color",
                                   "#FF8000", "--background", "clWhite", Size[0], Size[1]});
    ASSERT_EQ(Framed.ExitCode, 0) << Framed.Err;
    // Halfway down the left side the edge pixel has the frame's colour, #FF8000, and five pixels
    // further in the background is white again, so the frame is a thin line and not a fill.
    EXPECT_EQ(ReadPng(Path("f.png")).At(0, 60), (std::array<int, 3>{0xFF, 0x80, 0}));
    EXPECT_EQ(ReadPng(Path("f.png")).At(5, 60), (std::array<int, 3>{0xFF, 0xFF, 0xFF}));
}

// Guards against an option that is accepted but does nothing: each variant has to change at least
// one pixel against the same command without it.
TEST_F(RenderProgram, ViewOptionsChangeThePicture) {
    const std::string Input = Write("g.csv", "1,2,3\n4,5,9\n7,1,2\n");
    // The coding's colours show without a colour map.
    const std::vector<std::string> Coded = {"--color-map", "none"};
    // Base goes into both pictures and Variant into the second alone. A Base is needed where the
    // option has no visible effect on the default picture.
    const struct {
        std::vector<std::string> Base, Variant;
    } Variants[] = {
        {{}, {"--view-x", "20"}},
        {{}, {"--view-z", "30"}},
        {{}, {"--magnification", "0.5"}},
        {{}, {"--z-range=-10:10"}},
        {{}, {"--color-range", "0:100"}},
        {Coded, {"--color-low", "clRed"}},
        {Coded, {"--color-high", "#00FF00"}},
        {Coded, {"--color-mode", "three"}},
        {{}, {"--color-mode", "three"}},
        {{}, {"--color-average=false"}},
        {{}, {"--mesh", "waterfall-diag"}},
        {{}, {"--mesh-color", "clRed"}},
        {{}, {"--no-mesh-lines"}},
        {{}, {"--box", "none"}},
        {{}, {"--frame", "raised"}},
        {{}, {"--decimals-z", "4"}},
        {{}, {"--min-tick-z", "10"}},
        {{}, {"--color-map", "gray"}},
        {{}, {"--color-map-reverse"}},
        {{}, {"--color-map-stops", "#000000,#FF0000"}},
        {{}, {"--color-map-center", "2"}},
        {{}, {"--color-range", "2:8", "--color-under", "clRed"}},
        {{}, {"--color-range", "2:8", "--color-over", "clRed"}},
        {{}, {"--color-bar", "left"}},
        {{}, {"--color-bar-length", "0.3"}},
        {{}, {"--color-bar-title", "Depth"}},
        {{}, {"--title", "Ripple"}},
        {{}, {"--x-title", "East"}},
        {{}, {"--y-title", "North"}},
        {{}, {"--z-title", "Height"}},
        {{}, {"--orientation", "classic"}},
        {{}, {"--aspect", "2:1:0.5"}},
        {{}, {"--aspect", "data"}},
        {{}, {"--shading"}},
        {{}, {"--front-edges", "over"}},
        {{}, {"--overlapping-labels", "drawn"}},
    };
    for (const auto& V : Variants) {
        // The output path must stay third in this list, since Args[2] replaces it further down.
        std::vector<std::string> Args = {Input, "-o", Path("plain.png"), Size[0], Size[1]};
        Args.insert(Args.end(), V.Base.begin(), V.Base.end());
        ASSERT_EQ(RunRender(Args).ExitCode, 0);
        // The same command again with another output and the variant added, so that the variant is
        // the one difference between the two pictures.
        Args[2] = Path("v.png");
        Args.insert(Args.end(), V.Variant.begin(), V.Variant.end());
        const TRun Run = RunRender(Args);
        ASSERT_EQ(Run.ExitCode, 0) << V.Variant[0] << ": " << Run.Err;
        EXPECT_NE(ReadPng(Path("v.png")).RGB, ReadPng(Path("plain.png")).RGB) << V.Variant[0];
    }
}

// The mean picture row of the pixels of Picture that Wanted picks; -1 when there are none.
template <typename TWanted>
double MeanRow(const TPicture& Picture, TWanted Wanted) {
    // Rows count downwards from the top, so a larger mean lies lower in the picture.
    double Sum = 0, Count = 0;
    for (int Y = 0; Y < Picture.Height; ++Y)
        for (int X = 0; X < Picture.Width; ++X)
            if (Wanted(Picture.At(X, Y))) Sum += Y, ++Count;
    // -1 is no possible row, so the caller's check for a mean above 0 fails when the colour is
    // absent, instead of comparing a division of 0 by 0.
    return Count > 0 ? Sum / Count : -1;
}

// Seen straight from above, the two rows of cells become two bands of colour. Which band lies
// lower tells the direction of the rows, and the mean picture rows of the colours decide it.
TEST_F(RenderProgram, AViewFromAboveShowsRowOneAtTheBottomUnlessClassic) {
    // Heights rising with the row: cell row 1 takes the colour of 2 (dark yellow), row 2 that
    // of 3 (yellow).
    const std::string Input = Write("rising.csv", "1,1,1\n2,2,2\n3,3,3\n");
    // The two colour tests cannot both hold for one pixel: here red and green lie above 200, for
    // the dark yellow between 100 and 160. The low blue keeps white and grey pixels out of both.
    const auto Yellow = [](const std::array<int, 3>& C) {
        return C[0] > 200 && C[1] > 200 && C[2] < 60;
    };
    const auto DarkYellow = [](const std::array<int, 3>& C) {
        return C[0] > 100 && C[0] < 160 && C[1] > 100 && C[1] < 160 && C[2] < 60;
    };
    // Classic turns the rows over and a reversed Y range turns them over as well, so the two
    // together put row 1 at the bottom again.
    const struct {
        std::vector<std::string> Options;
        bool RowOneAtTheBottom;
    } Cases[] = {
        {{}, true},
        {{"--orientation", "peers"}, true},
        {{"--orientation", "classic"}, false},
        // The rows lie where the axis has their values: a reversed axis turns them over.
        {{"--y-range", "3:1"}, false},
        {{"--y-range", "3:1", "--orientation", "classic"}, true},
    };
    for (const auto& Case : Cases) {
        // The coding's colours of the highest corner, without a colour bar to take their hues.
        std::vector<std::string> Args = {Input,
                                         "-o",
                                         Path("top.png"),
                                         "--view-x",
                                         "0",
                                         "--view-z",
                                         "0",
                                         "--no-mesh-lines",
                                         "--color-map",
                                         "none",
                                         "--color-average=false",
                                         "--color-bar",
                                         "none",
                                         Size[0],
                                         Size[1]};
        // The case's options come last, after the view and the colours common to all cases.
        Args.insert(Args.end(), Case.Options.begin(), Case.Options.end());
        const TRun Run = RunRender(Args);
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        const auto Picture = ReadPng(Path("top.png"));
        const double RowOne = MeanRow(Picture, DarkYellow), RowTwo = MeanRow(Picture, Yellow);
        // Both bands must be found before their places are compared; a mean of -1 would otherwise
        // decide the order.
        ASSERT_GT(RowOne, 0);
        ASSERT_GT(RowTwo, 0);
        // Larger means lower, so RowOne > RowTwo says that row 1 lies at the bottom.
        EXPECT_EQ(RowOne > RowTwo, Case.RowOneAtTheBottom)
            << (Case.Options.empty() ? "default" : Case.Options[0] + " " + Case.Options[1]);
    }
}

// The first half measures how much of the picture the surface takes for different aspects; the
// second compares whole pictures to see when the light counts.
TEST_F(RenderProgram, TheAspectFlattensTheBoxAndTheLightShadesTheCells) {
    const std::string Input = Write("g.csv", "1,2,3\n4,5,9\n7,1,2\n");
    // The default background is white, so a pixel of another colour counts as drawn.
    const auto Drawn = [](const std::array<int, 3>& C) { return C != std::array{255, 255, 255}; };
    // The drawn part's width and height.
    auto Extent = [&](const std::vector<std::string>& Options) {
        // The box and the colour bar are switched off, since they would widen the extent.
        std::vector<std::string> Args = {
            Input,   "-o",   Path("a.png"), "--view-x", "90",    "--view-z", "0",
            "--box", "none", "--color-bar", "none",     Size[0], Size[1]};
        Args.insert(Args.end(), Options.begin(), Options.end());
        EXPECT_EQ(RunRender(Args).ExitCode, 0);
        const auto Picture = ReadPng(Path("a.png"));
        // The limits start the wrong way round, so the first drawn pixel sets all four. A picture
        // with nothing drawn gives negative extents, which fail the check on Spans below.
        int Top = Picture.Height, Bottom = -1, Left = Picture.Width, Right = -1;
        for (int Y = 0; Y < Picture.Height; ++Y)
            for (int X = 0; X < Picture.Width; ++X)
                if (Drawn(Picture.At(X, Y))) {
                    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
                    Left = std::min(Left, X), Right = std::max(Right, X);
                }
        // Differences of the first and last pixel, so one less than the count of pixels; this is
        // the same for each picture compared.
        return std::pair{Right - Left, Bottom - Top};
    };
    // Flattened, the box is magnified to span the picture as the cube does, to its sides.
    const auto Cube = Extent({}), Flat = Extent({"--aspect", "1:1:0.25"});
    // Says that the flat box's height over its width is less than half the cube's, multiplied out
    // so that whole numbers do without division.
    EXPECT_LT(Flat.second * 2 * Cube.first, Cube.second * Flat.first);
    // The larger of the shares of the picture's width and height that the drawing takes; 160 and
    // 120 are those of Size.
    const auto Spans = [](const std::pair<int, int>& E) {
        return std::max(E.first / 160.0, E.second / 120.0);
    };
    EXPECT_GT(Spans(Flat), 0.65);
    // The flat box has to fill the picture about as well as the cube does; the 0.02 leaves room
    // for rounding, some 3 pixels of the width.
    EXPECT_GT(Spans(Flat), Spans(Cube) - 0.02);
    EXPECT_EQ(Extent({"--aspect", "cube"}), Cube);

    // Returns the pixels of the plot with the given options. Each call writes over s.png, but the
    // pixels returned are a copy and stay valid.
    auto Picture = [&](const std::vector<std::string>& Options) {
        std::vector<std::string> Args = {Input, "-o", Path("s.png"), Size[0], Size[1]};
        Args.insert(Args.end(), Options.begin(), Options.end());
        EXPECT_EQ(RunRender(Args).ExitCode, 0);
        return ReadPng(Path("s.png")).RGB;
    };
    const auto Plain = Picture({});
    // A light without shading changes nothing. With shading, light from opposite directions, 0 and
    // 180, gives different pictures.
    EXPECT_EQ(Picture({"--light", "0:60"}), Plain);
    EXPECT_NE(Picture({"--shading", "--light", "0:60"}),
              Picture({"--shading", "--light", "180:60"}));
    EXPECT_NE(Picture({"--shading"}), Plain);
}

// The heights rise by 1 from column to column and are the same in each row, so contours run
// straight along the columns and both their levels and their number can be worked out.
TEST_F(RenderProgram, ContoursFollowTheirLevelsPlaceAndColour) {
    const std::string Input = Write("g.csv", "1,2,3,4,5\n1,2,3,4,5\n1,2,3,4,5\n");
    // A colour neither the map nor the axes have.
    const std::string Magenta = "$00FF00FF";
    // Draws the plot under Name, whose extension picks the format. The pixels come back for a PNG;
    // for an SVG the result is empty and the file itself is read later.
    auto Picture = [&](const std::vector<std::string>& Options, const std::string& Name) {
        std::vector<std::string> Args = {Input,  "-o",    Path(Name), "--color-bar",
                                         "none", Size[0], Size[1]};
        Args.insert(Args.end(), Options.begin(), Options.end());
        const TRun Run = RunRender(Args);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        return Name.ends_with(".png") ? ReadPng(Path(Name)).RGB : std::vector<uint8_t>{};
    };
    // Counts pixels of exactly 255, 0, 255; pixels blended with another colour are not counted, so
    // the bounds below stay well under the length of the lines.
    auto Magentas = [](const std::vector<uint8_t>& RGB) {
        int N = 0;
        for (size_t K = 0; K + 2 < RGB.size(); K += 3)
            N += RGB[K] == 255 && RGB[K + 1] == 0 && RGB[K + 2] == 255;
        return N;
    };
    const auto Plain = Picture({}, "plain.png");
    // No magenta without contours, so what is counted below comes from them.
    EXPECT_EQ(Magentas(Plain), 0);
    EXPECT_EQ(Picture({"--contours", "none", "--contour-color", Magenta}, "none.png"), Plain);
    const auto Surface = Picture({"--contours", "4", "--contour-color", Magenta}, "surface.png");
    EXPECT_GT(Magentas(Surface), 40);
    // Four levels cut the range 1 to 5 into five parts of 0.8, which puts them at 1.8, 2.6, 3.4
    // and 4.2.
    EXPECT_EQ(Picture({"--contours", "1.8,2.6,3.4,4.2", "--contour-color", Magenta}, "given.png"),
              Surface)
        << "four levels on the colour range 1..5 are those given";
    const auto Floor = Picture(
        {"--contours", "4", "--contour-color", Magenta, "--contours-on", "floor"}, "floor.png");
    EXPECT_GT(Magentas(Floor), 40);
    // The lines appear on the floor in place of the surface or the two pictures would agree.
    EXPECT_NE(Floor, Surface);
    const auto Mapped = Picture({"--contours", "4", "--contour-color", "map"}, "map.png");
    // Coloured by the map the lines lose the magenta, and the next check shows that they are still
    // drawn.
    EXPECT_EQ(Magentas(Mapped), 0);
    EXPECT_NE(Mapped, Plain);

    // In SVG each segment is a path: four levels through two rows of cells.
    Picture({}, "plain.svg");
    Picture({"--contours", "4"}, "lines.svg");
    // Counts the path elements by their opening text, going on one character after each find so
    // that none is counted twice.
    const auto Paths = [&](const std::string& Name) {
        const std::string Text = FileBytes(Path(Name));
        size_t N = 0;
        for (size_t At = Text.find("<path"); At != std::string::npos;
             At = Text.find("<path", At + 1))
            ++N;
        return N;
    };
    // Each of the 4 levels falls between two columns of its own and crosses the 2 rows of cells
    // there, one segment to a cell: 4 x 2 = 8. Subtracting the plain plot's count removes the
    // paths of the cells and axes.
    EXPECT_EQ(Paths("lines.svg") - Paths("plain.svg"), 8u);
}

// Heights of -2 to 6 give just that range. A grid of the single height 5 has no range of its own
// and gets 4 to 6, one to either side, which puts it in the middle and avoids a range of zero
// width.
TEST_F(RenderProgram, TheDataRangeSetsTheHeightsAndAFlatGridSitsHalfwayUp) {
    const std::string Data = Write("d.csv", "-2,0\n1,6\n"), Flat = Write("f.csv", "5,5\n5,5\n");
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> Cases = {
        {{Data}, {Data, "--z-range=-2:6", "--color-range=-2:6"}},
        {{Flat}, {Flat, "--z-range", "4:6", "--color-range", "4:6"}},
    };
    for (const auto& [Default, Given] : Cases) {
        // Copies, since the pairs of the table are const and the size and output still have to be
        // added.
        std::vector<std::string> A = Default, B = Given;
        for (auto* Args : {&A, &B}) Args->insert(Args->end(), Size.begin(), Size.end());
        A.insert(A.end(), {"-o", Path("a.png")});
        B.insert(B.end(), {"-o", Path("b.png")});
        ASSERT_EQ(RunRender(A).ExitCode, 0);
        ASSERT_EQ(RunRender(B).ExitCode, 0);
        EXPECT_EQ(ReadPng(Path("a.png")).RGB, ReadPng(Path("b.png")).RGB) << Default[0];
    }
}

TEST_F(RenderProgram, TheAxesSpanTheDataWhateverRangeThePlotHadBefore) {
    // Columns 1 and 2, rows 1 and 2, heights 1 to 4: each low end meets the plot's own
    // high end of 1, which used to push it down to 0.
    const std::string Data = Write("d.csv", "1,2\n3,4\n");
    const struct {
        // One argument to a case, joined with "=". 1:2 is the range of the columns themselves and
        // has to change nothing; a low end of 0 on an axis has to show.
        const char* Ranges;
        bool SameAsDefault;
    } Cases[] = {
        {"--x-range=1:2", true},
        {"--x-range=0:2", false},
        {"--y-range=0:2", false},
        {"--z-range=0:4", false},
    };
    ASSERT_EQ(RunRender({Data, "-o", Path("default.png"), Size[0], Size[1]}).ExitCode, 0);
    const auto Default = ReadPng(Path("default.png")).RGB;
    for (const auto& C : Cases) {
        ASSERT_EQ(RunRender({Data, C.Ranges, "-o", Path("r.png"), Size[0], Size[1]}).ExitCode, 0)
            << C.Ranges;
        // Compares the answer and not the pictures, so one line serves the cases that must agree
        // and those that must differ.
        EXPECT_EQ(ReadPng(Path("r.png")).RGB == Default, C.SameAsDefault) << C.Ranges;
    }
}

// One unreadable input: Name labels a failure, File and Bytes make the file, and Message is the
// start of what has to follow the path.
struct TBadCase {
    const char* Name;
    std::string File;
    std::string Bytes;
    std::string Message;  // after "plot3d-render: " and the input's path
};

// Text files are faulted by line and column, .npy files by the byte where the trouble lies. The
// code is 1 for an input that cannot be drawn, apart from the 2 for a wrong command line.
TEST_F(RenderProgram, BadInputIsNamedWithExitCode1AndNoPicture) {
    // Offsets and counts follow from the bytes written: the last array has a header of 128 bytes
    // and 3 values of 8 bytes, so it ends after 24 bytes of data where the shape (2, 2) calls for
    // 32.
    const TBadCase Cases[] = {
        {"a word", "w.csv", "1,2\n3,abc\n", ":2:3: expected a number, found \"abc\""},
        {"a ragged row", "r.csv", "1,2,3\n4,5\n",
         ":2:4: expected 3 values as in the lines before, found only 2"},
        {"an empty file", "e.csv", "", ": expected a grid of numbers, found an empty file"},
        {"a header without data", "h.tsv", "\t1\t2\n",
         ":1:5: expected a line of values after the header row, found the end of the file"},
        {"a bad magic", "m.npy", "NUMPY\x01", ": byte 0: expected the .npy magic \\x93NUMPY"},
        {"a bad dtype", "d.npy", NpyBytes({"<c16", false, "(2, 2)", {}}),
         ": byte 20: expected a dtype of real numbers: int8 to int64, uint8 to uint64, bool, "
         "float16, float32 or float64, found complex128 '<c16'"},
        {"a single row", "r.npy", NpyBytes({"<f8", false, "(1, 3)", {1, 2, 3}}),
         ": byte 10: expected at least 2 rows and 2 columns to draw a surface, found the shape "
         "(1, 3)"},
        {"a bad shape", "s.npy", NpyBytes({"<f8", false, "(1, 1, 1)", {1}}),
         ": byte 10: expected a 1-D or 2-D shape, found (1, 1, 1)"},
        {"truncated", "t.npy", NpyBytes({"<f8", false, "(2, 2)", {1, 2, 3}}),
         ": byte 128: expected 4 values of 8 bytes for the shape (2, 2), the file ends after 24 "
         "bytes"},
    };
    for (const TBadCase& C : Cases) {
        const std::string Input = Write(C.File, C.Bytes);
        const TRun Run = RunRender({Input, "-o", Path("out.png")});
        EXPECT_EQ(Run.ExitCode, 1) << C.Name;
        // rfind from position 0 finds the text at the very start or not at all, so this asks
        // whether the message begins so; what follows is left open.
        EXPECT_EQ(Run.Err.rfind("plot3d-render: " + Input + C.Message, 0), 0u)
            << C.Name << ": " << Run.Err;
        EXPECT_EQ(Outputs(), std::vector<std::string>{}) << C.Name;
    }
    // A file that cannot be opened has no place to point to, so its message is compared whole,
    // with the system's reason at the end.
    const TRun Missing = RunRender({Path("none.csv"), "-o", Path("out.png")});
    EXPECT_EQ(Missing.ExitCode, 1);
    EXPECT_EQ(Missing.Err, "plot3d-render: Cannot open \"" + Path("none.csv") +
                               "\": No such file or directory\n");
}

// These are faults in the command line itself, such as an unknown value, a number out of range or
// a picture too large for its format, and they end with code 2.
TEST_F(RenderProgram, BadUsageIsNamedWithExitCode2AndNoPicture) {
    const std::string Input = Write("g.csv", "1,2\n3,4\n");
    const std::string Out = Path("out.png");
    // The names an unknown colour map is told to choose from.
    std::string Maps;
    // Built from the program's own table, so a new colour map does not need a change here. The
    // first name gets the opening brace and the others a comma.
    for (const std::string& Name : qtz::ColorMapNames()) Maps += (Maps.empty() ? "{" : ",") + Name;
    // and "none", the empty name.
    Maps += ",none}";
    // The limits are on device pixels, after scaling: 10000 x 10000 is allowed by itself but makes
    // 400 million at scale 2, over the 268435456. At scale 0.25 a size of 1 x 1 rounds to 0 x 0.
    // PNG, JPEG and vector pictures have limits of their own on a side.
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } Cases[] = {
        {{Input, "-o", Path("out.bmp")},
         "Cannot write the image file \"" + Path("out.bmp") +
             "\": the extension \".bmp\" is unknown; use .png, .jpg, .jpeg, .svg or .pdf"},
        {{Input, "-o", Path("out")}, "\"" + Path("out") + "\": it has no extension"},
        {{Input}, "--output is required"},
        {{"-o", Out}, "INPUT is required"},
        {{Input, "-o", Out, "--size", "0x100"},
         "0x100: the width and the height must be at least 1"},
        {{Input, "-o", Out, "--size", "-5x100"},
         "-5x100: the width and the height must be at least 1"},
        {{Input, "-o", Out, "--size", "70000x5000"},
         "70000x5000: more than the 268435456 pixels a bitmap holds"},
        {{Input, "-o", Out, "--size", "99999999999x1"}, "more than the 268435456 pixels"},
        {{Input, "-o", Out, "--size", "640"}, "expected WIDTHxHEIGHT"},
        {{Input, "-o", Out, "--scale", "0.1"}, "--scale: Value 0.1 not in range"},
        {{Input, "-o", Out, "--scale", "nan"}, "--scale"},
        {{Input, "-o", Out, "--size", "10000x10000", "--scale", "2"},
         "more than the 268435456 pixels a picture holds"},
        {{Input, "-o", Out, "--size", "1000001x2"},
         "more than the 1000000 device pixels a PNG picture spans"},
        {{Input, "-o", Path("out.jpg"), "--size", "70000x2"},
         "more than the 65500 device pixels a JPEG picture spans"},
        {{Input, "-o", Path("out.svg"), "--size", "5000000x1"},
         "more than the 4194304 device pixels a vector picture spans"},
        {{Input, "-o", Out, "--size", "1x1", "--scale", "0.25"},
         "it has 0 x 0 device pixels; the width and the height times the scale must round to "
         "at least 1"},
        {{Input, "-o", Out, "--quality", "101"}, "--quality"},
        {{Input, "-o", Out, "--background", "clPurpleish"}, "not a colour: clPurpleish"},
        {{Input, "-o", Out, "--z-range", "1"}, "expected LOW:HIGH"},
        {{Input, "-o", Out, "--mesh", "dots"}, "dots not in {mesh,"},
        {{Input, "-o", Out, "--color-map", "rainbow"}, "--color-map: rainbow not in " + Maps},
        {{Input, "-o", Out, "--decimals-x", "13"}, "--decimals-x"},
        {{Input, "-o", Out, "--aspect", "0:1:1"}, "--aspect: 0:1:1 not in {cube,data,none}"},
        {{Input, "-o", Out, "--orientation", "mirrored"}, "--orientation: mirrored not in"},
        {{Input, "-o", Out, "--light", "45"}, "expected LOW:HIGH"},
        {{Input, "-o", Out, "--contours", "0"}, "--contours: 0 not in {5,10,20,none}"},
        {{Input, "-o", Out, "--contours", "1,x"}, "--contours: 1,x not in"},
        {{Input, "-o", Out, "--contours-on", "ceiling"},
         "--contours-on: ceiling not in {surface,floor,both,none}"},
        {{Input, "-o", Out, "--contour-color", "mauve"},
         "--contour-color: mauve not in {map,none}"},
        {{Input, "-o", Out, "--tilt", "3"}, "--tilt"},
        {{Input, "-o", Out, "--decimal", "dot"}, "--decimal: dot not in {auto,comma,point}"},
        {{Input, "-o", Out, "--max-input", "0"}, "expected a size such as 100M or 2G, found 0"},
        {{Input, "-o", Out, "--max-input", "5X"}, "expected a size such as 100M or 2G, found 5X"},
    };
    for (const auto& C : Cases) {
        const TRun Run = RunRender(C.Args);
        EXPECT_EQ(Run.ExitCode, 2) << C.Message;
        EXPECT_EQ(Run.Err.rfind("plot3d-render: ", 0), 0u) << Run.Err;
        // The message may stand anywhere in the text, since some of these give a middle part of a
        // longer line.
        EXPECT_NE(Run.Err.find(C.Message), std::string::npos) << Run.Err;
        EXPECT_EQ(Outputs(), std::vector<std::string>{}) << C.Message;
    }
}

// Without options a data file is drawn as one publishes it: viridis with a colour bar at the
// right, cells by the mean of their corners, on white, without mesh lines where cells are fine.
TEST_F(RenderProgram, DataIsDrawnWithTheDefaultsForData) {
    // A 120 x 120 grid in a picture of 320 x 240 has cells of a few pixels at most, fine enough
    // for the default to leave out the mesh lines. The heights repeat within 0 to 49.
    std::string Fine;
    for (int Row = 0; Row < 120; ++Row) {
        for (int Column = 0; Column < 120; ++Column)
            Fine += (Column ? "," : "") + std::to_string((Row * 7 + Column * 3) % 50);
        Fine += "\n";
    }
    const std::string Input = Write("fine.csv", Fine);
    // Draws the fine grid with the given options and returns its pixels, so that the calls below
    // differ in nothing but the options.
    const auto Render = [&](const std::string& Name, std::vector<std::string> Options) {
        std::vector<std::string> Args = {Input, "-o", Path(Name), "--size", "320x240"};
        Args.insert(Args.end(), Options.begin(), Options.end());
        const TRun Run = RunRender(Args);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        return ReadPng(Path(Name)).RGB;
    };
    const auto Default = Render("default.png", {});
    // Naming the defaults one by one has to give the picture drawn without options, which pins
    // them all at once.
    EXPECT_EQ(Default, Render("given.png",
                              {"--color-map", "viridis", "--color-bar", "right", "--color-average",
                               "--background", "clWhite", "--no-mesh-lines"}));
    // Each default is one the options can undo.
    for (const std::vector<std::string>& Undone : {std::vector<std::string>{"--color-map", "none"},
                                                   {"--color-bar", "none"},
                                                   {"--color-average=false"},
                                                   {"--no-mesh-lines=false"}})
        EXPECT_NE(Default, Render("undone.png", Undone)) << Undone[0];
    // A coding asked for is drawn in place of the map, unless a map is asked for too.
    const auto Coded = Render("coded.png", {"--color-low", "clRed"});
    // With --color-low alone the map is already gone, so switching it off as well changes nothing.
    EXPECT_EQ(Coded, Render("uncoded.png", {"--color-low", "clRed", "--color-map", "none"}));
    // Here the map wins: with viridis asked for, the low colour no longer shows and the default
    // picture returns.
    EXPECT_EQ(Default, Render("mapped.png", {"--color-low", "clRed", "--color-map", "viridis"}));
    // A coarse grid keeps its mesh lines.
    const std::string Coarse = Write("coarse.csv", "1,2,3\n4,5,9\n7,1,2\n");
    const TRun Lines = RunRender({Coarse, "-o", Path("coarse.png"), "--size", "320x240"});
    ASSERT_EQ(Lines.ExitCode, 0) << Lines.Err;
    // Turning the omission off asks for the lines outright; the same picture without the option
    // shows that the coarse grid had them.
    const TRun Plain =
        RunRender({Coarse, "-o", Path("plain.png"), "--size", "320x240", "--no-mesh-lines=false"});
    ASSERT_EQ(Plain.ExitCode, 0) << Plain.Err;
    EXPECT_EQ(ReadPng(Path("coarse.png")).RGB, ReadPng(Path("plain.png")).RGB);
    // The help says so.
    const TRun Help = RunRender({"--help"});
    // Each phrase has to stand in the help unbroken, so a line break inside one would fail as
    // well.
    for (const char* Said : {"viridis colour map", "colour bar at the right",
                             "mean of their corners", "white background", "no mesh"})
        EXPECT_NE(Help.Out.find(Said), std::string::npos) << Said;
}

// Both answer without an input or an output, which other runs must give, and write to standard
// output.
TEST_F(RenderProgram, HelpAndVersionExitWith0) {
    const TRun Version = RunRender({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    // Compared whole, so the version has to be the one the test was built with.
    EXPECT_EQ(Version.Out, std::string("plot3d-render ") + QTZ_VERSION_STRING + "\n");
    const TRun Help = RunRender({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    // Asks that each text occurs somewhere in the help, options and explanations alike, but not
    // where.
    for (const char* Option : {"--output",
                               "--size",
                               "--scale",
                               "--quality",
                               "--view-x",
                               "--z-range",
                               "--color-mode",
                               "--mesh",
                               "--box",
                               "--frame",
                               ".svg",
                               ".pdf",
                               "0.25..8",
                               "--missing WORDS",
                               "--decimal auto|comma|point",
                               "--array NAME",
                               "--max-input SIZE",
                               "RFC 4180",
                               "line break",
                               "N/A",
                               "Decimal commas",
                               "pandas' named index",
                               "every line adds no column",
                               "runs of blanks",
                               "first row of 0, 1, 2",
                               "UTF-16",
                               "float16",
                               ".npz: the only array",
                               "fewer than 2 x 2 values",
                               "Notes on how a file was read",
                               "--orientation",
                               "peers, the default here",
                               "--aspect",
                               "X:Y:Z",
                               "--shading",
                               "--light"})
        EXPECT_NE(Help.Out.find(Option), std::string::npos) << Option;
}

// A value of Setting as the command line writes it, and one it refuses; empty for a flag.
std::pair<std::string, std::string> OptionValues(const qtz::TPlotSetting& Setting) {
    using qtz::TSettingKind;
    // The first value has to be accepted and the second refused by the parser. They come from the
    // setting's own limits and choices, so a new setting is tested without a change here.
    switch (Setting.Kind()) {
        case TSettingKind::Bool:
            return {};
        case TSettingKind::Int:
        case TSettingKind::Double:
            // A setting that wraps round or has no upper limit refuses no number for being too
            // large, so the refused value is one that is not a number.
            if (Setting.Wraps || !std::isfinite(Setting.High)) return {"45", "x"};
            // The top of the range and one above it: a High of 8 gives 8 and 9.
            return {std::to_string(static_cast<int>(Setting.High)),
                    std::to_string(static_cast<int>(Setting.High) + 1)};
        case TSettingKind::Color:
            return {"#123456", "#12345"};
        case TSettingKind::Choice:
            // The last choice rather than the first, so the whole list has to be known to the
            // option.
            return {qtz::OptionName(Setting.Choices.back()), "neither"};
        case TSettingKind::Range:
            // A range needs both ends; "7" lacks the colon and the high end.
            return {"-7:13", "7"};
        case TSettingKind::Name:
            return {qtz::NameChoices(Setting).back(), "neither"};
        case TSettingKind::Text:
            // Any text is taken here; one its setter refuses fails in the plot.
            return {"#000000,#FFFFFF", ""};
    }
    // A kind without a case above ends here and is treated as a flag.
    return {};
}

// Walks the table of settings and asks of each option that the help lists it with its text, that a
// good value draws, and that a bad one ends with code 2 and a message with its name.
TEST_F(RenderProgram, EachSettingOfTheTableIsAnOptionWithItsLine) {
    const std::string Input = Write("g.csv", "1,2,3\n4,5,9\n7,1,2\n");
    const TRun Help = RunRender({"--help"});
    int Options = 0;
    for (const qtz::TPlotSetting& S : qtz::PlotSettings()) {
        // Settings that are not meant for the command line have no option to test.
        if (!S.In.Contains(qtz::siOptions)) continue;
        ++Options;
        const std::string Name = qtz::OptionName(S);
        SCOPED_TRACE(Name);
        // Listed at the start of a line, not as the start of a longer name.
        size_t Listed = Help.Out.find("\n  " + Name);
        // The 3 skips the line break and the two blanks, so the character looked at is the one
        // right after the name. Looking for --mesh, a find at --mesh-color has a "-" there and the
        // search goes on. The cast is needed because isalnum takes no negative values.
        while (Listed != std::string::npos &&
               (std::isalnum(static_cast<unsigned char>(Help.Out[Listed + 3 + Name.size()])) ||
                Help.Out[Listed + 3 + Name.size()] == '-'))
            Listed = Help.Out.find("\n  " + Name, Listed + 1);
        ASSERT_NE(Listed, std::string::npos);
        // Its line, after the option; a flag that turns a setting off may say "Don't" first.
        const std::string Line = S.OptionDoc ? S.OptionDoc : S.Doc + 1;
        EXPECT_NE(Help.Out.find(Line, Listed), std::string::npos) << Line;
        // For a flag Good is empty, and the name then goes on the command line alone.
        const auto [Good, Bad] = OptionValues(S);
        // With "=", for a value that starts with a minus sign.
        std::vector<std::string> Args = {Input,   "-o",    Path("o.png"),
                                         Size[0], Size[1], Good.empty() ? Name : Name + "=" + Good};
        const TRun Run = RunRender(Args);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        // Flags and free texts come with no value to refuse, so their test ends here.
        if (Bad.empty()) continue;
        // Replaces the last argument, so the option must stay at the end of Args.
        Args.back() = Name + "=" + Bad;
        const TRun Refused = RunRender(Args);
        EXPECT_EQ(Refused.ExitCode, 2) << Bad;
        EXPECT_NE(Refused.Err.find(Name), std::string::npos) << Refused.Err;
    }
    // Without this the test would pass unseen if the filter above let no setting through.
    EXPECT_GT(Options, 0);
}

// A picture is either written whole or not at all: a failed write keeps the file that was there,
// leaves nothing beside it, and names the format, the path and a reason.
TEST_F(RenderProgram, AFailedWriteLeavesTheOldFileAndNoOther) {
    const std::string Input = Write("g.csv", "1,2\n3,4\n");
    // The old file is plain text under a picture's name, so a single changed byte shows. Write
    // notes its name, and Outputs then lists just what the program may have left.
    const std::string Out = Write("old.png", "the previous picture");
    // A file size cap far below the picture's size fails the write as a full disk would.
    const TRun Capped = RunRender({Input, "-o", Out, Size[0], Size[1]}, {}, 512);
    EXPECT_EQ(Capped.ExitCode, 1);
    // The text stops at the colon, since the reason after it is the system's.
    EXPECT_EQ(Capped.Err.rfind("plot3d-render: Cannot write the PNG file \"" + Out + "\": ", 0), 0u)
        << Capped.Err;
    EXPECT_EQ(FileBytes(Out), "the previous picture");
    EXPECT_EQ(Outputs(), std::vector<std::string>{});

    for (const auto& [Name, Kind] :
         {std::pair{"new.jpg", "JPEG"}, {"new.svg", "SVG"}, {"new.pdf", "PDF"}}) {
        // Here no file of the name exists beforehand, so an empty list of outputs means that the
        // failed run removed its own beginnings too.
        const TRun Run = RunRender({Input, "-o", Path(Name), Size[0], Size[1]}, {}, 512);
        EXPECT_EQ(Run.ExitCode, 1) << Name;
        EXPECT_NE(Run.Err.find(std::string("Cannot write the ") + Kind + " file \"" + Path(Name) +
                               "\": "),
                  std::string::npos)
            << Run.Err;
        EXPECT_EQ(Outputs(), std::vector<std::string>{}) << Name;
    }

    // A folder that does not exist, or that is a file.
    for (const std::string& Target : {Path("no/such/folder/x.png"), Path("g.csv/x.png")}) {
        // g.csv is the input written above, so the second target asks for a file inside a file.
        // The first names folders that do not exist, and the check on the outputs shows that the
        // program does not create them.
        const TRun Run = RunRender({Input, "-o", Target});
        EXPECT_EQ(Run.ExitCode, 1) << Target;
        EXPECT_EQ(Run.Err.rfind("plot3d-render: Cannot write the PNG file \"" + Target + "\": ", 0),
                  0u)
            << Run.Err;
        EXPECT_EQ(Outputs(), std::vector<std::string>{});
    }

    // And a write that succeeds replaces the old file whole.
    ASSERT_EQ(RunRender({Input, "-o", Out, Size[0], Size[1]}).ExitCode, 0);
    // The file held text before, so reading it as a picture of the right width shows that the new
    // one took its place.
    EXPECT_EQ(ReadPng(Out).Width, 160);
    EXPECT_EQ(Outputs(), std::vector<std::string>{});
}

}  // namespace
