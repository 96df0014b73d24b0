// A file written through a std::ostream that remembers why writing failed: the errno of the first
// write, flush or close that went wrong, taken at the moment it went wrong (a later call may
// change errno before anyone looks). Buffered like an ofstream.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace zsim {

class OutputFile : public std::ostream {
public:
    OutputFile();
    ~OutputFile() override;  // Close()
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or truncates `path`; false, with Error(), when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return buffer_.fd >= 0; }
    // Writes what is buffered and closes; false when anything written since Open was lost.
    bool Close();
    // The errno of the first failure since Open, or 0.
    int Error() const { return buffer_.error; }
    // "No space left on device" and the like; "" without a failure.
    std::string Reason() const;

private:
    struct Buffer : std::streambuf {
        int fd = -1;
        int error = 0;
        std::array<char, 64 * 1024> data{};

        // Start and stop buffering (the put area is the whole buffer, or none).
        void Buffering(bool on) {
            on ? setp(data.data(), data.data() + data.size()) : setp(nullptr, nullptr);
        }
        bool Drain();
        int_type overflow(int_type c) override;
        int sync() override;
    };
    Buffer buffer_;
};

}  // namespace zsim
