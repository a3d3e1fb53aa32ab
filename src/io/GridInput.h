// What the file reader asks of the others beyond their doors: the bound on how many bytes a
// read takes, which the archive reader holds the arrays it inflates to, and a text read that
// gives back the input it has read past.
#pragma once

#include <cstdint>
#include <functional>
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

// ReadGridText, calling Release now and then with a place in Text before which the read needs
// no more of it; the caller may then give those bytes back to the system.
TGridData ReadGridTextReleasing(std::string_view Text, const std::string& FileName,
                                const TGridTextOptions& Options,
                                const std::function<void(const char* Before)>& Release);

}  // namespace qtz
