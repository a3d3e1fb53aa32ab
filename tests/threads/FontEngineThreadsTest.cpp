// The process's font engine asked by many threads at once for the same fonts and glyphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <latch>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Graphics.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

namespace {

constexpr int ThreadCount = 8;

// Sizes no other test of this program uses, so every look-up starts as a miss.
std::deque<TFont> FreshFonts() {
    std::deque<TFont> Fonts;
    for (const char* Name : {"DejaVu Sans", "Liberation Serif", "MS Sans Serif", "No Such Family"})
        for (int Height : {-41, -42, 43}) {
            Fonts.emplace_back();
            Fonts.back().SetName(Name);
            Fonts.back().SetHeight(Height);
            Fonts.back().SetStyle(Height == -42 ? TFontStyles{fsBold} : TFontStyles{});
        }
    return Fonts;
}

// ASCII, Latin-1, the rest of the basic plane and beyond it.
const std::vector<char32_t> CodePoints = {U'0',      U'7',      U'A',      U'g',
                                          U' ',      U'\u00B0', U'\u00B5', U'\u00DC',
                                          U'\u20AC', U'\u2212', U'\u4E2D', U'\U0001F600'};

struct TSeen {
    std::vector<const TFontEngine::TSizedFace*> Faces;    // per font
    std::vector<std::vector<const TGlyphImage*>> Glyphs;  // per font, per code point
};

// Every thread walks the fonts and code points in its own order.
TSeen Visit(const std::deque<TFont>& Fonts, int Thread) {
    TFontEngine& Engine = TFontEngine::Instance();
    const TFontEngine::TReading Reading;
    TSeen Seen{std::vector<const TFontEngine::TSizedFace*>(Fonts.size()),
               std::vector<std::vector<const TGlyphImage*>>(
                   Fonts.size(), std::vector<const TGlyphImage*>(CodePoints.size()))};
    for (size_t N = 0; N < Fonts.size(); ++N) {
        const size_t F = (N * 5 + Thread) % Fonts.size();
        TFontEngine::TSizedFace& Face = Engine.SizedFace(Fonts[F].Request());
        Seen.Faces[F] = &Face;
        for (size_t M = 0; M < CodePoints.size(); ++M) {
            const size_t C = (M * 7 + Thread) % CodePoints.size();
            Seen.Glyphs[F][C] = &Engine.Glyph(Face, CodePoints[C]);
        }
    }
    return Seen;
}

TEST(FontEngineThreads, AllThreadsShareOneFacePerFontAndOneImagePerGlyph) {
    const std::deque<TFont> Fonts = FreshFonts();
    std::vector<TSeen> Seen(ThreadCount);
    {
        std::latch Start(ThreadCount);
        std::vector<std::jthread> Threads;
        for (int T = 0; T < ThreadCount; ++T)
            Threads.emplace_back([&, T] {
                Start.arrive_and_wait();
                Seen[T] = Visit(Fonts, T);
            });
    }

    // Asked again afterwards, the engine hands out the same objects: nothing was made twice
    // and nothing that a thread still holds has moved.
    const TSeen Now = Visit(Fonts, 0);
    for (int T = 0; T < ThreadCount; ++T) {
        SCOPED_TRACE("thread " + std::to_string(T));
        EXPECT_EQ(Seen[T].Faces, Now.Faces);
        EXPECT_EQ(Seen[T].Glyphs, Now.Glyphs);
    }
}

void PutGlyph(std::string& Bytes, const TGlyphImage& Glyph) {
    for (int32_t Value : {Glyph.Left, Glyph.Top, Glyph.Width, Glyph.Rows, Glyph.Advance})
        Put(Bytes, Value);
    Put(Bytes, Glyph.Coverage);
}

TGlyphImage TakeGlyph(std::string_view& Bytes) {
    TGlyphImage Glyph;
    for (int32_t* Value : {&Glyph.Left, &Glyph.Top, &Glyph.Width, &Glyph.Rows, &Glyph.Advance})
        *Value = Take<int32_t>(Bytes);
    Glyph.Coverage = TakeVector<uint8_t>(Bytes);
    return Glyph;
}

bool operator==(const TGlyphImage& A, const TGlyphImage& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Rows == B.Rows &&
           A.Advance == B.Advance && A.Coverage == B.Coverage;
}

// Every thread renders one size of the same font file; the size one thread selects on the
// shared face must not leak into another's glyphs. The reference comes from a child process
// that renders the sizes one after the other.
TEST(FontEngineThreads, GlyphsOfOneFileAtManySizesMatchTheirSerialRendering) {
    std::vector<TFont> Fonts(ThreadCount);
    for (int T = 0; T < ThreadCount; ++T) {
        Fonts[T].SetName("DejaVu Sans");
        Fonts[T].SetHeight(-(50 + 3 * T));
    }
    const std::u32string Text = U"0123456789.-+eE%ABCWxyz\u00B0\u20AC";
    const auto Render = [&](const TFont& Font) {
        TFontEngine& Engine = TFontEngine::Instance();
        TFontEngine::TSizedFace& Face = Engine.SizedFace(Font.Request());
        const TFontEngine::TReading Reading;
        std::vector<TGlyphImage> Glyphs;
        for (char32_t C : Text) Glyphs.push_back(Engine.Glyph(Face, C));
        return Glyphs;
    };

    const std::string Bytes = RunInChildProcess([&] {
        std::string Out;
        for (const TFont& Font : Fonts)
            for (const TGlyphImage& Glyph : Render(Font)) PutGlyph(Out, Glyph);
        return Out;
    });
    std::string_view In = Bytes;
    std::vector<std::vector<TGlyphImage>> Alone(ThreadCount);
    for (auto& Glyphs : Alone)
        for (size_t C = 0; C < Text.size(); ++C) Glyphs.push_back(TakeGlyph(In));

    std::vector<std::vector<TGlyphImage>> Threaded(ThreadCount);
    {
        std::latch Start(ThreadCount);
        std::vector<std::jthread> Threads;
        for (int T = 0; T < ThreadCount; ++T)
            Threads.emplace_back([&, T] {
                Start.arrive_and_wait();
                Threaded[T] = Render(Fonts[T]);
            });
    }
    for (int T = 0; T < ThreadCount; ++T) {
        SCOPED_TRACE("height " + std::to_string(Fonts[T].Height()));
        ASSERT_EQ(Threaded[T].size(), Text.size());
        for (size_t C = 0; C < Text.size(); ++C)
            EXPECT_TRUE(Threaded[T][C] == Alone[T][C]) << "glyph " << C;
    }
    // Different sizes give different glyphs, so a size mixed up would show.
    EXPECT_NE(Alone.front().front().Rows, Alone.back().front().Rows);
}

// Threads draw texts of many glyphs each while a small budget keeps evicting the images
// others are drawing with: every picture matches the one drawn by one thread alone.
TEST(FontEngineThreads, ImagesEvictedWhileOtherThreadsDrawThemLeaveTheirPicturesWhole) {
    const auto Picture = [](int Thread) {
        TBitmap Bitmap;
        Bitmap.SetSize(600, 90);
        TCanvas* C = Bitmap.Canvas();
        C->Font()->SetName("DejaVu Sans");
        C->Font()->SetHeight(-(60 + Thread % 3));
        std::string Text;
        for (int I = 0; I < 40; ++I) Text += static_cast<char>('A' + (Thread + I) % 58);
        for (char32_t Code : {U'\u00C4', U'\u00D6', U'\u00DC', U'\u00E9'}) {
            Text += static_cast<char>(0xC0 | (Code >> 6));
            Text += static_cast<char>(0x80 | (Code & 0x3F));
        }
        std::vector<uint32_t> Pixels;
        for (int Pass = 0; Pass < 3; ++Pass) {
            C->Brush()->SetColor(clWhite);
            C->FillRect(Rect(0, 0, 600, 90));
            C->TextOut(-Pass * 200, 5, Text);
            for (int Y = 0; Y < 90; ++Y)
                Pixels.insert(Pixels.end(), Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + 600);
        }
        return Pixels;
    };
    const size_t Budget = GlyphCacheBudget();
    SetGlyphCacheBudget(32 << 10);
    std::vector<std::vector<uint32_t>> Alone(ThreadCount), Threaded(ThreadCount);
    for (int T = 0; T < ThreadCount; ++T) Alone[T] = Picture(T);
    {
        std::latch Start(ThreadCount);
        std::vector<std::jthread> Threads;
        for (int T = 0; T < ThreadCount; ++T)
            Threads.emplace_back([&, T] {
                Start.arrive_and_wait();
                Threaded[T] = Picture(T);
            });
    }
    const size_t Bytes = TFontEngine::Instance().GlyphBytes();
    SetGlyphCacheBudget(Budget);
    for (int T = 0; T < ThreadCount; ++T) EXPECT_TRUE(Threaded[T] == Alone[T]) << "thread " << T;
    EXPECT_LE(Bytes, size_t{32} << 10);
}

}  // namespace
