#include <gtest/gtest.h>

#include <climits>

#include "qtz/matrix/QTZ_matrix.h"

using namespace qtz;

namespace {

// Counts the change notifications of a matrix.
template <typename M>
struct Counted {
    M Matrix{nullptr};
    int Changes = 0;
    Counted() {
        Matrix.OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Matrix);
            ++Changes;
        };
    }
};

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
    const int Before = M.Changes;
    for (auto [c, r] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}, {-1, -1}, {INT_MAX, INT_MIN}}) {
        M.Matrix.SetElement(c, r, 7);
        EXPECT_EQ(M.Matrix.Element(c, r), 0) << c << "," << r;
    }
    EXPECT_EQ(M.Changes, Before);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) EXPECT_EQ(M.Matrix.Element(c, r), 0);
}

TYPED_TEST(MatrixTest, EveryWriteInsideFiresOnChangeAfterStoring) {
    Counted<TypeParam> M;
    M.Matrix.Resize(2, 2);
    const int Before = M.Changes;
    TypeParam* Seen = &M.Matrix;
    M.Matrix.OnChange = [&](TObject*) {
        EXPECT_EQ(Seen->Element(2, 1), 5);
        ++M.Changes;
    };
    M.Matrix.SetElement(2, 1, 5);
    M.Matrix.SetElement(2, 1, 5);
    EXPECT_EQ(M.Changes, Before + 2);
}

TYPED_TEST(MatrixTest, CountSettersRaiseValuesBelowOne) {
    Counted<TypeParam> M;
    M.Matrix.Resize(5, 5);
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
    const int Before = M.Changes;
    // The first product overflows 64 bits of bytes; the second cannot be backed by memory.
    for (auto [c, r] : {std::pair{INT_MAX, INT_MAX}, {1 << 20, 1 << 20}}) {
        try {
            M.Matrix.Resize(c, r);
            ADD_FAILURE() << "no exception for " << c << " x " << r;
        } catch (const EQTZMatrixError& E) {
            EXPECT_STREQ(E.what(), "Component \"Grid\": not enough memory on heap");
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
        EXPECT_NE(dynamic_cast<const Exception*>(&E), nullptr);
        EXPECT_STREQ(E.what(), "Component \"\": not enough memory on heap");
    }
}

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
    M.MinMax(5, 1, 2, 3, Min, Max);  // columns 2..5, rows 1..3
    EXPECT_EQ(Min, 2001.0);
    EXPECT_EQ(Max, 5003.0);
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
    auto* M = new TMatrix(Owner);
    EXPECT_EQ(M->Owner(), Owner);
    EXPECT_EQ(Owner->ComponentCount(), 1);
    delete Owner;  // LeakSanitizer reports the matrix if the owner did not delete it
}

}  // namespace
