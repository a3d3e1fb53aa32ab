/*
 * Allocates, resizes and scans column-major matrices. Size changes go from the setters through
 * Resize to Reallocate, which swaps in a new store before Changed fires, so an OnChange handler
 * already sees the new dimensions. The constructor starts at 1 x 1 and Resize refuses counts below
 * 1, so a constructed matrix has at least one element.
 */
#include "qtz/matrix/QTZ_matrix.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qtz {

template <typename T>
TMatrixStore<T>::TMatrixStore(TComponent* AOwner) : TComponent(AOwner) {
    Reallocate(1, 1);
}

template <typename T>
void TMatrixStore<T>::Reallocate(int NrColumns, int NrRows) {
    const size_t Columns = static_cast<size_t>(NrColumns);
    const size_t Rows = static_cast<size_t>(NrRows);
    T* NewStore = nullptr;
    // Dividing the limit avoids an overflow in Columns * Rows, which would otherwise wrap before
    // calloc could check it.
    if (Rows == 0 || Columns <= std::numeric_limits<size_t>::max() / sizeof(T) / Rows)
        NewStore = static_cast<T*>(std::calloc(Columns * Rows, sizeof(T)));
    if (NewStore == nullptr)
        throw EQTZMatrixError("Component \"" + Name() + "\": not enough memory on heap");
    const int KeptColumns = std::min(NrColumns, FNrOfColumns);
    const size_t KeptRows = std::min(Rows, static_cast<size_t>(FNrOfRows));
    // The row count is the stride, so columns are copied one by one: going from 3 to 5 rows moves
    // the start of column 2 from offset 3 to 5. The first call keeps 0 columns and never reads the
    // null store.
    for (int Column = 0; Column < KeptColumns; ++Column)
        std::memcpy(NewStore + Column * Rows,
                    FStore.get() + Column * static_cast<size_t>(FNrOfRows), KeptRows * sizeof(T));
    FStore.reset(NewStore);
    FNrOfColumns = NrColumns;
    FNrOfRows = NrRows;
}

// The member bodies live in this source file, so an element type needs an instantiation here to
// link.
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
    // Clamping needs an upper bound of at least 1, which the minimum size guarantees. In a matrix
    // of 4 columns, 9 and 0 become 4 and 1, then swap to 1..4.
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
