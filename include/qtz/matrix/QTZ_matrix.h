/// @file
/// Dense matrices of doubles and of 32-bit integers with 1-based indices and a change event:
/// TMatrix holds the plot's surface heights, TIntMatrix its per-vertex screen data.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/platform/Classes.h"

namespace qtz {

/// Raised when a matrix cannot have its store. The message begins
/// `Component "<Name>": not enough memory on heap`; for a size refused up front it goes on with
/// the size, the bytes it takes and the bytes the machine can back. Also raised by
/// TMatrixStore::SetElements for a size below 1 or a count of values that does not fit the
/// size, as `Component "<Name>": cannot set ...` with what was given and what was expected.
class EQTZMatrixError : public EQTZError {
public:
    /// Makes the exception with its message.
    using EQTZError::EQTZError;
};

/// The order in which TMatrixStore::SetElements reads its values.
enum TElementOrder : uint8_t {
    /// Column after column, as Data() lays them out: element (ColumnIndex, RowIndex) is value
    /// (ColumnIndex - 1) * NrOfRows + (RowIndex - 1).
    eoColumns,
    /// Row after row, a row of the grid after the other, as a text grid has them: element
    /// (ColumnIndex, RowIndex) is value (RowIndex - 1) * NrOfColumns + (ColumnIndex - 1).
    eoRows
};

/// The store and the elements shared by TMatrix and TIntMatrix.
///
/// Elements are reached as Element(ColumnIndex, RowIndex), both counted from 1: the column runs
/// from 1 to NrOfColumns, the row from 1 to NrOfRows. An index outside the matrix is never an
/// error: a read there gives 0, a write there is ignored. A matrix is at least 1 x 1, and
/// every change of an element or of the size fires OnChange.
template <typename T>
class TMatrixStore : public TComponent {
public:
    /// A 1 x 1 matrix whose element is 0; OnChange does not fire.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated.
    explicit TMatrixStore(TComponent* AOwner);

    /// The number of columns, 1 or more.
    int NrOfColumns() const { return FNrOfColumns; }
    /// The number of rows, 1 or more.
    int NrOfRows() const { return FNrOfRows; }

    /// The element at (ColumnIndex, RowIndex), both from 1; 0 outside the matrix.
    T Element(int ColumnIndex, int RowIndex) const {
        if (!Inside(ColumnIndex, RowIndex)) return T{};
        return FStore[Offset(ColumnIndex, RowIndex)];
    }
    /// Stores Value at (ColumnIndex, RowIndex), both from 1, and fires OnChange, also for an
    /// unchanged value. A write outside the matrix is ignored and fires nothing.
    void SetElement(int ColumnIndex, int RowIndex, T Value) {
        if (!Inside(ColumnIndex, RowIndex)) return;
        FStore[Offset(ColumnIndex, RowIndex)] = Value;
        Changed();
    }

    /// Gives the matrix NrColumns x NrRows elements and takes all of them from Values, read in
    /// Order (a value other than eoRows reads as eoColumns), then fires OnChange once, also
    /// when nothing changed: a handler sees every element set. At the same size the store is
    /// kept and Data() stays valid; at another size it is re-established. Values may be a
    /// view of Data().
    /// @throws qtz::EQTZMatrixError when NrColumns or NrRows is below 1, when Values does not
    /// hold exactly NrColumns x NrRows values, or when the store cannot be allocated or is
    /// refused (see CompanionBytesPerElement); the size and the elements are then unchanged
    /// and OnChange does not fire.
    void SetElements(int NrColumns, int NrRows, std::span<const T> Values,
                     TElementOrder Order = eoColumns);

    /// The elements in store order, column after column: element (ColumnIndex, RowIndex) lies
    /// at (ColumnIndex - 1) * NrOfRows + (RowIndex - 1). For reading and writing whole columns
    /// at once; a write through it fires no OnChange. Valid until the next change of size.
    T* Data() { return FStore.get(); }
    /// The elements in store order, for reading (see the other Data).
    const T* Data() const { return FStore.get(); }

    /// Bytes that other stores hold for each element of this matrix, as the plot's vertex
    /// matrices do for each element of its grid; 0 by default. A size is refused up front
    /// when this store and those together would take more than the machine can back: physical
    /// memory plus swap, or the room left under the address-space limit (RLIMIT_AS) when one
    /// is set and it is smaller. A zero-filled store is committed only when written, so a
    /// larger one would be accepted and fail only at its first paint.
    size_t CompanionBytesPerElement() const { return FCompanionBytesPerElement; }
    /// Sets CompanionBytesPerElement; the present store stays as it is.
    void SetCompanionBytesPerElement(size_t Value) { FCompanionBytesPerElement = Value; }

