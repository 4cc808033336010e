// A program that a self-update may install in the tests: with the self-check switch it prints the
// version in ZEMBRIX_STUB_VERSION (as the real program prints its own) and ends, or, with
// ZEMBRIX_STUB_HANG set, hangs without a word; otherwise it ends at once with exit code 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--self-check") == 0) {
        if (std::getenv("ZEMBRIX_STUB_HANG"))
            for (;;)
                pause();
        const char* version = std::getenv("ZEMBRIX_STUB_VERSION");
        std::printf("%s\n", version ? version : "");
    }
    return 0;
}
