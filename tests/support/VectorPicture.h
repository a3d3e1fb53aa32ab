// SVG and PDF pictures turned into pixels by the system's renderers (rsvg-convert, pdftoppm),
// and the comparison of their layout with a raster picture.
#pragma once

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "qtz/platform/Graphics.h"
#include "tests/support/JpegPicture.h"

namespace vector_picture {

// The renderers and checker the build found, empty when one is missing.
inline const std::string Xmllint = QTZ_XMLLINT;
inline const std::string RsvgConvert = QTZ_RSVG_CONVERT;
inline const std::string Pdftoppm = QTZ_PDFTOPPM;

// Why the pictures of Format cannot be checked here, or nothing when they can.
inline std::string MissingTool(qtz::TImageFormat Format) {
    if (Format == qtz::TImageFormat::Svg && RsvgConvert.empty())
        return "rsvg-convert was not found: install librsvg2-bin (scripts/deps.sh does)";
    if (Format == qtz::TImageFormat::Svg && Xmllint.empty())
        return "xmllint was not found: install libxml2-utils (scripts/deps.sh does)";
    if (Format == qtz::TImageFormat::Pdf && Pdftoppm.empty())
        return "pdftoppm was not found: install poppler-utils (scripts/deps.sh does)";
    return {};
}

inline std::string Quoted(const std::string& Text) {
    return "'" + Text + "'";
}

// Whether xmllint finds File well-formed.
inline bool WellFormedXml(const std::string& File) {
    return std::system((Quoted(Xmllint) + " --noout " + Quoted(File)).c_str()) == 0;
}

inline TPicture ReadPng(const std::string& Path) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    TPicture Picture;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) return Picture;
    Image.format = PNG_FORMAT_RGB;
    Picture.RGB.resize(PNG_IMAGE_SIZE(Image));
    if (png_image_finish_read(&Image, nullptr, Picture.RGB.data(), 0, nullptr)) {
        Picture.Width = static_cast<int>(Image.width);
        Picture.Height = static_cast<int>(Image.height);
    }
    return Picture;
}

// The SVG or PDF File rendered at Width x Height pixels on white; empty when that fails.
inline TPicture Rasterise(const std::string& File, qtz::TImageFormat Format, int Width,
                          int Height) {
    const std::string Base = File + ".rendered";
    const std::string Size = std::to_string(Width) + " ", High = std::to_string(Height) + " ";
    const std::string Command = Format == qtz::TImageFormat::Svg
                                    ? Quoted(RsvgConvert) + " -b white -w " + Size + "-h " + High +
                                          Quoted(File) + " -o " + Quoted(Base + ".png")
                                    : Quoted(Pdftoppm) + " -png -singlefile -r 96 -scale-to-x " +
                                          Size + "-scale-to-y " + High + Quoted(File) + " " +
                                          Quoted(Base);
    if (std::system(Command.c_str()) != 0) return {};
    TPicture Picture = ReadPng(Base + ".png");
    std::filesystem::remove(Base + ".png");
    return Picture;
}

// A bitmap's pixels as a picture.
inline TPicture PictureOf(const qtz::TBitmap& Bitmap) {
    TPicture Picture;
    Picture.Width = Bitmap.Width();
    Picture.Height = Bitmap.Height();
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X) {
            const uint32_t P = Bitmap.ScanLine(Y)[X];
            Picture.RGB.insert(Picture.RGB.end(),
                               {static_cast<uint8_t>(P >> 16), static_cast<uint8_t>(P >> 8),
                                static_cast<uint8_t>(P)});
        }
    return Picture;
}

// How a rendered vector picture agrees with the raster one of the same layout.
struct TLayoutMatch {
    int BoxDistance = 0;    // the most any side of the two non-background boxes differs by
    double FlatShare = 0;   // the share of raster pixels away from text and edges
    double MatchShare = 0;  // the share of those where the two pictures are close in colour
};

// Compares Vector with Raster, both on Background: the boxes of the pixels that are not the
// background, and the colours at the raster's flat pixels, those whose neighbours within 2
// pixels all have their colour, so text and edges, which renderers smooth, are left out.
inline TLayoutMatch CompareLayout(const TPicture& Raster, const TPicture& Vector,
                                  std::array<int, 3> Background, int Tolerance = 24) {
    TLayoutMatch Match;
    if (Raster.Width != Vector.Width || Raster.Height != Vector.Height || Raster.Width == 0) {
        Match.BoxDistance = 1 << 30;
        return Match;
    }
    const int W = Raster.Width, H = Raster.Height;
    const auto Box = [&](const TPicture& P) {
        std::array<int, 4> B{W, H, -1, -1};
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const auto C = P.At(X, Y);
                bool Near = true;
                for (int K = 0; K < 3; ++K) Near = Near && std::abs(C[K] - Background[K]) <= 8;
                if (Near) continue;
                B = {std::min(B[0], X), std::min(B[1], Y), std::max(B[2], X), std::max(B[3], Y)};
            }
        return B;
    };
    const auto A = Box(Raster), B = Box(Vector);
    for (int K = 0; K < 4; ++K)
        Match.BoxDistance = std::max(Match.BoxDistance, std::abs(A[K] - B[K]));

    size_t Flat = 0, Close = 0;
    for (int Y = 2; Y < H - 2; ++Y)
        for (int X = 2; X < W - 2; ++X) {
            const auto C = Raster.At(X, Y);
            bool Alone = true;
            for (int DY = -2; DY <= 2 && Alone; ++DY)
                for (int DX = -2; DX <= 2 && Alone; ++DX) Alone = Raster.At(X + DX, Y + DY) == C;
            if (!Alone) continue;
            ++Flat;
            const auto V = Vector.At(X, Y);
            bool Same = true;
            for (int K = 0; K < 3; ++K) Same = Same && std::abs(C[K] - V[K]) <= Tolerance;
            Close += Same;
        }
    Match.FlatShare = static_cast<double>(Flat) / (static_cast<double>(W) * H);
    Match.MatchShare = Flat ? static_cast<double>(Close) / Flat : 0;
    return Match;
}

}  // namespace vector_picture
