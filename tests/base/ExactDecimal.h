// An exact decimal expansion of doubles for checking the decimal text engine: the double's
// mantissa times a power of two, multiplied out with a small big-integer routine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace exact {

// |value| = 0.Digits x 10^Exponent; Digits has no leading zeros and is empty for zero.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// A big unsigned integer in base 10^9, least significant limb first.
class TBigInt {
public:
    explicit TBigInt(uint64_t Value) {
        while (Value > 0) {
            FLimbs.push_back(static_cast<uint32_t>(Value % Base));
            Value /= Base;
        }
    }
    void Multiply(uint32_t Factor) {
        uint64_t Carry = 0;
        for (uint32_t& Limb : FLimbs) {
            uint64_t Product = uint64_t{Limb} * Factor + Carry;
            Limb = static_cast<uint32_t>(Product % Base);
            Carry = Product / Base;
        }
        while (Carry > 0) {
            FLimbs.push_back(static_cast<uint32_t>(Carry % Base));
            Carry /= Base;
        }
    }
    std::string Decimal() const {
        if (FLimbs.empty()) return "";
        std::string Text = std::to_string(FLimbs.back());
        for (size_t i = FLimbs.size() - 1; i-- > 0;) {
            std::string Limb = std::to_string(FLimbs[i]);
            Text += std::string(9 - Limb.size(), '0') + Limb;
        }
        return Text;
    }

private:
    static constexpr uint64_t Base = 1000000000;
    std::vector<uint32_t> FLimbs;
};

// The exact decimal value of a finite double.
inline TDecimal Expand(double Value) {
    TDecimal Result;
    Result.Negative = std::signbit(Value);
    if (Value == 0) return Result;
    int BinaryExponent = 0;
    double Fraction = std::frexp(std::fabs(Value), &BinaryExponent);
    // |Value| = Mantissa x 2^(BinaryExponent - 53), Mantissa a 53-bit integer
    uint64_t Mantissa = static_cast<uint64_t>(std::ldexp(Fraction, 53));
    int Power = BinaryExponent - 53;
    TBigInt Number(Mantissa);
    int DecimalShift = 0;
    if (Power >= 0) {
        for (; Power >= 16; Power -= 16) Number.Multiply(1u << 16);
        Number.Multiply(1u << Power);
    } else {
        // m / 2^k = m x 5^k / 10^k
        DecimalShift = -Power;
        int Fives = -Power;
        for (; Fives >= 12; Fives -= 12) Number.Multiply(244140625u);  // 5^12
        for (; Fives > 0; --Fives) Number.Multiply(5);
    }
    std::string Digits = Number.Decimal();
    size_t Last = Digits.find_last_not_of('0');
    Result.Digits = Digits.substr(0, Last + 1);
    Result.Exponent = static_cast<int>(Digits.size()) - DecimalShift;
    return Result;
}

// Adds one unit at digit position Position (0 is the first digit) to the digit string and cuts it
// there, so that a carry through all the digits adds a leading "1".
inline TDecimal AddUnitAndCut(const TDecimal& Number, int Position) {
    TDecimal Result = Number;
    Result.Digits.resize(static_cast<size_t>(Position), '0');
    int i = Position - 1;
    for (; i >= 0 && Result.Digits[static_cast<size_t>(i)] == '9'; --i)
        Result.Digits[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
        ++Result.Digits[static_cast<size_t>(i)];
    } else {
        Result.Digits.insert(Result.Digits.begin(), '1');
        Result.Exponent += 1;
    }
    return Result;
}

inline TDecimal Zero(bool Negative) {
    return TDecimal{Negative, "", 0};
}

// Keep leading digits, rounded to nearest with ties to the even digit.
inline TDecimal RoundNearestEven(const TDecimal& Number, int Keep) {
    int Size = static_cast<int>(Number.Digits.size());
    if (Keep >= Size) return Number;
    if (Keep < 0) return Zero(Number.Negative);
    std::string Tail = Number.Digits.substr(static_cast<size_t>(Keep));
    bool AboveHalf =
        Tail[0] > '5' || (Tail[0] == '5' && Tail.find_first_not_of('0', 1) != std::string::npos);
    bool Half = Tail[0] == '5' && !AboveHalf;
    bool LastOdd = Keep > 0 && (Number.Digits[static_cast<size_t>(Keep) - 1] - '0') % 2 == 1;
    if (AboveHalf || (Half && LastOdd)) return AddUnitAndCut(Number, Keep);
    TDecimal Result = Number;
    Result.Digits.resize(static_cast<size_t>(Keep));
    if (Result.Digits.empty()) return Zero(Number.Negative);
    return Result;
}

