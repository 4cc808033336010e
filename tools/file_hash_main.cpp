// Prints the data-file hash of a file, or writes it as a C++ header for the build:
//   zembrix_file_hash FILE
//   zembrix_file_hash --header FILE HEADER
#include "core/platform/data_file_hash.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char* argv[]) {
    const bool header = argc == 4 && std::strcmp(argv[1], "--header") == 0;
    if (!header && argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --header FILE HEADER\n", argv[0]);
        return 2;
    }
    const char* file = header ? argv[2] : argv[1];
    const std::uint32_t hash = zembrix::DataFileHash(file);
    if (hash == 0) {
        std::fprintf(stderr, "%s: cannot hash \"%s\" (missing, unreadable or empty)\n", argv[0], file);
        return 1;
    }
    if (!header) {
        std::printf("0x%08X\n", unsigned(hash));
        return 0;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    char line[64];
    std::snprintf(line, sizeof line, "#define ZEMBRIX_PICTURE_ARCHIVE_HASH 0x%08Xu\n", unsigned(hash));
    out << "#pragma once\n// Generated at build time from the picture archive the build ships.\n" << line;
    return out.good() ? 0 : 1;
}