    /// Fires with Sender = the matrix after each change of an element or of the size is
    /// complete: once per element written, so filling a matrix element by element runs the
    /// handler once per element, and once for a whole matrix given by SetElements.
    TNotifyEvent OnChange;

protected:
    /// Re-establishes the store at NrColumns x NrRows (both at least 1), keeping each element
    /// whose indices lie inside both the old and the new size; the other elements are 0. Fires
    /// nothing.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated or is refused (see
    /// CompanionBytesPerElement); the matrix is then unchanged.
    void Reallocate(int NrColumns, int NrRows);
    /// Fires OnChange.
    void Changed() {
        if (OnChange) OnChange(this);
    }

private:
    struct TFree {
        void operator()(T* P) const { std::free(P); }
    };
    using TStore = std::unique_ptr<T[], TFree>;

    // A zero-filled store of NrColumns x NrRows; throws as Reallocate.
    TStore NewStore(int NrColumns, int NrRows) const;
    void RefuseUnbackable(int NrColumns, int NrRows) const;
    bool Inside(int ColumnIndex, int RowIndex) const {
        return ColumnIndex >= 1 && ColumnIndex <= FNrOfColumns && RowIndex >= 1 &&
               RowIndex <= FNrOfRows;
    }
    size_t Offset(int ColumnIndex, int RowIndex) const {
        return static_cast<size_t>(ColumnIndex - 1) * static_cast<size_t>(FNrOfRows) +
               static_cast<size_t>(RowIndex - 1);
    }

    // Zero-filled by the allocator, which commits the pages only when they are written.
    TStore FStore;
    size_t FCompanionBytesPerElement = 0;
    // No store and no elements until the constructor establishes the first one.
    int FNrOfColumns = 0;
    int FNrOfRows = 0;
};

/// A dense matrix of doubles, such as the plot's DataGrid.
class TMatrix : public TMatrixStore<double> {
public:
    /// A 1 x 1 matrix whose element is 0.0; OnChange does not fire.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated.
    explicit TMatrix(TComponent* AOwner) : TMatrixStore<double>(AOwner) {}

    /// Gives the matrix NrColumns x NrRows elements: those inside both the old and the new
    /// size keep their values, the others are 0.0. The store is re-established and OnChange
    /// fires also for an unchanged size. Returns true; a count below 1 is rejected with false,
    /// nothing changed and no event.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated; the size and the
    /// elements are then unchanged and OnChange does not fire.
    bool Resize(int NrColumns, int NrRows);
    /// Sets the number of columns or rows: a value below 1 becomes 1, then Resize with the
    /// other count unchanged, so assigning the current value still fires OnChange.
    /// @throws qtz::EQTZMatrixError as Resize.
    ///@{
    void SetNrOfColumns(int Value);
    void SetNrOfRows(int Value);
    ///@}

    /// The smallest and the largest element of the rectangle of indices ColLow..ColHigh x
    /// RowLow..RowHigh. Each bound is clamped into the matrix first, and bounds given in
    /// reverse order cover the same elements. Minimum starts at 1.7e38 and Maximum at -1.7e38;
    /// only a strictly smaller or larger element replaces them, so a NaN never does.
    void MinMax(int ColLow, int RowLow, int ColHigh, int RowHigh, double& Minimum,
                double& Maximum) const;
};

/// A dense matrix of 32-bit integers, such as the plot's vertex screen positions.
class TIntMatrix : public TMatrixStore<int32_t> {
public:
    /// A 1 x 1 matrix whose element is 0; OnChange does not fire.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated.
    explicit TIntMatrix(TComponent* AOwner) : TMatrixStore<int32_t>(AOwner) {}

    /// Gives the matrix NrColumns x NrRows elements: those inside both the old and the new
    /// size keep their values, the others are 0; OnChange fires and the result is true. An
    /// unchanged size or a count below 1 gives false, nothing changed and no event.
    /// @throws qtz::EQTZMatrixError when the store cannot be allocated; the size and the
    /// elements are then unchanged and OnChange does not fire.
    bool Resize(int NrColumns, int NrRows);
    /// Sets the number of columns or rows: a value below 1 becomes 1, then Resize with the
    /// other count unchanged, so assigning the current value fires nothing.
    /// @throws qtz::EQTZMatrixError as Resize.
    ///@{
    void SetNrOfColumns(int Value);
    void SetNrOfRows(int Value);
    ///@}
};

}  // namespace qtz
