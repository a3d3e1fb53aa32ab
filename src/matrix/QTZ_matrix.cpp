#include "qtz/matrix/QTZ_matrix.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace qtz {

namespace {

// The address space the process takes now, in bytes; 0 when the system does not say.
uint64_t AddressSpaceInUse() {
    std::ifstream Statm("/proc/self/statm");
    uint64_t Pages = 0;
    if (!(Statm >> Pages)) return 0;
    return Pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// The bytes a new store can be given at most, and what limits them. A zero-filled store is
// committed lazily, so a store larger than this would be accepted and fail only when first
// written, past any error handling.
struct TBackableMemory {
    uint64_t Bytes = std::numeric_limits<uint64_t>::max();
    const char* Limit = "";
};

TBackableMemory BackableMemory() {
    TBackableMemory Memory;
    struct sysinfo Info {};
    if (sysinfo(&Info) == 0) {
        Memory.Bytes = (uint64_t{Info.totalram} + Info.totalswap) * Info.mem_unit;
        Memory.Limit = "physical memory and swap";
    }
    rlimit Limit{};
    if (getrlimit(RLIMIT_AS, &Limit) == 0 && Limit.rlim_cur != RLIM_INFINITY) {
        const uint64_t Used = AddressSpaceInUse();
        const uint64_t Room = Limit.rlim_cur > Used ? Limit.rlim_cur - Used : 0;
        if (Room < Memory.Bytes) Memory = {Room, "room left under the address-space limit"};
    }
    return Memory;
}

std::string Gigabytes(double Bytes) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f GB", Bytes / (1 << 30));
    return Text;
}

// Copies Values, a row after the other, into Store, a column after the other. A tile of Tile x
// Tile elements is read and written at a time, so that neither side walks a whole column of
// the other's stride between two touches of the same cache line.
template <typename T>
void StoreRows(const T* Values, size_t Columns, size_t Rows, T* Store) {
    constexpr size_t Tile = 32;
    for (size_t RowStart = 0; RowStart < Rows; RowStart += Tile) {
        const size_t RowEnd = std::min(RowStart + Tile, Rows);
        for (size_t ColumnStart = 0; ColumnStart < Columns; ColumnStart += Tile) {
            const size_t ColumnEnd = std::min(ColumnStart + Tile, Columns);
            for (size_t Column = ColumnStart; Column < ColumnEnd; ++Column)
                for (size_t Row = RowStart; Row < RowEnd; ++Row)
                    Store[Column * Rows + Row] = Values[Row * Columns + Column];
        }
    }
}

}  // namespace

template <typename T>
TMatrixStore<T>::TMatrixStore(TComponent* AOwner) : TComponent(AOwner) {
    Reallocate(1, 1);
}

template <typename T>
void TMatrixStore<T>::RefuseUnbackable(int NrColumns, int NrRows) const {
    // In doubles: the product of two int counts and a few bytes cannot overflow them.
    const double Needed = static_cast<double>(NrColumns) * static_cast<double>(NrRows) *
                          static_cast<double>(sizeof(T) + FCompanionBytesPerElement);
    const TBackableMemory Memory = BackableMemory();
    if (Needed <= static_cast<double>(Memory.Bytes)) return;
    std::string Size = std::to_string(NrColumns) + " x " + std::to_string(NrRows);
    std::string Beside = FCompanionBytesPerElement > 0 ? " with the stores beside them" : "";
    throw EQTZMatrixError("Component \"" + Name() + "\": not enough memory on heap: " + Size +
                          " elements take " + Gigabytes(Needed) + Beside + ", more than the " +
                          Gigabytes(static_cast<double>(Memory.Bytes)) + " of " + Memory.Limit);
}

template <typename T>
typename TMatrixStore<T>::TStore TMatrixStore<T>::NewStore(int NrColumns, int NrRows) const {
    const size_t Columns = static_cast<size_t>(NrColumns);
    const size_t Rows = static_cast<size_t>(NrRows);
    RefuseUnbackable(NrColumns, NrRows);
    T* Store = nullptr;
    if (Rows == 0 || Columns <= std::numeric_limits<size_t>::max() / sizeof(T) / Rows)
        Store = static_cast<T*>(std::calloc(Columns * Rows, sizeof(T)));
    if (Store == nullptr)
        throw EQTZMatrixError("Component \"" + Name() + "\": not enough memory on heap");
    return TStore(Store);
}

