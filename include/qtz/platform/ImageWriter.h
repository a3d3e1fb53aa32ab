/// @file
/// Writes bitmaps to image files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "qtz/platform/ImageFile.h"

namespace qtz {

/// Scale as messages write it: the shortest form, such as "0.25" or "8".
std::string ScaleText(double Scale);

/// Writes a file of the format What names (as "PNG") through Write, which gets the open file and
/// gives false with the reason in Reason when it fails. The bytes go to a new file beside
/// FileName that then replaces it, so FileName is either left as it was or holds the whole file.
///
/// - A symbolic link stays: the file it leads to, through any chain of links, is the one
///   replaced (or made, for a link that leads nowhere yet), and the new file is made beside it.
/// - A file replaced keeps its mode, and its owner and group where the process may set them; a
///   new file gets mode 0666 less the process's umask. Other hard links to the old file keep
///   the old contents: the new file is a file of its own.
/// - The new file's name until it replaces FileName is FileName's with a suffix, shortened to
///   fit the folder's longest name.
/// - That file goes when the write fails, when Write fails or throws, and when SIGINT or SIGTERM
///   ends the process meanwhile. For the signals the writer installs a handler of its own while
///   writes are in flight, and only where the signal has its default action: the handler
///   removes the files in flight and ends the process by the signal as the default would have;
///   when the last write is done the default is set back, unless someone has installed another
///   handler meanwhile. A signal the application ignores or handles stays the application's:
///   its handler calls RemovePartialFiles before it ends the process.
///
/// Raises EWriteError naming What, the file and the reason when the file cannot be written;
/// an exception from Write passes through. Either way no new file is left behind.
void WriteFileReplacing(const std::string& FileName, const char* What,
                        const std::function<bool(FILE* File, std::string& Reason)>& Write);

/// Removes the files that WriteFileReplacing is writing in this process and that have not yet
/// replaced their targets: for an application's own handler of a signal that ends the
/// process, to call before it ends it. Async-signal-safe; the writes themselves then fail.
void RemovePartialFiles() noexcept;

/// Writes Width x Height pixels (0xFFRRGGBB, rows top to bottom) as an RGB image of the format
/// FileName's extension names (PNG or JPEG); JpegQuality (clamped to 1..100) applies to JPEG. The
/// image goes to a new file beside FileName that then replaces it, so FileName is either left as it
/// was or holds the whole image. Raises EInvalidGraphicOperation when the image is empty or wider
/// or higher than MaxImageExtent of its format, before anything is written, and
/// EWriteError for an unknown extension or when the file cannot be written.
void WriteImageFile(const std::string& FileName, int Width, int Height, const uint32_t* Pixels,
                    int JpegQuality);

}  // namespace qtz
