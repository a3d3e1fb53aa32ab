#include "qtz/io/QTZ_GridFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>

#include "GridInput.h"
#include "qtz/matrix/QTZ_matrix.h"

namespace qtz {

namespace {

bool HasExtension(const std::string& FileName, std::string_view Wanted) {
    if (FileName.size() < Wanted.size()) return false;
    std::string Extension = FileName.substr(FileName.size() - Wanted.size());
    for (char& C : Extension) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Extension == Wanted;
}

bool HasArrayExtension(const std::string& FileName) {
    return HasExtension(FileName, ".npy") || HasExtension(FileName, ".npz");
}

// A local file header, or the end record of an empty archive.
bool IsZip(std::string_view Bytes) {
    return Bytes.substr(0, 4) == "PK\x03\x04" || Bytes.substr(0, 4) == "PK\x05\x06";
}

// Release, when given, takes back the bytes a text's parse has gone past.
TGridData ReadBytes(std::string_view Bytes, const std::string& FileName,
                    const TGridTextOptions& Options, std::uint64_t MaxInput,
                    const std::function<void(const char*)>& Release = {}) {
    if (Bytes.substr(0, 6) == "\x93NUMPY") return ReadGridNpy(Bytes, FileName);
    if (IsZip(Bytes) || HasExtension(FileName, ".npz"))
        return ReadGridNpzBounded(Bytes, FileName, Options.ArrayName, MaxInput);
    if (HasExtension(FileName, ".npy")) return ReadGridNpy(Bytes, FileName);
    if (Release) return ReadGridTextReleasing(Bytes, FileName, Options, Release);
    return ReadGridText(Bytes, FileName, Options);
}

EGridFileError SystemError(const std::string& FileName, const char* What) {
    return EGridFileError(
        "Cannot " + std::string(What) + " \"" + FileName + "\": " + std::strerror(errno), FileName);
}

// A read asked to stop looks again after each piece of this size.
constexpr size_t ReadPiece = 4 * 1024 * 1024;

// The share of a file read's progress that reading the bytes takes: the whole of an array,
// whose decoding is quick, a quarter of a text, whose parse takes longer than a local disk.
double ByteShare(const std::string& FileName) {
    return HasArrayExtension(FileName) ? 1.0 : 0.25;
}

// The bytes of a file. A large one is held in pages of its own, which a parse gives back to the
// system as it goes past them: a large text then never takes its size in memory beside the grid
// read from it. A smaller one is held on the heap, whose memory the next read takes again
// without the cost of fresh pages.
class TInputBytes {
public:
    TInputBytes() = default;
    TInputBytes(const TInputBytes&) = delete;
    TInputBytes& operator=(const TInputBytes&) = delete;
    ~TInputBytes() {
        if (FPages) munmap(FPages, FCapacity);
    }

    char* Data() { return FPages ? FPages : FHeap.data(); }
    size_t Capacity() const { return FCapacity; }

