// Writes .npy files byte by byte, as NumPy lays them out, for tests of the grid readers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The elements of an array of one dtype, held as the doubles they stand for.
struct TNpyArray {
    std::string Descr = "<f8";  // as NpyElement takes it
    bool FortranOrder = false;
    std::string Shape = "(2, 3)";  // the shape as NumPy writes it
    std::vector<double> Elements;  // in file order
    int Version = 1;
};

// The bytes of one element of Descr holding Value; Descr is '<', '>' or '|', then f4, f8, a
// signed or unsigned integer of 1, 2, 4 or 8 bytes (i1 .. u8) or b1. A float16 is given as
// its bits (f2), so that every pattern can be written.
inline std::string NpyElement(const std::string& Descr, double Value) {
    const bool Big = Descr[0] == '>';
    const char Kind = Descr[1];
    const size_t Size = static_cast<size_t>(std::stoi(Descr.substr(2)));
    unsigned char Bytes[8];
    auto Put = [&](auto Raw) { std::memcpy(Bytes, &Raw, sizeof Raw); };
    if (Kind == 'f' && Size == 2) {
        Put(static_cast<uint16_t>(Value));
    } else if (Kind == 'f' && Size == 4) {
        Put(static_cast<float>(Value));
    } else if (Kind == 'f') {
        Put(Value);
    } else if (Kind == 'u' || Kind == 'b') {
        const uint64_t U = static_cast<uint64_t>(Value);
        for (size_t I = 0; I < Size; ++I) Bytes[I] = static_cast<unsigned char>(U >> (8 * I));
        if (std::endian::native == std::endian::big)
            for (size_t I = 0; I < Size / 2; ++I) std::swap(Bytes[I], Bytes[Size - 1 - I]);
    } else {
        const int64_t I64 = static_cast<int64_t>(Value);
        if (Size == 1) Put(static_cast<int8_t>(I64));
        if (Size == 2) Put(static_cast<int16_t>(I64));
        if (Size == 4) Put(static_cast<int32_t>(I64));
        if (Size == 8) Put(I64);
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
