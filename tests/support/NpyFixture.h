// Writes .npy files byte by byte, as NumPy lays them out, for tests of the grid readers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The elements of an array of one dtype, held as the doubles they stand for.
struct TNpyArray {
    std::string Descr = "<f8";  // '<' or '>', then f4, f8, i4 or i8
    bool FortranOrder = false;
    std::string Shape = "(2, 3)";  // the shape as NumPy writes it
    std::vector<double> Elements;  // in file order
    int Version = 1;
};

// The bytes of one element of Descr holding Value.
inline std::string NpyElement(const std::string& Descr, double Value) {
    const bool Big = Descr[0] == '>';
    const size_t Size = Descr[2] == '4' ? 4 : 8;
    unsigned char Bytes[8];
    if (Descr[1] == 'f' && Size == 4) {
        const float F = static_cast<float>(Value);
        std::memcpy(Bytes, &F, 4);
    } else if (Descr[1] == 'f') {
        std::memcpy(Bytes, &Value, 8);
    } else if (Size == 4) {
        const int32_t I = static_cast<int32_t>(Value);
        std::memcpy(Bytes, &I, 4);
    } else {
        const int64_t I = static_cast<int64_t>(Value);
        std::memcpy(Bytes, &I, 8);
    }
    std::string Out(reinterpret_cast<const char*>(Bytes), Size);
    if (Big != (std::endian::native == std::endian::big))
        Out = std::string(Out.rbegin(), Out.rend());
    return Out;
}

// A whole .npy file: magic, version, header length, the header dict padded with blanks to a
// multiple of 64 bytes and ending in a newline, then the elements.
inline std::string NpyHeaderBytes(const std::string& Dict, int Version) {
    const size_t LengthSize = Version == 1 ? 2 : 4;
    const size_t Prefix = 8 + LengthSize;
    std::string Header = Dict;
    while ((Prefix + Header.size() + 1) % 64 != 0) Header += ' ';
    Header += '\n';
    std::string Out = "\x93NUMPY";
    Out += static_cast<char>(Version);
    Out += '\0';
    for (size_t I = 0; I < LengthSize; ++I)
        Out += static_cast<char>((Header.size() >> (8 * I)) & 0xFF);
    return Out + Header;
}

inline std::string NpyBytes(const TNpyArray& Array) {
    std::string Out = NpyHeaderBytes("{'descr': '" + Array.Descr + "', 'fortran_order': " +
                                         (Array.FortranOrder ? "True" : "False") +
                                         ", 'shape': " + Array.Shape + ", }",
                                     Array.Version);
    for (double Value : Array.Elements) Out += NpyElement(Array.Descr, Value);
    return Out;
}
