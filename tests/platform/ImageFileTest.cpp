// Bitmaps saved in the format their file name's extension names, always whole or not at all,
// and colours read back from the texts ColorToString writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/ImageFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JpegPicture.h"
#include "tests/support/NamedColors.h"
#include "tests/support/VectorPicture.h"

namespace {

using namespace qtz;
namespace fs = std::filesystem;

TEST(ImageFormat, FollowsTheExtensionInAnyCase) {
    // The last dot of the last path component decides: a folder named dir.jpg has no say. ".png"
    // counts as an extension here, although std::filesystem would call it a file name without one.
    const struct {
        const char* Name;
        TImageFormat Format;
    } Cases[] = {
        {"a.png", TImageFormat::Png},   {"dir.jpg/A.PNG", TImageFormat::Png},
        {".png", TImageFormat::Png},    {"x.jpg", TImageFormat::Jpeg},
        {"x.JPeG", TImageFormat::Jpeg}, {"a.b.jpeg", TImageFormat::Jpeg},
        {"v.svg", TImageFormat::Svg},   {"v.SVG", TImageFormat::Svg},
        {"p.pdf", TImageFormat::Pdf},   {"dir.png/p.Pdf", TImageFormat::Pdf},
    };
    for (const auto& C : Cases) EXPECT_EQ(ImageFormatOf(C.Name), C.Format) << C.Name;
}

TEST(ImageFormat, AnyOtherExtensionIsAnErrorNamingTheFile) {
    const struct {
        const char* Name;
        const char* Reason;
    } Cases[] = {
        {"x.bmp", "the extension \".bmp\" is unknown"},
        {"x.png.gz", "the extension \".gz\" is unknown"},
        {"picture", "it has no extension"},
        {"dir.png/picture", "it has no extension"},
    };
    for (const auto& C : Cases) {
        try {
            ImageFormatOf(C.Name);
            // Reached only when no exception came; without it a name wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << C.Name << " was taken";
        } catch (const EWriteError& E) {
            EXPECT_EQ(E.Message(), std::string("Cannot write the image file \"") + C.Name +
                                       "\": " + C.Reason + "; use .png, .jpg, .jpeg, .svg or .pdf");
        }
    }
}

class SavedBitmap : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Folder);
        Bitmap.SetSize(40, 30);
        Bitmap.Canvas()->Brush()->SetColor(clRed);
        Bitmap.Canvas()->FillRect(TRect{0, 0, 20, 30});
    }
    void TearDown() override { fs::remove_all(Folder); }
    std::string Path(const std::string& Name) const { return (Folder / Name).string(); }
    // Sorted because a directory is listed in no particular order. Folders are listed too, and so
    // would be any temporary file that a save left behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path Folder =
        fs::path(testing::TempDir()) / ("image_file_test_" + std::to_string(getpid()));
    TBitmap Bitmap;
};

