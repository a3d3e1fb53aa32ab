// The bound on how many bytes a read takes, shared by the file reader and the archive reader,
// which holds the arrays it inflates to the same bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

// The refusal of an input larger than MaxInput; Found is its size when known. Shown names the
// input in the message, FileName the file in the error.
inline EGridFileError InputTooLarge(const std::string& Shown, const std::string& FileName,
                                    std::uint64_t MaxInput, std::optional<std::uint64_t> Found) {
    return EGridFileError(Shown + ": expected at most " + ByteSizeText(MaxInput) +
                              " of input, found " + (Found ? ByteSizeText(*Found) : "more") +
                              "; --max-input SIZE reads more",
                          FileName);
}

// ReadGridNpz with the array it inflates held to MaxInput bytes.
TGridData ReadGridNpzBounded(std::string_view Bytes, const std::string& FileName,
                             const std::string& ArrayName, std::uint64_t MaxInput);

}  // namespace qtz
