// The whole of a file as the tests compare it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Path's bytes as they are on disk; empty for a file that cannot be opened.
inline std::string FileBytes(const std::filesystem::path& Path) {
    std::ostringstream Bytes;
    Bytes << std::ifstream(Path, std::ios::binary).rdbuf();
    return Bytes.str();
}