TEST_F(SavedBitmap, JpegFilesHoldAJpegOfThePicture) {
    Bitmap.SaveToFile(Path("a.jpg"));
    // The bytes a JPEG file starts with.
    EXPECT_EQ(FileBytes(Path("a.jpg")).substr(0, 3), "\xFF\xD8\xFF");
    const TPicture Picture = ReadJpeg(Path("a.jpg"));
    ASSERT_EQ(Picture.Width, 40);
    ASSERT_EQ(Picture.Height, 30);
    // JPEG is lossy, so the colours are checked against limits rather than for equality, at
    // columns 5 and 35, well away from the edge at column 20 where the compression may blur.
    const auto [RedR, RedG, RedB] = Picture.At(5, 15);
    EXPECT_GT(RedR, 240);
    EXPECT_LT(RedG + RedB, 30);
    const auto [WhiteR, WhiteG, WhiteB] = Picture.At(35, 15);
    EXPECT_GT(WhiteR + WhiteG + WhiteB, 3 * 240);
    // A lower quality gives a smaller file; the quality is clamped, never refused.
    Bitmap.SaveToFile(Path("low.JPEG"), 1);
    Bitmap.SaveToFile(Path("clamped.jpeg"), -50);
    EXPECT_LT(fs::file_size(Path("low.JPEG")), fs::file_size(Path("a.jpg")));
    // -50 is raised to the lowest quality, 1, so both files must match byte for byte.
    EXPECT_EQ(FileBytes(Path("clamped.jpeg")), FileBytes(Path("low.JPEG")));
    // And .png stays PNG.
    Bitmap.SaveToFile(Path("a.png"));
    EXPECT_EQ(FileBytes(Path("a.png")).substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(SavedBitmap, SvgAndPdfFilesHoldThePixelsAsOneImage) {
    const TPicture Expected = vector_picture::PictureOf(Bitmap);
    for (const TImageFormat Format : {TImageFormat::Svg, TImageFormat::Pdf}) {
        const std::string File = Path(Format == TImageFormat::Svg ? "a.svg" : "a.pdf");
        Bitmap.SaveToFile(File);
        EXPECT_EQ(FileBytes(File).substr(0, 5), Format == TImageFormat::Svg ? "<?xml" : "%PDF-");
        // A missing tool fails the test but does not end it: the loop goes on to the other format,
        // and both files have already been written for the list checked at the end.
        if (const std::string Missing = vector_picture::MissingTool(Format); !Missing.empty()) {
            ADD_FAILURE() << "not checked: " << Missing;
            continue;
        }
        const TPicture Picture = vector_picture::Rasterise(File, Format, 40, 30);
        // Stops the test here, as reading pixels from a picture of another width would make no
        // sense.
        ASSERT_EQ(Picture.Width, 40);
        // Away from the edge between red and white, where a renderer may smooth.
        for (const auto& [X, Y] : {std::pair{2, 2}, {17, 27}, {22, 2}, {37, 27}})
            EXPECT_EQ(Picture.At(X, Y), Expected.At(X, Y)) << X << ", " << Y;
    }
    TBitmap Empty;
    // A bitmap that was given no size is refused before a file appears, as the list below
    // confirms.
    EXPECT_THROW(Empty.SaveToFile(Path("e.svg")), EInvalidGraphicOperation);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.pdf", "a.svg"}));
}

TEST_F(SavedBitmap, APictureWiderOrHigherThanItsFormatHoldsIsRefusedAndWritesNothing) {
    const struct {
        const char* Name;
        int Width, Height;
        const char* Reason;
    } Cases[] = {
        {"wide.png", 1000001, 1, "more than the 1000000 pixels a PNG picture spans"},
        {"high.jpg", 1, 65501, "more than the 65500 pixels a JPEG picture spans"},
    };
    for (const auto& C : Cases) {
        Bitmap.SetSize(C.Width, C.Height);
        try {
            Bitmap.SaveToFile(Path(C.Name));
            ADD_FAILURE() << C.Name << " was written";
        } catch (const EInvalidGraphicOperation& E) {
            EXPECT_EQ(E.Message(), "Cannot write a bitmap of " + std::to_string(C.Width) + " x " +
                                       std::to_string(C.Height) + " pixels to \"" + Path(C.Name) +
                                       "\": " + C.Reason);
        }
    }
    // Neither refusal may leave an empty or partial file.
    EXPECT_EQ(Files(), std::vector<std::string>{});
    // The largest each holds is written.
    Bitmap.SetSize(65500, 1);
    // Exactly at the limit of 65500, which must still be accepted.
    Bitmap.SaveToFile(Path("widest.jpg"));
    EXPECT_EQ(ReadJpeg(Path("widest.jpg")).Width, 65500);
}

TEST_F(SavedBitmap, AnUnknownExtensionWritesNothing) {
    // The extension is judged before anything is created, so the folder stays empty.
    EXPECT_THROW(Bitmap.SaveToFile(Path("a.bmp")), EWriteError);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(SavedBitmap, AFileIsReplacedWholeOrLeftAsItWas) {
    // The stream is a temporary, closed at the end of this statement, so the old content is on
    // disk before the save.
    std::ofstream(Path("a.png")) << "old";
    Bitmap.SaveToFile(Path("a.png"));
    EXPECT_EQ(FileBytes(Path("a.png")).substr(0, 4), "\x89PNG");
    // One name in the folder means that no helper file stayed beside the new picture.
    EXPECT_EQ(Files(), std::vector<std::string>{"a.png"});

    // A folder of the target's name cannot be replaced: the image written beside it goes.
    fs::create_directory(Path("d.png"));
    try {
        Bitmap.SaveToFile(Path("d.png"));
        ADD_FAILURE() << "a folder was replaced";
    } catch (const EWriteError& E) {
        // rfind with position 0 tests for a prefix. The rest of the message is left open, as it
        // gives the reason for the failure.
        EXPECT_EQ(E.Message().rfind("Cannot write the PNG file \"" + Path("d.png") + "\": ", 0), 0u)
            << E.what();
    }
    EXPECT_TRUE(fs::is_directory(Path("d.png")));
    // The failed save has cleaned up after itself, and the earlier a.png is still there.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.png", "d.png"}));
}

TEST(StringToColor, ReadsWhatColorToStringWrites) {
    for (const TNamedColor& Named : NamedColors) {
        // Starts from a value that the call has to overwrite, so a success that stores nothing is
        // caught for names of other colours.
        TColor Color = 0x123;
        EXPECT_TRUE(StringToColor(Named.Name, Color)) << Named.Name;
        EXPECT_EQ(Color, Named.Color) << Named.Name;
    }
    // Values beyond the table of names, from a plain colour to the largest positive one, must
    // survive the way to text and back unchanged.
    for (TColor Color : {TColor{0x00123456}, TColor{0x7FFFFFFF}, SystemColor(0x55), clNone}) {
        TColor Read = 0;
        EXPECT_TRUE(StringToColor(ColorToString(Color), Read)) << ColorToString(Color);
        EXPECT_EQ(Read, Color) << ColorToString(Color);
    }
    TColor Short = 0;
    // Fewer digits and small letters are read as well: $ff is 255.
    EXPECT_TRUE(StringToColor("$ff", Short));
    EXPECT_EQ(Short, 0xFF);
}

TEST(StringToColor, RefusesOtherTextsAndKeepsTheColor) {
    // Near misses: names are matched with their case and without trailing blanks, "$" needs at
    // least one digit and nine are too many, and neither a sign nor another prefix is taken.
    for (const char* Text :
         {"", "clyellow", "clYellow ", "$", "$123456789", "$-1", "$12G4", "#FFFFFF", "0xFF"}) {
        TColor Color = 0x123;
        EXPECT_FALSE(StringToColor(Text, Color)) << Text;
        // A refused text must leave the caller's value alone, so it can serve as a default.
        EXPECT_EQ(Color, 0x123) << Text;
    }
}

}  // namespace
