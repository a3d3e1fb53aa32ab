// Value types shared by every layer: points, rectangles and small sets.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qtz {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TPoint Point(int32_t X, int32_t Y) {
    return TPoint{X, Y};
}

// A coordinate or extent worked out in 64 bits, saturated to the 32 bits the types hold.
constexpr int32_t SaturateToInt32(int64_t Value) {
    // Both bounds are tested on the 64-bit value before the cast narrows it, so 3000000000 gives
    // 2147483647 instead of wrapping to a negative number.
    if (Value > INT32_MAX) return INT32_MAX;
    if (Value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(Value);
}

// Covers the columns Left..Right-1 and the rows Top..Bottom-1.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    // Negative when the edges are reversed: Left 10 and Right 4 give -6, so check IsEmpty before
    // using it as an extent.
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int32_t X, int32_t Y) const {
        // Right and Bottom are exclusive, so two rectangles that share an edge never both contain
        // the same point.
        return X >= Left && X < Right && Y >= Top && Y < Bottom;
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    return TRect{Left, Top, Right, Bottom};
}

constexpr TRect IntersectRect(const TRect& A, const TRect& B) {
    // The overlap runs from the larger of the near edges to the smaller of the far ones: 0..10 and
    // 5..20 give 5..10.
    TRect R{A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
            A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
    // Disjoint inputs leave crossed edges, such as Left 6 with Right 4; returning the zero
    // rectangle makes every empty result compare equal.
    if (R.IsEmpty()) return TRect{};
    return R;
}

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A set of up to 32 values of an unscoped enumeration, like the classic `set of`.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) {
        // Repeated items are harmless, since setting a bit twice changes nothing.
        for (E Item : Items) Include(Item);
    }

    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr TSet& Include(E Item) {
        FBits |= Bit(Item);
        return *this;
    }
    constexpr TSet& Exclude(E Item) {
        FBits &= ~Bit(Item);
        return *this;
    }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr uint32_t Bits() const { return FBits; }

    friend constexpr TSet operator+(TSet A, TSet B) { return FromBits(A.FBits | B.FBits); }
    // Items of B that A lacks have no effect.
    friend constexpr TSet operator-(TSet A, TSet B) { return FromBits(A.FBits & ~B.FBits); }
    friend constexpr TSet operator*(TSet A, TSet B) { return FromBits(A.FBits & B.FBits); }
    friend constexpr bool operator==(TSet A, TSet B) = default;

private:
    // Enumerator values must lie in 0..31, as a shift by 32 or more is undefined; value 2 maps to
    // mask 4.
    static constexpr uint32_t Bit(E Item) { return uint32_t{1} << static_cast<unsigned>(Item); }
    static constexpr TSet FromBits(uint32_t Bits) {
        TSet S;
        S.FBits = Bits;
        return S;
    }
    uint32_t FBits = 0;
};

}  // namespace qtz