    // Room for Capacity bytes, keeping those held.
    void Reserve(size_t Capacity) {
        if (Capacity <= FCapacity) return;
        if (Capacity < PagesFrom) {
            FHeap.resize(Capacity);
        } else {
            void* Pages = FPages ? mremap(FPages, FCapacity, Capacity, MREMAP_MAYMOVE)
                                 : mmap(nullptr, Capacity, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (Pages == MAP_FAILED) throw std::bad_alloc();
            if (!FPages) std::memcpy(Pages, FHeap.data(), FCapacity);
            FPages = static_cast<char*>(Pages);
            std::string().swap(FHeap);
        }
        FCapacity = Capacity;
    }

    // Gives back the whole pages before Before, which read as zeros after; bytes on the heap
    // stay.
    void Release(const char* Before) {
        if (!FPages) return;
        static const size_t PageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t End = static_cast<size_t>(Before - FPages) / PageSize * PageSize;
        if (End <= FReleased) return;
        madvise(FPages + FReleased, End - FReleased, MADV_DONTNEED);
        FReleased = End;
    }

private:
    // The size from which bytes are held in pages of their own.
    static constexpr size_t PagesFrom = 16 << 20;

    std::string FHeap;
    char* FPages = nullptr;
    size_t FCapacity = 0;
    size_t FReleased = 0;
};

// Reads the whole of the open file Fd into Bytes, allocated at once when its size is known, and
// gives the number of bytes read; its progress goes up to Share of Options' while a file of
// known size is read. A file larger than MaxInput is refused unread; a device or a pipe is read
// one byte past the bound, then refused.
size_t ReadAll(int Fd, const std::string& FileName, const TGridTextOptions& Options, double Share,
               std::uint64_t MaxInput, TInputBytes& Bytes) {
    const std::stop_token& Stop = Options.Stop;
    struct stat Info {};
    if (fstat(Fd, &Info) != 0) throw SystemError(FileName, "read");
    if (S_ISDIR(Info.st_mode))
        throw EGridFileError("Cannot read \"" + FileName + "\": it is a directory", FileName);
    const bool Sized = S_ISREG(Info.st_mode) && Info.st_size > 0;
    if (Sized && static_cast<std::uint64_t>(Info.st_size) > MaxInput)
        throw InputTooLarge(FileName, FileName, MaxInput, static_cast<std::uint64_t>(Info.st_size));
    // One byte more than the size, so the read that finds the end needs no growth.
    const size_t Size = Sized ? static_cast<size_t>(Info.st_size) : 0;
    if (Sized) Bytes.Reserve(Size + 1);
    // The store never grows past one byte more than the bound, which tells a larger input.
    const size_t Room = static_cast<size_t>(
        std::min<std::uint64_t>(MaxInput, std::numeric_limits<size_t>::max() - 1) + 1);
    size_t Used = 0;
    for (;;) {
        if (Used == Bytes.Capacity())
            Bytes.Reserve(std::min(std::max(Bytes.Capacity() * 2, size_t{65536}), Room));
        if (Stop.stop_requested()) throw EGridReadCancelled(FileName);
        const ssize_t Got =
            read(Fd, Bytes.Data() + Used, std::min(Bytes.Capacity() - Used, ReadPiece));
        if (Got < 0) {
            if (errno == EINTR) continue;
            throw SystemError(FileName, "read");
        }
        if (Got == 0) break;
        Used += static_cast<size_t>(Got);
        // The byte past the bound, of a device, a pipe or a file that grew while read.
        if (Used > MaxInput) throw InputTooLarge(FileName, FileName, MaxInput, std::nullopt);
        if (Sized && Options.OnProgress)
            Options.OnProgress(Share * static_cast<double>(std::min(Used, Size)) /
                               static_cast<double>(Size));
    }
    return Used;
}

// Standard input closed, as by a shell's <&-, reads as nothing, which would pass for an empty
// file.
void CheckStandardInputOpen() {
    if (fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF)
        throw EGridFileError("Cannot read standard input: it is closed", "standard input");
}

}  // namespace

std::uint64_t DefaultGridMaxInput() {
    constexpr std::uint64_t Most = std::uint64_t{4} << 30;
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    if (Pages <= 0 || PageSize <= 0) return Most;
    return std::min(Most,
                    static_cast<std::uint64_t>(Pages) * static_cast<std::uint64_t>(PageSize) / 4);
}

std::string ByteSizeText(std::uint64_t Bytes) {
    static constexpr const char* Units[] = {"TiB", "GiB", "MiB", "KiB"};
    for (int I = 0; I < 4; ++I) {
        const std::uint64_t Unit = std::uint64_t{1} << (10 * (4 - I));
        if (Bytes >= Unit && Bytes % Unit == 0)
            return std::to_string(Bytes / Unit) + " " + Units[I];
    }
    return std::to_string(Bytes) + (Bytes == 1 ? " byte" : " bytes");
}

std::optional<std::uint64_t> ParseByteSize(std::string_view Text) {
    std::uint64_t Count = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Count);
    if (Error != std::errc{} || End == Text.data() || Count == 0) return std::nullopt;
    std::string Suffix(End, Text.data() + Text.size());
    for (char& C : Suffix) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    int Shift = 0;
    if (!Suffix.empty() && Suffix != "b") {
        const size_t Unit = std::string_view("kmgt").find(Suffix[0]);
        const std::string_view Rest = std::string_view(Suffix).substr(1);
        if (Unit == std::string_view::npos || !(Rest.empty() || Rest == "b" || Rest == "ib"))
            return std::nullopt;
        Shift = 10 * (static_cast<int>(Unit) + 1);
    }
    if (Count > (std::numeric_limits<std::uint64_t>::max() >> Shift)) return std::nullopt;
    return Count << Shift;
}

TGridData ReadGridFile(const std::string& FileName, const TGridTextOptions& Options) {
    return ReadGridFile(FileName, Options, DefaultGridMaxInput());
}

TGridData ReadGridFile(const std::string& FileName, const TGridTextOptions& Options,
                       std::uint64_t MaxInput) {
    if (FileName == "-") {
        CheckStandardInputOpen();
        return ReadGridStream(std::cin, "standard input", Options, MaxInput);
    }
    const int Fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) throw SystemError(FileName, "open");
    const double Share = ByteShare(FileName);
    TInputBytes Bytes;
    size_t Size;
    try {
        Size = ReadAll(Fd, FileName, Options, Share, MaxInput, Bytes);
    } catch (...) {
        close(Fd);
        throw;
    }
    close(Fd);
    // The parse goes on from where the bytes ended.
    TGridTextOptions Parse = Options;
    if (Options.OnProgress)
        Parse.OnProgress = [&](double Fraction) {
            Options.OnProgress(Share + (1 - Share) * Fraction);
        };
    return ReadBytes(std::string_view(Bytes.Data(), Size), FileName, Parse, MaxInput,
                     [&Bytes](const char* Before) { Bytes.Release(Before); });
}

