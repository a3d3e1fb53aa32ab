// Decoded pictures for tests that check what a saved file holds.
#pragma once

#include <jpeglib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A decoded picture: its size and RGB pixels; empty when the file could not be read.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> RGB;
    std::array<int, 3> At(int X, int Y) const {
        const uint8_t* P = &RGB[(static_cast<size_t>(Y) * Width + X) * 3];
        return {P[0], P[1], P[2]};
    }
};

inline TPicture ReadJpeg(const std::string& Path) {
    TPicture Picture;
    FILE* File = std::fopen(Path.c_str(), "rb");
    if (!File) return Picture;
    jpeg_decompress_struct Info;
    jpeg_error_mgr Error;
    Info.err = jpeg_std_error(&Error);
    jpeg_create_decompress(&Info);
    jpeg_stdio_src(&Info, File);
    jpeg_read_header(&Info, TRUE);
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    Picture.Width = static_cast<int>(Info.output_width);
    Picture.Height = static_cast<int>(Info.output_height);
    Picture.RGB.resize(static_cast<size_t>(Picture.Width) * Picture.Height * 3);
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW Row = Picture.RGB.data() + Info.output_scanline * Picture.Width * 3;
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    std::fclose(File);
    return Picture;
}
