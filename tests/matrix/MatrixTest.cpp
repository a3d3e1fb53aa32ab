/*
 * Checks TMatrix and TIntMatrix through their public calls: sizes, element access, change events,
 * refused sizes, ownership and bulk setting. Typed tests run the same body for both classes, while
 * plain TEST cases cover what differs between them or what one class alone is asked for. Most
 * tests resize, write values computed from column and row, then read them back, so a misplaced
 * element shows as a wrong number. Change events are counted from a baseline taken after the
 * setup, because resizing and writing fire them too. Tests that lower the memory limit run in a
 * child process and return their findings as text.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qtz/matrix/QTZ_matrix.h"
#include "tests/threads/FreshProcess.h"

using namespace qtz;

namespace {

// Counts the change notifications of a matrix.
template <typename M>
struct Counted {
    M Matrix{nullptr};
    int Changes = 0;
    // The handler holds the address of this object and compares the sender with its member, so a
    // Counted has to stay where it was built; a copy or move would leave the handler pointing at
    // the old one.
    Counted() {
        Matrix.OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Matrix);
            ++Changes;
        };
    }
};

// The fixture is empty because it only carries the type parameter; each test builds its own matrix
// and shares nothing with the others.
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
    // One dimension shrinks while the other grows, so the distance between columns goes from 40 to
    // 60 elements and a plain block copy would misplace values. Column 20, row 40 must still read
    // 20 * 100 + 40 = 2040, and rows 41 to 60 are new and read zero.
    ASSERT_TRUE(M.Matrix.Resize(20, 60));
    EXPECT_EQ(M.Matrix.NrOfColumns(), 20);
    EXPECT_EQ(M.Matrix.NrOfRows(), 60);
    EXPECT_EQ(M.Matrix.Element(1, 1), 101);
    EXPECT_EQ(M.Matrix.Element(20, 40), 2040);
    EXPECT_EQ(M.Matrix.Element(7, 41), 0);
    EXPECT_EQ(M.Matrix.Element(20, 60), 0);
    // Column 21 held 2101 before the resize; it is now outside the matrix, so the read gives zero
    // instead of the old value.
    EXPECT_EQ(M.Matrix.Element(21, 1), 0);
}

TYPED_TEST(MatrixTest, OutOfRangeReadsGiveZeroAndWritesAreIgnored) {
    Counted<TypeParam> M;
    M.Matrix.Resize(3, 2);
    // Taken after Resize, which fires the event itself.
    const int Before = M.Changes;
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it cannot be deduced.
    for (auto [c, r] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}, {-1, -1}, {INT_MAX, INT_MIN}}) {
        M.Matrix.SetElement(c, r, 7);
        EXPECT_EQ(M.Matrix.Element(c, r), 0) << c << "," << r;
    }
    EXPECT_EQ(M.Changes, Before);
    // Looks for a stray write that landed on a neighbour. With 2 rows per column, column 1, row 3
    // would fall on offset 2, which is the place of column 2, row 1.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) EXPECT_EQ(M.Matrix.Element(c, r), 0);
}

TYPED_TEST(MatrixTest, EveryWriteInsideFiresOnChangeAfterStoring) {
    Counted<TypeParam> M;
    M.Matrix.Resize(2, 2);
    const int Before = M.Changes;
    TypeParam* Seen = &M.Matrix;
    // Replaces the counting handler with one that reads the element during the event, so the value
    // must be in the store before the event fires.
    M.Matrix.OnChange = [&](TObject*) {
        EXPECT_EQ(Seen->Element(2, 1), 5);
        ++M.Changes;
    };
    M.Matrix.SetElement(2, 1, 5);
    // Writing the value already there counts as a change too, hence the two events expected below.
    M.Matrix.SetElement(2, 1, 5);
    EXPECT_EQ(M.Changes, Before + 2);
}

TYPED_TEST(MatrixTest, CountSettersRaiseValuesBelowOne) {
    Counted<TypeParam> M;
    M.Matrix.Resize(5, 5);
    // The setters raise a count below one to 1, whereas Resize turns such a size down and leaves
    // the matrix as it is.
    M.Matrix.SetNrOfColumns(0);
    EXPECT_EQ(M.Matrix.NrOfColumns(), 1);
    M.Matrix.SetNrOfRows(-3);
    EXPECT_EQ(M.Matrix.NrOfRows(), 1);
}

TYPED_TEST(MatrixTest, SizesBelowOneAreRejected) {
    Counted<TypeParam> M;
    M.Matrix.Resize(4, 4);
    const int Before = M.Changes;
    // A size below one is reported by the return value; the exception is kept for a lack of
    // memory.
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
    const int Before = M.Changes;
    // The first product overflows 64 bits of bytes; the second cannot be backed by memory.
    for (auto [c, r] : {std::pair{INT_MAX, INT_MAX}, {1 << 20, 1 << 20}}) {
        try {
            M.Matrix.Resize(c, r);
            // ADD_FAILURE records the fault and goes on, so the second size and the state checks
            // below still run.
            ADD_FAILURE() << "no exception for " << c << " x " << r;
        } catch (const EQTZMatrixError& E) {
            EXPECT_TRUE(std::string_view(E.what()).starts_with(
                "Component \"Grid\": not enough memory on heap"))
                << E.what();
        }
    }
    // Size, contents and event count must all survive a failed Resize, so the new store has to be
    // obtained before anything of the old one is given up.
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
        // The catch clause already proves the derivation from EQTZError; the cast gives null
        // unless the object is an Exception as well.
        EXPECT_NE(dynamic_cast<const Exception*>(&E), nullptr);
        EXPECT_TRUE(
            std::string_view(E.what()).starts_with("Component \"\": not enough memory on heap"))
            << E.what();
    }
}

// TMatrix treats a resize to its present size as a change, unlike TIntMatrix in the next test;
// code that handles both must not count on either behaviour.
TEST(TMatrixTest, ResizeToTheSameSizeStillFiresOnChange) {
    Counted<TMatrix> M;
    EXPECT_TRUE(M.Matrix.Resize(1, 1));
    EXPECT_EQ(M.Changes, 1);
    M.Matrix.SetNrOfColumns(1);
    EXPECT_EQ(M.Changes, 2);
}

TEST(TIntMatrixTest, ResizeToTheSameSizeIsANoOp) {
    Counted<TIntMatrix> M;
    // For TIntMatrix false means that nothing changed, so it covers an unchanged size as well as a
    // refused one.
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
    // Lies in column 1, outside the first rectangle below, so it may show up only in the second
    // query.
    M.SetElement(1, 1, -5.5);
    double Min = 0, Max = 0;
    // The corners come with the larger column first. The smallest value is 2 * 1000 + 1 and the
    // largest 5 * 1000 + 3.
    M.MinMax(5, 1, 2, 3, Min, Max);  // columns 2..5, rows 1..3
    EXPECT_EQ(Min, 2001.0);
    EXPECT_EQ(Max, 5003.0);
    // Both corners lie outside and are pulled in to 1..40, so the whole matrix is searched: -5.5
    // sits at column 1, row 1, and 40040 at column 40, row 40.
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
    // On the heap, since the owner deletes it; the matrices on the stack in the other tests are
    // given no owner for the same reason.
    auto* M = new TMatrix(Owner);
    EXPECT_EQ(M->Owner(), Owner);
    EXPECT_EQ(Owner->ComponentCount(), 1);
    delete Owner;  // LeakSanitizer reports the matrix if the owner did not delete it
}

}  // namespace

namespace {

// Lowers the address-space limit of this (child) process to what it takes now plus Room bytes.
void LimitAddressSpace(uint64_t Room) {
    // The first number in statm is the total size of the process in pages, the same quantity that
    // RLIMIT_AS restricts.
    std::ifstream Statm("/proc/self/statm");
    uint64_t Pages = 0;
    Statm >> Pages;
    const rlimit Limit{Pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + Room, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &Limit) != 0) throw std::runtime_error("setrlimit failed");
}

constexpr uint64_t MiB = uint64_t{1} << 20;

}  // namespace

// A store is committed only when written, so one larger than the process can have would be
// accepted and fail at its first use; it is refused while the matrix can still say so.
TEST(MatrixMemoryTest, ASizeBeyondTheAddressSpaceLimitIsRefusedUpFront) {
    // The limit holds for the whole process and would starve later tests, so the work is done in a
    // child and only the text is compared here.
    const std::string Answer = RunInChildProcess([] {
        LimitAddressSpace(256 * MiB);
        TMatrix Grid(nullptr);
        Grid.SetName("Grid");
        std::string Result;
        // 8 bytes alone fit; with 12 more per element for stores kept beside it they do not.
        const auto Try = [&](size_t Companions) {
            // 4000 x 4000 is 16 million elements: 128 MB at 8 bytes each fits into 256 MiB, 320 MB
            // at 8 + 12 bytes does not.
            Grid.SetCompanionBytesPerElement(Companions);
            try {
                Result += Grid.Resize(4000, 4000) ? "accepted" : "rejected";
            } catch (const EQTZMatrixError& E) {
                Result += E.what();
            }
            Result += " " + std::to_string(Grid.NrOfColumns()) + "\n";
        };
        // The refused attempt comes first, while the matrix still has 1 column; the number that
        // ends its line thus shows that the size did not change.
        Try(12);
        Try(0);
        return Result;
    });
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
    // The writes through SetElement fired the event, so the count starts afresh before Data is
    // used.
    Changes = 0;
    for (int Column = 1; Column <= 3; ++Column)
        for (int Row = 1; Row <= 4; ++Row)
            EXPECT_EQ(M.Data()[(Column - 1) * 4 + (Row - 1)], 10 * Column + Row);
    // Offset (2 - 1) * 4 + (3 - 1) = 6. Writing through the pointer bypasses the event, so code
    // that does so has to announce the change itself.
    M.Data()[4 + 2] = -5;  // column 2, row 3
    EXPECT_EQ(M.Element(2, 3), -5);
    EXPECT_EQ(Changes, 0);
}

namespace {

// A value that tells its element apart from every other of a matrix up to 99 x 99.
int Tag(int Column, int Row) {
    // Column 7, row 45 gives 745. Row 101 of column 1 would give 201, the tag of column 2, row 1,
    // hence the bound on the size.
    return 100 * Column + Row;
}

// The tags of a NrColumns x NrRows matrix, times Sign, laid out in Order.
template <typename T>
std::vector<T> Tags(int NrColumns, int NrRows, TElementOrder Order, int Sign = 1) {
    std::vector<T> Values;
    // For 3 x 2, eoColumns gives 101, 102, 201, 202, 301, 302 and eoRows gives 101, 201, 301, 102,
    // 202, 302.
    if (Order == eoColumns) {
        for (int Column = 1; Column <= NrColumns; ++Column)
            for (int Row = 1; Row <= NrRows; ++Row) Values.push_back(Sign * Tag(Column, Row));
    } else {
        for (int Row = 1; Row <= NrRows; ++Row)
            for (int Column = 1; Column <= NrColumns; ++Column)
                Values.push_back(Sign * Tag(Column, Row));
    }
    return Values;
}

// The number of elements of M that do not hold their tag times Sign.
template <typename M>
int Misplaced(const M& Matrix, int Sign = 1) {
    // The loops run over the size the matrix reports, so a matrix of the wrong size can also give
    // 0; callers check the size separately.
    int Wrong = 0;
    for (int Column = 1; Column <= Matrix.NrOfColumns(); ++Column)
        for (int Row = 1; Row <= Matrix.NrOfRows(); ++Row)
            Wrong += Matrix.Element(Column, Row) != Sign * Tag(Column, Row);
    return Wrong;
}

// The call to Element sits in decltype and is never run, so no matrix is built to find the type.
template <typename M>
using ElementOf = std::remove_cvref_t<decltype(std::declval<M>().Element(1, 1))>;

constexpr TElementOrder Orders[] = {eoColumns, eoRows};

}  // namespace

// 70 x 45 is wider and taller than one tile of the copy from rows and no multiple of it.
TYPED_TEST(MatrixTest, SetElementsPutsEachValueWhereElementReadsIt) {
    using T = ElementOf<TypeParam>;
    const std::pair<int, int> Shapes[] = {{1, 1}, {1, 4}, {4, 1}, {3, 2}, {70, 45}};
    for (const TElementOrder Order : Orders)
        for (const auto& [Columns, Rows] : Shapes) {
            SCOPED_TRACE(testing::Message() << Columns << " x " << Rows << " order " << Order);
            Counted<TypeParam> M;
            M.Matrix.Resize(5, 5);
            // No tag is -1, whatever its sign, so an element left over from before is counted as
            // misplaced.
            for (int Column = 1; Column <= 5; ++Column)
                for (int Row = 1; Row <= 5; ++Row) M.Matrix.SetElement(Column, Row, -1);
            M.Matrix.SetElements(Columns, Rows, Tags<T>(Columns, Rows, Order), Order);
            ASSERT_EQ(M.Matrix.NrOfColumns(), Columns);
            ASSERT_EQ(M.Matrix.NrOfRows(), Rows);
            EXPECT_EQ(Misplaced(M.Matrix), 0);
            // Again at the same size, into the store it has.
            const T* Store = M.Matrix.Data();
            // The opposite sign makes each new value differ from the one stored, so an element
            // that was skipped shows.
            M.Matrix.SetElements(Columns, Rows, Tags<T>(Columns, Rows, Order, -1), Order);
            EXPECT_EQ(Misplaced(M.Matrix, -1), 0);
            // A pointer from Data stays valid when the size does not change.
            EXPECT_EQ(M.Matrix.Data(), Store);
        }
}

TYPED_TEST(MatrixTest, SetElementsFiresOnceWhenEveryElementIsSet) {
    using T = ElementOf<TypeParam>;
    // Without SameSize the matrix starts at 1 x 1 and has to grow, with it the store is already
    // the right size; both ways must give a single event.
    for (const TElementOrder Order : Orders)
        for (const bool SameSize : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << Order << ", same size " << SameSize);
            TypeParam Matrix(nullptr);
            if (SameSize) Matrix.Resize(3, 2);
            int Changes = 0;
            std::vector<int> Seen;
            // Reads the matrix as the plot's handler does, when the event comes.
            Matrix.OnChange = [&](TObject* Sender) {
                EXPECT_EQ(Sender, &Matrix);
                ++Changes;
                // Recorded during the event: one fired between the resize and the copy would leave
                // a misplaced count above 0 here.
                Seen = {Matrix.NrOfColumns(), Matrix.NrOfRows(), Misplaced(Matrix)};
            };
            Matrix.SetElements(3, 2, Tags<T>(3, 2, Order), Order);
            EXPECT_EQ(Changes, 1);
            EXPECT_EQ(Seen, (std::vector<int>{3, 2, 0}));
        }
}

TYPED_TEST(MatrixTest, SetElementsOrderDefaultsToTheStoreOrder) {
    using T = ElementOf<TypeParam>;
    TypeParam Matrix(nullptr);
    // The shape is not square, so a default of eoRows would show: the second value, 102, would
    // land in column 2, row 1, where 201 belongs.
    Matrix.SetElements(3, 2, Tags<T>(3, 2, eoColumns));
    EXPECT_EQ(Misplaced(Matrix), 0);
}

TYPED_TEST(MatrixTest, SetElementsMayReadTheMatrixItself) {
    using T = ElementOf<TypeParam>;
    // The store read as rows: at the same size of a square, and at the size turned around.
    for (const auto& [Columns, Rows] : {std::pair{3, 3}, {3, 2}}) {
        TypeParam Matrix(nullptr);
        Matrix.SetElements(Rows, Columns, Tags<T>(Columns, Rows, eoRows));
        // The source is the store being replaced. For 3 x 2 it holds 101, 201, 301, 102, 202, 302
        // as a 2 x 3 matrix. Writing in place would overwrite values not yet read, and freeing the
        // store before the copy would leave the span dangling.
        Matrix.SetElements(Columns, Rows, std::span<const T>(Matrix.Data(), Columns * Rows),
                           eoRows);
        EXPECT_EQ(Misplaced(Matrix), 0) << Columns << " x " << Rows;
    }
    TypeParam Matrix(nullptr);
    Matrix.SetElements(3, 2, Tags<T>(3, 2, eoColumns));
    // Here source and target are the same elements in the same order, so the values must come
    // through unchanged.
    Matrix.SetElements(3, 2, std::span<const T>(Matrix.Data(), 6), eoColumns);
    EXPECT_EQ(Misplaced(Matrix), 0);
}

TYPED_TEST(MatrixTest, RefusedSetElementsNamesTheFaultAndChangesNothing) {
    using T = ElementOf<TypeParam>;
    // 0 x 2 comes with 0 values, which matches the product, so the size has to be checked in its
    // own right. For INT_MAX x 2 the expected count, 4294967294, does not fit an int and needs a
    // wider product.
    const struct {
        int Columns, Rows;
        size_t Values;
        const char* Message;
    } Cases[] = {
        {3, 2, 5, "cannot set 3 x 2 elements from 5 values: 6 expected"},
        {3, 2, 7, "cannot set 3 x 2 elements from 7 values: 6 expected"},
        {2, 3, 0, "cannot set 2 x 3 elements from 0 values: 6 expected"},
        {0, 2, 0, "cannot set 0 x 2 elements: a matrix is at least 1 x 1"},
        {4, -1, 4, "cannot set 4 x -1 elements: a matrix is at least 1 x 1"},
        {INT_MIN, INT_MIN, 1,
         "cannot set -2147483648 x -2147483648 elements: a matrix is at "
         "least 1 x 1"},
        {INT_MAX, 2, 2, "cannot set 2147483647 x 2 elements from 2 values: 4294967294 expected"},
    };
    for (const auto& C : Cases) {
        Counted<TypeParam> M;
        M.Matrix.SetName("Grid");
        M.Matrix.SetElements(3, 3, Tags<T>(3, 3, eoColumns));
        const int Before = M.Changes;
        // 7 is no tag, so even a partly done copy would be counted by Misplaced.
        const std::vector<T> Values(C.Values, T{7});
        // Both orders are tried on the same matrix, so the first refusal must leave it fit for the
        // second.
        for (const TElementOrder Order : Orders) {
            try {
                M.Matrix.SetElements(C.Columns, C.Rows, Values, Order);
                ADD_FAILURE() << "no exception for " << C.Message;
            } catch (const EQTZMatrixError& E) {
                EXPECT_EQ(std::string(E.what()), std::string("Component \"Grid\": ") + C.Message);
            }
        }
        EXPECT_EQ(M.Matrix.NrOfColumns(), 3) << C.Message;
        EXPECT_EQ(M.Matrix.NrOfRows(), 3) << C.Message;
        EXPECT_EQ(Misplaced(M.Matrix), 0) << C.Message;
        EXPECT_EQ(M.Changes, Before) << C.Message;
    }
}

// A store the machine cannot back is refused before anything changes, as by Resize.
TEST(MatrixMemoryTest, SetElementsBeyondTheAddressSpaceLimitChangesNothing) {
    const std::string Answer = RunInChildProcess([] {
        LimitAddressSpace(256 * MiB);
        TMatrix Grid(nullptr);
        Grid.SetName("Grid");
        Grid.SetElements(3, 2, Tags<double>(3, 2, eoRows), eoRows);
        int Changes = 0;
        // Set after the first SetElements, so the expected count is 0.
        Grid.OnChange = [&](TObject*) { ++Changes; };
        // 32 MB of values; with 100 bytes per element beside them the store takes 0.4 GB.
        const std::vector<double> Values(2000 * 2000, 1.0);
        Grid.SetCompanionBytesPerElement(100);
        std::string Result;
        for (const TElementOrder Order : Orders) {
            try {
                Grid.SetElements(2000, 2000, Values, Order);
                Result += "accepted";
            } catch (const EQTZMatrixError& E) {
                const std::string_view What = E.what();
                // The rest of the message holds figures that depend on the process, so it is cut
                // down to one word; a different message is passed on whole and shows up in the
                // failed comparison.
                Result += What.starts_with("Component \"Grid\": not enough memory on heap: ")
                              ? "refused"
                              : What;
            }
            Result += " " + std::to_string(Grid.NrOfColumns()) + " x " +
                      std::to_string(Grid.NrOfRows()) + ", " + std::to_string(Misplaced(Grid)) +
                      " misplaced, " + std::to_string(Changes) + " changes\n";
        }
        return Result;
    });
    const std::string Refused = "refused 3 x 2, 0 misplaced, 0 changes\n";
    // One line for each order, both with the 3 x 2 matrix and its tags intact.
    EXPECT_EQ(Answer, Refused + Refused);
}
