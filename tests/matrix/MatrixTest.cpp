/*
 * Checks the double and the int matrix, first through one typed suite for the behaviour they share
 * and then separately where they differ. Elements are addressed as (column, row) from 1. Most of
 * the shared tests work on a matrix whose change notifications are counted, so that they can tell
 * a refused operation, which leaves both the content and the count alone, from an accepted one.
 * Refusals for lack of memory are tried in two ways: with sizes far beyond any machine, and in a
 * child process whose address space is limited first.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <fstream>
#include <string>
#include <string_view>

#include "qtz/matrix/QTZ_matrix.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

namespace {

// Counts the change notifications of a matrix.
template <typename M>
struct Counted {
    M Matrix{nullptr};
    int Changes = 0;
    // The handler holds a pointer to this object, so a Counted has to stay where it was built; in
    // a copy it would still count for the original.
    Counted() {
        Matrix.OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Matrix);
            ++Changes;
        };
    }
};

// Has no state; it exists so that each TYPED_TEST below runs once for each of the two matrix
// types.
template <typename M>
class MatrixTest : public ::testing::Test {};
using MatrixTypes = ::testing::Types<TMatrix, TIntMatrix>;
TYPED_TEST_SUITE(MatrixTest, MatrixTypes);

TYPED_TEST(MatrixTest, NewMatrixIsOneByOneHoldingZero) {
    Counted<TypeParam> M;
    EXPECT_EQ(M.Matrix.NrOfColumns(), 1);
    EXPECT_EQ(M.Matrix.NrOfRows(), 1);
    EXPECT_EQ(M.Matrix.Element(1, 1), 0);
    EXPECT_EQ(M.Changes, 0);
}

TYPED_TEST(MatrixTest, ResizeKeepsOverlapAndZeroesTheRest) {
    Counted<TypeParam> M;
    ASSERT_TRUE(M.Matrix.Resize(40, 40));
    for (int c = 1; c <= 40; ++c)
        for (int r = 1; r <= 40; ++r) M.Matrix.SetElement(c, r, c * 100 + r);
    // Shrinks the columns and grows the rows in one call, so both rules show: (20, 40) keeps 20 *
    // 100 + 40 = 2040, (7, 41) is new and zero, and (21, 1) is now outside and reads as zero.
    ASSERT_TRUE(M.Matrix.Resize(20, 60));
    EXPECT_EQ(M.Matrix.NrOfColumns(), 20);
    EXPECT_EQ(M.Matrix.NrOfRows(), 60);
    EXPECT_EQ(M.Matrix.Element(1, 1), 101);
    EXPECT_EQ(M.Matrix.Element(20, 40), 2040);
    EXPECT_EQ(M.Matrix.Element(7, 41), 0);
    EXPECT_EQ(M.Matrix.Element(20, 60), 0);
    EXPECT_EQ(M.Matrix.Element(21, 1), 0);
}

TYPED_TEST(MatrixTest, OutOfRangeReadsGiveZeroAndWritesAreIgnored) {
    Counted<TypeParam> M;
    M.Matrix.Resize(3, 2);
    // Taken after the Resize, which notifies too.
    const int Before = M.Changes;
    // One step beyond each edge, then both negative, then the extremes of int, where computing an
    // index before checking the range could overflow.
    for (auto [c, r] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}, {-1, -1}, {INT_MAX, INT_MIN}}) {
        M.Matrix.SetElement(c, r, 7);
        EXPECT_EQ(M.Matrix.Element(c, r), 0) << c << "," << r;
    }
    EXPECT_EQ(M.Changes, Before);
    // Makes sure that none of the ignored writes landed on some other element inside.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) EXPECT_EQ(M.Matrix.Element(c, r), 0);
}

TYPED_TEST(MatrixTest, EveryWriteInsideFiresOnChangeAfterStoring) {
    Counted<TypeParam> M;
    M.Matrix.Resize(2, 2);
    const int Before = M.Changes;
    TypeParam* Seen = &M.Matrix;
    // Replaces the counting handler. It reads the element back during the notification, which
    // would still give the old value if the event came before the store.
    M.Matrix.OnChange = [&](TObject*) {
        EXPECT_EQ(Seen->Element(2, 1), 5);
        ++M.Changes;
    };
    M.Matrix.SetElement(2, 1, 5);
    // The same value again: a write counts as a change without being compared with what was there.
    M.Matrix.SetElement(2, 1, 5);
    EXPECT_EQ(M.Changes, Before + 2);
}

TYPED_TEST(MatrixTest, CountSettersRaiseValuesBelowOne) {
    Counted<TypeParam> M;
    M.Matrix.Resize(5, 5);
    // The setters raise a bad count to 1, whereas Resize refuses it and returns false, as the next
    // test shows.
    M.Matrix.SetNrOfColumns(0);
    EXPECT_EQ(M.Matrix.NrOfColumns(), 1);
    M.Matrix.SetNrOfRows(-3);
    EXPECT_EQ(M.Matrix.NrOfRows(), 1);
}

TYPED_TEST(MatrixTest, SizesBelowOneAreRejected) {
    Counted<TypeParam> M;
    M.Matrix.Resize(4, 4);
    const int Before = M.Changes;
    for (auto [c, r] : {std::pair{0, 4}, {4, 0}, {-1, 5}, {INT_MIN, INT_MIN}})
        EXPECT_FALSE(M.Matrix.Resize(c, r));
    EXPECT_EQ(M.Matrix.NrOfColumns(), 4);
    EXPECT_EQ(M.Matrix.NrOfRows(), 4);
    EXPECT_EQ(M.Changes, Before);
}

TYPED_TEST(MatrixTest, AllocationFailureRaisesAndChangesNothing) {
    Counted<TypeParam> M;
    M.Matrix.SetName("Grid");
    M.Matrix.Resize(3, 3);
    M.Matrix.SetElement(2, 2, 9);
    // Everything set up so far must survive the failed calls: the size, the element and the number
    // of notifications.
    const int Before = M.Changes;
    // The first product overflows 64 bits of bytes; the second cannot be backed by memory.
    for (auto [c, r] : {std::pair{INT_MAX, INT_MAX}, {1 << 20, 1 << 20}}) {
        try {
            M.Matrix.Resize(c, r);
            ADD_FAILURE() << "no exception for " << c << " x " << r;
        } catch (const EQTZMatrixError& E) {
            EXPECT_TRUE(std::string_view(E.what()).starts_with(
                "Component \"Grid\": not enough memory on heap"))
                << E.what();
        }
    }
    EXPECT_EQ(M.Matrix.NrOfColumns(), 3);
    EXPECT_EQ(M.Matrix.NrOfRows(), 3);
    EXPECT_EQ(M.Matrix.Element(2, 2), 9);
    EXPECT_EQ(M.Changes, Before);
}

TEST(MatrixErrorTest, DerivesFromThePackAndPlatformExceptions) {
    TMatrix M(nullptr);
    try {
        M.Resize(INT_MAX, INT_MAX);
        FAIL();
    } catch (const EQTZError& E) {
        // Caught as EQTZError, the object is then tested at run time for the platform's Exception,
        // so handlers for either base get it. The matrix was given no name, hence the empty quotes
        // in the message.
        EXPECT_NE(dynamic_cast<const Exception*>(&E), nullptr);
        EXPECT_TRUE(
            std::string_view(E.what()).starts_with("Component \"\": not enough memory on heap"))
            << E.what();
    }
}

// The double matrix notifies even if nothing changes; the int matrix, tested next, returns false
// and stays silent. Code that works with both can't rely on one notification per call.
TEST(TMatrixTest, ResizeToTheSameSizeStillFiresOnChange) {
    Counted<TMatrix> M;
    EXPECT_TRUE(M.Matrix.Resize(1, 1));
    EXPECT_EQ(M.Changes, 1);
    M.Matrix.SetNrOfColumns(1);
    EXPECT_EQ(M.Changes, 2);
}

TEST(TIntMatrixTest, ResizeToTheSameSizeIsANoOp) {
    Counted<TIntMatrix> M;
    EXPECT_FALSE(M.Matrix.Resize(1, 1));
    M.Matrix.SetNrOfColumns(1);
    EXPECT_EQ(M.Changes, 0);
    EXPECT_TRUE(M.Matrix.Resize(2, 1));
    EXPECT_EQ(M.Changes, 1);
}

TEST(TMatrixTest, MinMaxCoversTheClampedRectangleInEitherOrder) {
    TMatrix M(nullptr);
    M.Resize(40, 40);
    for (int c = 1; c <= 40; ++c)
        for (int r = 1; r <= 40; ++r) M.SetElement(c, r, c * 1000.0 + r);
    M.SetElement(1, 1, -5.5);
    double Min = 0, Max = 0;
    // The column bounds are given in reverse. With c * 1000 + r the least value is at (2, 1),
    // 2001, and the greatest at (5, 3), 5003.
    M.MinMax(5, 1, 2, 3, Min, Max);  // columns 2..5, rows 1..3
    EXPECT_EQ(Min, 2001.0);
    EXPECT_EQ(Max, 5003.0);
    // Clamped to 1..40 in both directions, which takes in the -5.5 at (1, 1) and 40 * 1000 + 40 at
    // the far corner.
    M.MinMax(0, 0, 1000, 1000, Min, Max);
    EXPECT_EQ(Min, -5.5);
    EXPECT_EQ(Max, 40040.0);
}

TEST(TMatrixTest, MinMaxOfEqualElementsGivesThatValueTwice) {
    TMatrix M(nullptr);
    M.Resize(3, 3);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) M.SetElement(c, r, 2.25);
    double Min = 0, Max = 0;
    M.MinMax(1, 1, 3, 3, Min, Max);
    EXPECT_EQ(Min, 2.25);
    EXPECT_EQ(Max, 2.25);
}

TEST(MatrixOwnershipTest, OwnerDeletesTheMatrix) {
    auto* Owner = new TComponent(nullptr);
    // On the heap and never deleted here, because the owner takes over its deletion; a delete of
    // its own would free it twice.
    auto* M = new TMatrix(Owner);
    EXPECT_EQ(M->Owner(), Owner);
    EXPECT_EQ(Owner->ComponentCount(), 1);
    delete Owner;  // LeakSanitizer reports the matrix if the owner did not delete it
}

}  // namespace

namespace {

// Lowers the address-space limit of this (child) process to what it takes now plus Room bytes.
void LimitAddressSpace(uint64_t Room) {
    // The first number in statm is the total size of the process in pages, which is what RLIMIT_AS
    // limits.
    std::ifstream Statm("/proc/self/statm");
    uint64_t Pages = 0;
    Statm >> Pages;
    const rlimit Limit{Pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + Room, RLIM_INFINITY};
    // Throws rather than going on, as the test would mean nothing without the limit.
    if (setrlimit(RLIMIT_AS, &Limit) != 0) throw std::runtime_error("setrlimit failed");
}

constexpr uint64_t MiB = uint64_t{1} << 20;

}  // namespace

// A store is committed only when written, so one larger than the process can have would be
// accepted and fail at its first use; it is refused while the matrix can still say so.
TEST(MatrixMemoryTest, ASizeBeyondTheAddressSpaceLimitIsRefusedUpFront) {
    // Run in a child because the limit holds for the whole process and would otherwise bind the
    // tests that follow. The outcome comes back as text, one line per attempt.
    const std::string Answer = RunInChildProcess([] {
        LimitAddressSpace(256 * MiB);
        TMatrix Grid(nullptr);
        Grid.SetName("Grid");
        std::string Result;
        // 8 bytes alone fit; with 12 more per element for stores kept beside it they do not.
        const auto Try = [&](size_t Companions) {
            Grid.SetCompanionBytesPerElement(Companions);
            try {
                Result += Grid.Resize(4000, 4000) ? "accepted" : "rejected";
            } catch (const EQTZMatrixError& E) {
                Result += E.what();
            }
            Result += " " + std::to_string(Grid.NrOfColumns()) + "\n";
        };
        // 16,000,000 elements of 8 + 12 bytes take 320 MB, more than the 256 MiB of room; with 8
        // bytes alone they take 128 MB and fit. The refused attempt comes first, so the second
        // also shows that the matrix is still usable after it.
        Try(12);
        Try(0);
        return Result;
    });
    // The 1 at the end of the expected line is the number of columns added by Try: the refused
    // matrix kept its initial size.
    EXPECT_EQ(Answer.substr(0, Answer.find('\n')),
              "Component \"Grid\": not enough memory on heap: 4000 x 4000 elements take 0.3 GB "
              "with the stores beside them, "
              "more than the 0.2 GB of room left under the address-space limit 1");
    EXPECT_EQ(Answer.substr(Answer.find('\n') + 1), "accepted 4000\n");
}

TEST(TIntMatrixTest, DataHoldsTheElementsColumnAfterColumnAndItsWritesFireNothing) {
    TIntMatrix M(nullptr);
    M.Resize(3, 4);
    int Changes = 0;
    M.OnChange = [&](TObject*) { ++Changes; };
    for (int Column = 1; Column <= 3; ++Column)
        for (int Row = 1; Row <= 4; ++Row) M.SetElement(Column, Row, 10 * Column + Row);
    // The twelve SetElement calls above each fired the event; from here on only writes through
    // Data() could.
    Changes = 0;
    for (int Column = 1; Column <= 3; ++Column)
        for (int Row = 1; Row <= 4; ++Row)
            EXPECT_EQ(M.Data()[(Column - 1) * 4 + (Row - 1)], 10 * Column + Row);
    // One full column of 4 rows is skipped, then 2 elements, so index 6 is the element that held
    // 23.
    M.Data()[4 + 2] = -5;  // column 2, row 3
    EXPECT_EQ(M.Element(2, 3), -5);
    EXPECT_EQ(Changes, 0);
}
