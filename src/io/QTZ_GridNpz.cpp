// NumPy .npz archives: a zip of .npy members, stored or deflated, each read into memory by
// libzip and then as an .npy of its own.
#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GridInput.h"
#include "GridMessages.h"
#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

namespace {

// Reads one array out of a zip archive held in memory and hands its bytes to the .npy reader. The
// bounded entry point opens the archive over the caller's bytes, sorts its members into arrays and
// others, settles on one array by name or because it is the only one, and inflates just that
// member. The size limit applies to the inflated member, not to the archive. Failures to open,
// choose or inflate are thrown as errors that carry the archive's file name.
constexpr std::string_view NpyExtension = ".npy";

struct TArchiveCloser {
    // Discarding frees the archive without writing anything back, which suits one opened
    // read-only.
    void operator()(zip_t* Archive) const { zip_discard(Archive); }
};
struct TMemberCloser {
    void operator()(zip_file_t* File) const { zip_fclose(File); }
};

// The names of the arrays, as numpy's load gives them: the .npy members without ".npy".
std::string NameList(const std::vector<std::string>& Names) {
    std::string List;
    for (const std::string& Name : Names) {
        if (!List.empty()) List += ", ";
        List += Escaped(Name);
    }
    return List;
}

// The member whole, piece by piece, so that the memory follows what inflates and not what the
// archive claims, and a member that inflates past MaxInput bytes stops there.
std::string ReadMember(zip_t* Archive, zip_uint64_t Index, const std::string& Name,
                       const std::string& FileName, std::uint64_t MaxInput) {
    // Builds the error without throwing it. The libzip text is copied into the message while the
    // archive and member that own it are still open.
    auto Fail = [&](const char* Why) {
        return EGridFileError(FileName + ": cannot read the array " + Escaped(Name) + ": " + Why,
                              FileName);
    };
    const std::unique_ptr<zip_file_t, TMemberCloser> Member(zip_fopen_index(Archive, Index, 0));
    if (!Member) throw Fail(zip_error_strerror(zip_get_error(Archive)));
    zip_stat_t Stat;
    zip_stat_init(&Stat);
    std::string Bytes;
    constexpr zip_uint64_t Piece = 1 << 20;
    // The recorded size is only a hint: it saves regrowth, is capped at 64 MiB, and reading goes
    // on without it.
    if (zip_stat_index(Archive, Index, 0, &Stat) == 0 && (Stat.valid & ZIP_STAT_SIZE))
        Bytes.reserve(static_cast<size_t>(std::min<zip_uint64_t>(Stat.size, 64 * Piece)));
    size_t Used = 0;
    for (;;) {
        // Each pass adds room for 1 MiB after the bytes kept so far. Reads of 1048576 and then
        // 524288 bytes leave Used at 1572864, and the final resize cuts the unused tail.
        Bytes.resize(Used + Piece);
        const zip_int64_t Got = zip_fread(Member.get(), Bytes.data() + Used, Piece);
        if (Got < 0) throw Fail(zip_file_strerror(Member.get()));
        if (Got == 0) break;
        Used += static_cast<size_t>(Got);
        // Checked after each piece, so the buffer can pass the limit by at most one piece; a
        // member of exactly MaxInput bytes is accepted.
        if (Used > MaxInput)
            throw InputTooLarge(FileName + ", array " + Escaped(Name), FileName, MaxInput,
                                std::nullopt);
    }
    Bytes.resize(Used);
    return Bytes;
}

}  // namespace

TGridData ReadGridNpz(std::string_view Bytes, const std::string& FileName,
                      const std::string& ArrayName) {
    return ReadGridNpzBounded(Bytes, FileName, ArrayName, DefaultGridMaxInput());
}

