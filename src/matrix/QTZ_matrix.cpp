#include "qtz/matrix/QTZ_matrix.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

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
void TMatrixStore<T>::Reallocate(int NrColumns, int NrRows) {
    const size_t Columns = static_cast<size_t>(NrColumns);
    const size_t Rows = static_cast<size_t>(NrRows);
    RefuseUnbackable(NrColumns, NrRows);
    T* NewStore = nullptr;
    if (Rows == 0 || Columns <= std::numeric_limits<size_t>::max() / sizeof(T) / Rows)
        NewStore = static_cast<T*>(std::calloc(Columns * Rows, sizeof(T)));
    if (NewStore == nullptr)
        throw EQTZMatrixError("Component \"" + Name() + "\": not enough memory on heap");
    const int KeptColumns = std::min(NrColumns, FNrOfColumns);
    const size_t KeptRows = std::min(Rows, static_cast<size_t>(FNrOfRows));
    for (int Column = 0; Column < KeptColumns; ++Column)
        std::memcpy(NewStore + Column * Rows,
                    FStore.get() + Column * static_cast<size_t>(FNrOfRows), KeptRows * sizeof(T));
    FStore.reset(NewStore);
    FNrOfColumns = NrColumns;
    FNrOfRows = NrRows;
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
