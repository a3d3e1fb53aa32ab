// The process's glyph cache: measuring renders nothing, the images keep within their budget,
// the least recently used go first, and characters a face lacks share one image. Each test
// runs in a child process, whose cache holds nothing this test program drew elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Graphics.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

namespace {

// The UTF-8 text of Count code points from First on.
std::string CodePointRun(char32_t First, int Count) {
    std::string Text;
    for (int I = 0; I < Count; ++I) {
        const char32_t C = First + static_cast<char32_t>(I);
        if (C < 0x800) {
            Text += static_cast<char>(0xC0 | (C >> 6));
        } else {
            Text += static_cast<char>(0xE0 | (C >> 12));
            Text += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        }
        Text += static_cast<char>(0x80 | (C & 0x3F));
    }
    return Text;
}

// A canvas with a large font, so that every glyph image weighs kilobytes.
struct LargeText {
    TBitmap Bitmap;
    LargeText() {
        Bitmap.SetSize(400, 300);
        Bitmap.Canvas()->Font()->SetName("DejaVu Sans");
        Bitmap.Canvas()->Font()->SetHeight(-120);
    }
    TCanvas* C() { return Bitmap.Canvas(); }
    // A checksum of the pixels after Text is drawn on white.
    uint64_t Drawn(const std::string& Text) {
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(Rect(0, 0, 400, 300));
        C()->TextOut(5, 5, Text);
        uint64_t Sum = 0;
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 400; ++X)
                Sum = Sum * 1000003 + static_cast<uint32_t>(Bitmap.ScanLine(Y)[X]);
        return Sum;
    }
};

size_t GlyphBytes() {
    return TFontEngine::Instance().GlyphBytes();
}

}  // namespace

TEST(GlyphCacheTest, MeasuringRendersNoImage) {
    const std::string Answer = RunInChildProcess([] {
        LargeText T;
        const size_t Before = GlyphBytes();
        const int Width = T.C()->TextWidth(CodePointRun(0x100, 300));
        return std::to_string(Width > 0) + " " + std::to_string(GlyphBytes() - Before);
    });
    EXPECT_EQ(Answer, "1 0");
}

TEST(GlyphCacheTest, ImagesStayWithinTheBudgetAndDrawAsWithoutOne) {
    const std::string Answer = RunInChildProcess([] {
        LargeText T;
        const std::string Texts[] = {"Abc", CodePointRun(0x100, 40), CodePointRun(0x400, 40),
                                     "Abc"};
        std::string Unbounded;
        for (const std::string& Text : Texts) Unbounded += std::to_string(T.Drawn(Text)) + " ";
        SetGlyphCacheBudget(64 << 10);
        std::string Bounded;
        size_t Largest = 0;
        for (const std::string& Text : Texts) {
            Bounded += std::to_string(T.Drawn(Text)) + " ";
            Largest = std::max(Largest, GlyphBytes());
        }
        return std::to_string(Largest <= (64 << 10)) + " " + std::to_string(GlyphCacheBudget()) +
               " " + std::to_string(Bounded == Unbounded);
    });
    EXPECT_EQ(Answer, "1 65536 1");
}

TEST(GlyphCacheTest, TheLeastRecentlyUsedImagesGoFirst) {
    const std::string Answer = RunInChildProcess([] {
        LargeText T;
        SetGlyphCacheBudget(64 << 10);
        TFontEngine& Engine = TFontEngine::Instance();
        TFontEngine::TSizedFace& Face = Engine.SizedFace(T.C()->Font()->Request());
        const auto Image = [&](char32_t C) {
            const TFontEngine::TReading Reading;
            return &Engine.Glyph(Face, C);
        };
        // 'A' is drawn between every two new characters, so it is never the oldest.
        const TGlyphImage* A = Image(U'A');
        bool AStayed = true;
        for (char32_t C = 0x100; C < 0x180; ++C) {
            Image(C);
            AStayed = AStayed && Image(U'A') == A;
        }
        return std::to_string(AStayed) + " " + std::to_string(GlyphBytes() <= (64 << 10));
    });
    EXPECT_EQ(Answer, "1 1");
}

TEST(GlyphCacheTest, CharactersTheFaceLacksShareOnePlaceholder) {
    const std::string Answer = RunInChildProcess([] {
        LargeText T;
        TFontEngine& Engine = TFontEngine::Instance();
        TFontEngine::TSizedFace& Face = Engine.SizedFace(T.C()->Font()->Request());
        const TFontEngine::TReading Reading;
        // Unassigned code points: no font has glyphs for them.
        const TGlyphImage* First = &Engine.Glyph(Face, U'\U00040000');
        const size_t Bytes = GlyphBytes();
        bool Shared = First->Width > 0;
        for (char32_t C = 0x40001; C < 0x40100; ++C)
            Shared = Shared && &Engine.Glyph(Face, C) == First;
        return std::to_string(Shared) + " " + std::to_string(GlyphBytes() == Bytes);
    });
    EXPECT_EQ(Answer, "1 1");
}
