/// @file
/// The errors of pictures: pixels that cannot be had, an operation a picture cannot do in its
/// present state, a file that cannot be written. The drawing layer, the image writers and the
/// vector device all raise them, so they sit beneath all three.
#pragma once

#include "qtz/platform/Classes.h"

namespace qtz {

/// Raised when a bitmap cannot get its pixels: the size is too large or memory ran out. The
/// message names the size asked for and the reason.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

/// Raised by an operation a graphic in its present state cannot do, such as saving an empty
/// bitmap; the message names the graphic's size and the operation.
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

/// Raised when a file cannot be written; the message names the file and the reason.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace qtz
