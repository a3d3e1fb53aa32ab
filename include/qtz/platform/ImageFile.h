/// @file
/// The picture files the pack writes, chosen by the file name's extension.
#pragma once

#include <string>

namespace qtz {

/// A picture file format.
enum class TImageFormat {
    Png,   ///< PNG, lossless RGB (`.png`).
    Jpeg,  ///< JPEG, lossy RGB at a quality of 1..100 (`.jpg`, `.jpeg`).
    Svg,   ///< SVG 1.1, shapes and text as vector paths, sized in pixels (`.svg`).
    Pdf    ///< PDF, one page of vector shapes with the fonts embedded, 96 pixels an inch (`.pdf`).
};

/// Whether Format holds shapes (SVG, PDF) rather than pixels.
constexpr bool IsVectorFormat(TImageFormat Format) {
    return Format == TImageFormat::Svg || Format == TImageFormat::Pdf;
}

/// The name of Format as messages give it: "PNG", "JPEG", "SVG" or "PDF".
const char* ImageFormatName(TImageFormat Format);

/// The format FileName's extension names, in any letter case: `.png`, `.jpg`, `.jpeg`, `.svg`
/// or `.pdf`.
/// @throws qtz::EWriteError for any other extension or none; the message names the file and
/// the extensions known.
TImageFormat ImageFormatOf(const std::string& FileName);

/// The largest width and height in device pixels a picture file of Format holds: 65500 for
/// JPEG and 1000000 for PNG, as their encoders write them, and 2^22 for SVG and PDF, as
/// TVectorDevice::MaxExtent.
constexpr int MaxImageExtent(TImageFormat Format) {
    switch (Format) {
        case TImageFormat::Png:
            return 1000000;
        case TImageFormat::Jpeg:
            return 65500;
        case TImageFormat::Svg:
        case TImageFormat::Pdf:
            break;
    }
    return 1 << 22;
}

/// The JPEG quality a bitmap is written with when none is given.
constexpr int DefaultJpegQuality = 90;

}  // namespace qtz