template <typename T>
void TMatrixStore<T>::Reallocate(int NrColumns, int NrRows) {
    TStore Store = NewStore(NrColumns, NrRows);
    const size_t Rows = static_cast<size_t>(NrRows);
    const int KeptColumns = std::min(NrColumns, FNrOfColumns);
    const size_t KeptRows = std::min(Rows, static_cast<size_t>(FNrOfRows));
    for (int Column = 0; Column < KeptColumns; ++Column)
        std::memcpy(Store.get() + Column * Rows,
                    FStore.get() + Column * static_cast<size_t>(FNrOfRows), KeptRows * sizeof(T));
    FStore = std::move(Store);
    FNrOfColumns = NrColumns;
    FNrOfRows = NrRows;
}

template <typename T>
void TMatrixStore<T>::SetElements(int NrColumns, int NrRows, std::span<const T> Values,
                                  TElementOrder Order) {
    const auto Refuse = [&](const std::string& Why) {
        throw EQTZMatrixError("Component \"" + Name() + "\": cannot set " +
                              std::to_string(NrColumns) + " x " + std::to_string(NrRows) +
                              " elements" + Why);
    };
    if (NrColumns < 1 || NrRows < 1) Refuse(": a matrix is at least 1 x 1");
    const size_t Columns = static_cast<size_t>(NrColumns);
    const size_t Rows = static_cast<size_t>(NrRows);
    if (Values.size() != Columns * Rows)
        Refuse(" from " + std::to_string(Values.size()) +
               " values: " + std::to_string(Columns * Rows) + " expected");
    const bool ByRows = Order == eoRows;
    bool InPlace = NrColumns == FNrOfColumns && NrRows == FNrOfRows;
    if (InPlace && ByRows) {
        // Rows cannot be turned into columns in place when they are read from the store itself.
        const T* Begin = FStore.get();
        InPlace = !(std::less<const T*>{}(Values.data(), Begin + Values.size()) &&
                    std::less<const T*>{}(Begin, Values.data() + Values.size()));
    }
    // A new store is filled before it replaces the old one, which Values may be a view of.
    TStore Store = InPlace ? nullptr : NewStore(NrColumns, NrRows);
    T* Target = InPlace ? FStore.get() : Store.get();
    if (ByRows)
        StoreRows(Values.data(), Columns, Rows, Target);
    else
        std::memmove(Target, Values.data(), Values.size() * sizeof(T));
    if (!InPlace) {
        FStore = std::move(Store);
        FNrOfColumns = NrColumns;
        FNrOfRows = NrRows;
    }
    Changed();
}

template class TMatrixStore<double>;
template class TMatrixStore<int32_t>;

bool TMatrix::Resize(int NrColumns, int NrRows) {
    if (NrColumns < 1 || NrRows < 1) return false;
    Reallocate(NrColumns, NrRows);
    Changed();
    return true;
}

void TMatrix::SetNrOfColumns(int Value) {
    Resize(std::max(Value, 1), NrOfRows());
}

void TMatrix::SetNrOfRows(int Value) {
    Resize(NrOfColumns(), std::max(Value, 1));
}

void TMatrix::MinMax(int ColLow, int RowLow, int ColHigh, int RowHigh, double& Minimum,
                     double& Maximum) const {
    Minimum = 1.7e38;
    Maximum = -1.7e38;
    ColLow = std::clamp(ColLow, 1, NrOfColumns());
    ColHigh = std::clamp(ColHigh, 1, NrOfColumns());
    RowLow = std::clamp(RowLow, 1, NrOfRows());
    RowHigh = std::clamp(RowHigh, 1, NrOfRows());
    if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
    if (ColLow > ColHigh) std::swap(ColLow, ColHigh);
    for (int Column = ColLow; Column <= ColHigh; ++Column) {
        for (int Row = RowLow; Row <= RowHigh; ++Row) {
            const double Value = Element(Column, Row);
            if (Value < Minimum) Minimum = Value;
            if (Value > Maximum) Maximum = Value;
        }
    }
}

bool TIntMatrix::Resize(int NrColumns, int NrRows) {
    if (NrColumns < 1 || NrRows < 1) return false;
    if (NrColumns == NrOfColumns() && NrRows == NrOfRows()) return false;
    Reallocate(NrColumns, NrRows);
    Changed();
    return true;
}

void TIntMatrix::SetNrOfColumns(int Value) {
    Resize(std::max(Value, 1), NrOfRows());
}

void TIntMatrix::SetNrOfRows(int Value) {
    Resize(NrOfColumns(), std::max(Value, 1));
}

}  // namespace qtz
