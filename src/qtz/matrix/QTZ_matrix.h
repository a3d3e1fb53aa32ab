// Dense matrices of doubles and of 32-bit integers with 1-based indices and a change event.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/platform/Classes.h"

namespace qtz {

// Raised when a matrix cannot allocate its store.
class EQTZMatrixError : public EQTZError {
public:
    using EQTZError::EQTZError;
};

// Element(ColumnIndex, RowIndex), both counted from 1. Reads outside the matrix give 0,
// writes outside it are ignored. Every change fires OnChange.
template <typename T>
class TMatrixStore : public TComponent {
public:
    explicit TMatrixStore(TComponent* AOwner);

    int NrOfColumns() const { return FNrOfColumns; }
    int NrOfRows() const { return FNrOfRows; }

    T Element(int ColumnIndex, int RowIndex) const {
        if (!Inside(ColumnIndex, RowIndex)) return T{};
        return FStore[Offset(ColumnIndex, RowIndex)];
    }
    void SetElement(int ColumnIndex, int RowIndex, T Value) {
        if (!Inside(ColumnIndex, RowIndex)) return;
        FStore[Offset(ColumnIndex, RowIndex)] = Value;
        Changed();
    }

    TNotifyEvent OnChange;

protected:
    // Re-establishes the store at the new size, keeping the overlapping elements; raises
    // EQTZMatrixError and changes nothing if the store cannot be allocated.
    void Reallocate(int NrColumns, int NrRows);
    void Changed() {
        if (OnChange) OnChange(this);
    }

private:
    bool Inside(int ColumnIndex, int RowIndex) const {
        return ColumnIndex >= 1 && ColumnIndex <= FNrOfColumns && RowIndex >= 1 &&
               RowIndex <= FNrOfRows;
    }
    size_t Offset(int ColumnIndex, int RowIndex) const {
        return static_cast<size_t>(ColumnIndex - 1) * static_cast<size_t>(FNrOfRows) +
               static_cast<size_t>(RowIndex - 1);
    }

    struct TFree {
        void operator()(T* P) const { std::free(P); }
    };
    // Zero-filled by the allocator, so a huge store that the system cannot back is refused
    // up front instead of being touched page by page.
    std::unique_ptr<T[], TFree> FStore;
    // No store and no elements until the constructor establishes the first one.
    int FNrOfColumns = 0;
    int FNrOfRows = 0;
};

class TMatrix : public TMatrixStore<double> {
public:
    explicit TMatrix(TComponent* AOwner) : TMatrixStore<double>(AOwner) {}

    // Always re-establishes the store and fires OnChange, also for an unchanged size.
    // A count below 1 is rejected: false, nothing changed.
    bool Resize(int NrColumns, int NrRows);
    // A value below 1 becomes 1; then Resize.
    void SetNrOfColumns(int Value);
    void SetNrOfRows(int Value);

    // The smallest and largest element inside a rectangle of indices, clamped into the matrix
    // and taken in either order.
    void MinMax(int ColLow, int RowLow, int ColHigh, int RowHigh, double& Minimum,
                double& Maximum) const;
};

class TIntMatrix : public TMatrixStore<int32_t> {
public:
    explicit TIntMatrix(TComponent* AOwner) : TMatrixStore<int32_t>(AOwner) {}

    // False and nothing changed for an unchanged size or a count below 1.
    bool Resize(int NrColumns, int NrRows);
    void SetNrOfColumns(int Value);
    void SetNrOfRows(int Value);
};

}  // namespace qtz
