/*
 * Puts a std::ostream on top of a raw file descriptor. Text collects in the put area, and
 * overflow, sync and Close all empty it through Drain, the one place that calls write. Descriptor
 * and error live in the buffer object, where a recorded error stops further writes until Open
 * resets it.
 */
#include "sim/output/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_BINARY
#define O_BINARY 0  // POSIX files have no text mode; on Windows "\n" must stay one byte
#endif

namespace zsim {

OutputFile::OutputFile() : std::ostream(&buffer_) {}

OutputFile::~OutputFile() {
    Close();
}

bool OutputFile::Open(const std::string& path) {
    Close();
    buffer_.error = 0;
    buffer_.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_BINARY, 0666);
    if (buffer_.fd < 0) {
        buffer_.error = errno;
        setstate(std::ios::failbit);
        return false;
    }
    buffer_.Buffering(true);
    // Drops the fail and bad bits an earlier file left behind, so the same object can be opened
    // again.
    clear();
    return true;
}

bool OutputFile::Close() {
    if (buffer_.fd < 0)
        return buffer_.error == 0;
    buffer_.Drain();
    if (::close(buffer_.fd) != 0 && buffer_.error == 0)
        buffer_.error = errno;
    // Given up even when close failed, so a second Close cannot close a number that has since gone
    // to another file.
    buffer_.fd = -1;
    buffer_.Buffering(false);
    if (buffer_.error != 0)
        setstate(std::ios::badbit);
    return buffer_.error == 0;
}

std::string OutputFile::Reason() const {
    return buffer_.error == 0 ? std::string() : std::string(std::strerror(buffer_.error));
}

// Everything buffered goes to the file; after the first failure nothing more is tried, so the
// error stays the one that lost data.
bool OutputFile::Buffer::Drain() {
    const char* from = pbase();
    const char* to = pptr();
    // Reset before writing: text that cannot be written is dropped, not tried again.
    setp(data.data(), data.data() + data.size());
    while (error == 0 && from < to) {
        ssize_t n = ::write(fd, from, static_cast<std::size_t>(to - from));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        // A write may be short: if 4096 of 65536 bytes are taken, the loop continues with the
        // other 61440.
        from += n;
    }
    return error == 0;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (fd < 0 || !Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() {
    return fd >= 0 && Drain() ? 0 : -1;
}

}  // namespace zsim
