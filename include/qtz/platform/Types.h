/// @file
/// Value types shared by every layer: colours, points, rectangles, sizes and small sets.
#pragma once

#include <cstdint>
#include <initializer_list>

/// Everything of the pack: the components, their platform layer and the Qt desktop host.
namespace qtz {

/// A colour, 0x00BBGGRR (red in the low byte). A value with the high byte 0x80 names a system
/// colour by the index in its low byte; the canvas resolves it with ColorToRGB when it draws.
using TColor = int32_t;

/// A point in pixels; Y grows downwards.
struct TPoint {
    int32_t X = 0;  ///< The column.
    int32_t Y = 0;  ///< The row.
    /// Equal when both coordinates are.
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

/// The point (X, Y).
constexpr TPoint Point(int32_t X, int32_t Y) {
    return TPoint{X, Y};
}

/// A coordinate or extent worked out in 64 bits, saturated to the 32 bits the types hold:
/// values beyond the range become INT32_MAX or INT32_MIN.
constexpr int32_t SaturateToInt32(int64_t Value) {
    if (Value > INT32_MAX) return INT32_MAX;
    if (Value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(Value);
}

/// A rectangle of pixels: the columns Left to Right - 1 and the rows Top to Bottom - 1.
struct TRect {
    int32_t Left = 0;    ///< The first column.
    int32_t Top = 0;     ///< The first row.
    int32_t Right = 0;   ///< The column just after the last.
    int32_t Bottom = 0;  ///< The row just after the last.

    /// Right - Left; negative when the sides are swapped. The caller keeps the difference
    /// inside 32 bits.
    constexpr int32_t Width() const { return Right - Left; }
    /// Bottom - Top; negative when the sides are swapped. The caller keeps the difference
    /// inside 32 bits.
    constexpr int32_t Height() const { return Bottom - Top; }
    /// Covers no pixel: Right <= Left or Bottom <= Top.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// The pixel (X, Y) lies inside.
    constexpr bool Contains(int32_t X, int32_t Y) const {
        return X >= Left && X < Right && Y >= Top && Y < Bottom;
    }
    /// Equal when all four sides are.
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle with the given sides, as they are (not sorted).
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    return TRect{Left, Top, Right, Bottom};
}

/// The pixels both A and B cover; an empty intersection is the rectangle (0, 0, 0, 0).
constexpr TRect IntersectRect(const TRect& A, const TRect& B) {
    TRect R{A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
            A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
    if (R.IsEmpty()) return TRect{};
    return R;
}

/// An extent in pixels.
struct TSize {
    int32_t cx = 0;  ///< The width.
    int32_t cy = 0;  ///< The height.
    /// Equal when both extents are.
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

/// A set of values of an unscoped enumeration E whose values lie in 0 to 31.
/// @tparam E The enumeration.
template <typename E>
class TSet {
public:
    /// The empty set.
    constexpr TSet() = default;
    /// The set of Items, as in `TShiftState{ssLeft, ssShift}`.
    constexpr TSet(std::initializer_list<E> Items) {
        for (E Item : Items) Include(Item);
    }

    /// Item is in the set.
    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    /// Adds Item and returns the set, so that calls chain.
    constexpr TSet& Include(E Item) {
        FBits |= Bit(Item);
        return *this;
    }
    /// Removes Item and returns the set, so that calls chain.
    constexpr TSet& Exclude(E Item) {
        FBits &= ~Bit(Item);
        return *this;
    }
    /// No value is in the set.
    constexpr bool IsEmpty() const { return FBits == 0; }
    /// The set as a bit mask: bit n stands for the value n.
    constexpr uint32_t Bits() const { return FBits; }

    /// The union: the values in A or B.
    friend constexpr TSet operator+(TSet A, TSet B) { return FromBits(A.FBits | B.FBits); }
    /// The difference: the values in A but not in B.
    friend constexpr TSet operator-(TSet A, TSet B) { return FromBits(A.FBits & ~B.FBits); }
    /// The intersection: the values in both A and B.
    friend constexpr TSet operator*(TSet A, TSet B) { return FromBits(A.FBits & B.FBits); }
    /// Equal when they hold the same values.
    friend constexpr bool operator==(TSet A, TSet B) = default;

private:
    static constexpr uint32_t Bit(E Item) { return uint32_t{1} << static_cast<unsigned>(Item); }
    static constexpr TSet FromBits(uint32_t Bits) {
        TSet S;
        S.FBits = Bits;
        return S;
    }
    uint32_t FBits = 0;
};

}  // namespace qtz