// Keep leading digits, rounded half up: half a unit is added and the rest cut.
inline TDecimal RoundHalfUp(const TDecimal& Number, int Keep) {
    int Size = static_cast<int>(Number.Digits.size());
    if (Keep >= Size) return Number;
    if (Keep < 0) return Zero(Number.Negative);
    // digits + 5 at position Keep, then cut at Keep
    TDecimal Sum = Number;
    int i = Keep;
    char Added = static_cast<char>(Sum.Digits[static_cast<size_t>(i)] + 5);
    Sum.Digits[static_cast<size_t>(i)] = Added;
    if (Added <= '9') {
        Sum.Digits.resize(static_cast<size_t>(Keep));
        if (Sum.Digits.empty()) return Zero(Number.Negative);
        return Sum;
    }
    return AddUnitAndCut(Number, Keep);
}

// The number without trailing zeros, so that equal values compare equal.
inline TDecimal Normalized(TDecimal Number) {
    size_t First = Number.Digits.find_first_not_of('0');
    if (First == std::string::npos) return Zero(Number.Negative);
    Number.Exponent -= static_cast<int>(First);
    Number.Digits.erase(0, First);
    Number.Digits.resize(Number.Digits.find_last_not_of('0') + 1);
    return Number;
}

// The fixed text with Decimals decimals, written digit by digit from the value's place values.
inline std::string FixedText(const TDecimal& Number, int Decimals, bool MinusOnZero) {
    std::string Integer, Fraction;
    for (int Place = std::max(Number.Exponent, 1) - 1; Place >= -Decimals; --Place) {
        int Position = Number.Exponent - 1 - Place;
        char Digit = Position >= 0 && Position < static_cast<int>(Number.Digits.size())
                         ? Number.Digits[static_cast<size_t>(Position)]
                         : '0';
        (Place >= 0 ? Integer : Fraction) += Digit;
    }
    bool AllZero = (Integer + Fraction).find_first_not_of('0') == std::string::npos;
    std::string Sign = Number.Negative && (MinusOnZero || !AllZero) ? "-" : "";
    return Sign + Integer + (Decimals > 0 ? "." + Fraction : "");
}

// The fixed text of a value expanded to 18 significant digits and rounded half up to Decimals.
inline std::string FixedHalfUpText(double Value, int Decimals, bool MinusOnZero) {
    TDecimal Exact = Expand(Value);
    TDecimal Digits18 = RoundNearestEven(Exact, 18);
    return FixedText(RoundHalfUp(Digits18, Digits18.Exponent + Decimals), Decimals, MinusOnZero);
}

// Finite doubles that stress the rounding: random bit patterns over the whole range, short
// decimals ending in 5 (near decimal halfway points), and exact binary halves.
inline std::vector<double> SampleValues(uint32_t Seed, int Count) {
    std::mt19937_64 Random(Seed);
    std::vector<double> Values;
    for (int i = 0; i < Count; ++i) {
        double Value = 0;
        switch (i % 4) {
            case 0: {
                uint64_t Bits = Random();
                if (((Bits >> 52) & 0x7FF) == 0x7FF) Bits ^= uint64_t{1} << 62;
                std::memcpy(&Value, &Bits, sizeof Value);
                break;
            }
            case 1: {
                double Scale = std::pow(10.0, static_cast<int>(Random() % 12));
                Value = static_cast<double>(Random() % 1000000 * 10 + 5) / Scale;
                break;
            }
            case 2:
                Value = std::ldexp(static_cast<double>(Random() % 4096 * 2 + 1),
                                   -static_cast<int>(Random() % 12 + 1));
                break;
            default:
                Value = std::ldexp(static_cast<double>(Random() >> 11),
                                   static_cast<int>(Random() % 120) - 100);
        }
        Values.push_back(Random() % 2 ? -Value : Value);
    }
    return Values;
}

}  // namespace exact