TGridData ReadGridStream(std::istream& Stream, const std::string& FileName,
                         const TGridTextOptions& Options) {
    return ReadGridStream(Stream, FileName, Options, DefaultGridMaxInput());
}

TGridData ReadGridStream(std::istream& Stream, const std::string& FileName,
                         const TGridTextOptions& Options, std::uint64_t MaxInput) {
    std::string Bytes;
    char Buffer[65536];
    while (Stream.read(Buffer, sizeof Buffer) || Stream.gcount() > 0) {
        Bytes.append(Buffer, static_cast<size_t>(Stream.gcount()));
        if (Bytes.size() > MaxInput)
            throw InputTooLarge(FileName, FileName, MaxInput, std::nullopt);
        if (Options.Stop.stop_requested()) throw EGridReadCancelled(FileName);
    }
    if (Stream.bad())
        throw EGridFileError("Cannot read \"" + FileName + "\": the stream failed", FileName);
    return ReadBytes(Bytes, FileName, Options, MaxInput);
}

TGridRange ColumnRange(const TGridData& Grid) {
    if (Grid.X.empty()) return {1, static_cast<double>(Grid.Columns)};
    return {Grid.X.front(), Grid.X.back()};
}

TGridRange RowRange(const TGridData& Grid) {
    if (Grid.Y.empty()) return {1, static_cast<double>(Grid.Rows)};
    return {Grid.Y.front(), Grid.Y.back()};
}

TGridRange HeightRange(const TGridData& Grid) {
    TGridRange Range{std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()};
    for (double V : Grid.Values)
        if (std::isfinite(V)) {
            Range.Low = std::min(Range.Low, V);
            Range.High = std::max(Range.High, V);
        }
    if (Range.Low > Range.High) return {-1, 1};
    if (Range.Low == Range.High) {
        const double Margin = std::max(1.0, std::abs(Range.Low) * 1e-6);
        return {Range.Low - Margin, Range.High + Margin};
    }
    return Range;
}

void FillMatrix(const TGridData& Grid, TMatrix& Matrix) {
    // A grid that was never read gives no size, and the matrix stays as it is.
    if (Grid.Columns < 1 || Grid.Rows < 1) return;
    Matrix.SetElements(Grid.Columns, Grid.Rows, Grid.Values, eoRows);
}

}  // namespace qtz
