/// @file
/// The raster image files a bitmap is written as, chosen by the file name's extension.
#pragma once

#include <string>

namespace qtz {

/// A raster image file format.
enum class TImageFormat {
    Png,  ///< PNG, lossless RGB (`.png`).
    Jpeg  ///< JPEG, lossy RGB at a quality of 1..100 (`.jpg`, `.jpeg`).
};

/// The format FileName's extension names, in any letter case: `.png`, `.jpg` or `.jpeg`.
/// @throws qtz::EWriteError for any other extension or none; the message names the file and
/// the extensions known.
TImageFormat ImageFormatOf(const std::string& FileName);

/// The JPEG quality a bitmap is written with when none is given.
constexpr int DefaultJpegQuality = 90;

}  // namespace qtz