TGridData ReadGridNpzBounded(std::string_view Bytes, const std::string& FileName,
                             const std::string& ArrayName, std::uint64_t MaxInput) {
    zip_error_t Error;
    zip_error_init(&Error);
    // The 0 leaves the buffer with the caller: libzip reads it in place, so Bytes must stay alive
    // until the archive is closed.
    zip_source_t* Source = zip_source_buffer_create(Bytes.data(), Bytes.size(), 0, &Error);
    if (!Source) {
        const std::string Why = zip_error_strerror(&Error);
        zip_error_fini(&Error);
        throw EGridFileError(FileName + ": cannot read the archive: " + Why, FileName);
    }
    const std::unique_ptr<zip_t, TArchiveCloser> Archive(
        zip_open_from_source(Source, ZIP_RDONLY, &Error));
    if (!Archive) {
        // An open that fails leaves the source with us, while one that succeeds hands it to the
        // archive, so it is freed only here.
        zip_source_free(Source);
        // Copied before the error is finalised, as the text may belong to it.
        const std::string Why = zip_error_strerror(&Error);
        zip_error_fini(&Error);
        throw EGridFileError(
            FileName + ": expected a zip archive of .npy arrays as numpy's savez writes, found " +
                "bytes that libzip does not read: " + Why,
            FileName);
    }
    zip_error_fini(&Error);

    // Names and Indices grow together: Names[K] is the array stored at archive index Indices[K],
    // which differs from K once other members are skipped.
    std::vector<std::string> Names, Others;
    std::vector<zip_uint64_t> Indices;
    const zip_int64_t Count = zip_get_num_entries(Archive.get(), 0);
    for (zip_int64_t I = 0; I < Count; ++I) {
        const char* Raw = zip_get_name(Archive.get(), static_cast<zip_uint64_t>(I), ZIP_FL_ENC_RAW);
        if (!Raw) continue;
        const std::string Name = Raw;
        // The strict comparison sends a member called just ".npy" to Others, as its array name
        // would be empty; "a.npy" gives "a".
        if (Name.size() > NpyExtension.size() &&
            Name.compare(Name.size() - NpyExtension.size(), NpyExtension.size(), NpyExtension) ==
                0) {
            Names.push_back(Name.substr(0, Name.size() - NpyExtension.size()));
            Indices.push_back(static_cast<zip_uint64_t>(I));
        } else {
            Others.push_back(Name);
        }
    }
    if (Names.empty())
        throw EGridFileError(
            FileName + ": expected an array (a .npy member), found " +
                (Others.empty() ? "an empty archive" : "only the members " + NameList(Others)),
            FileName);
    // Stays 0 when no name is asked for and there is one array; the check above ensures that this
    // entry exists.
    size_t Chosen = 0;
    if (!ArrayName.empty()) {
        // The member's own name is taken too.
        std::string Wanted = ArrayName;
        if (Wanted.size() > NpyExtension.size() && Wanted.ends_with(NpyExtension))
            Wanted.resize(Wanted.size() - NpyExtension.size());
        // When names repeat, the first in archive order is taken.
        const auto Found = std::find(Names.begin(), Names.end(), Wanted);
        if (Found == Names.end())
            throw EGridFileError(FileName + ": expected the array " + Escaped(ArrayName) +
                                     ", found the arrays " + NameList(Names) +
                                     "; --array NAME reads one of them",
                                 FileName);
        Chosen = static_cast<size_t>(Found - Names.begin());
    } else if (Names.size() > 1) {
        throw EGridFileError(FileName + ": expected one array, found " +
                                 std::to_string(Names.size()) + ": " + NameList(Names) +
                                 "; --array NAME reads one of them",
                             FileName);
    }
    // Kept in a local so that the bytes outlive the parsing below.
    const std::string Member =
        ReadMember(Archive.get(), Indices[Chosen], Names[Chosen], FileName, MaxInput);
    try {
        return ReadGridNpy(Member, FileName + ", array " + Escaped(Names[Chosen]));
    } catch (const EGridFileError& E) {
        // The error names the archive, as every error of the file does.
        throw EGridFileError(E.Message(), FileName);
    }
}

}  // namespace qtz
