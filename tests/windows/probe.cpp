// Run by the Windows test stage before anything else: a Wine that cannot run 32-bit programs
// exits 0 without a word, so the stage looks for this line instead of trusting the status.
#include <cstdio>

int main() {
    std::printf("zentrel wine probe: %d-bit\n", static_cast<int>(sizeof(void*) * 8));
    return 0;
}
