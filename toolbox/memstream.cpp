/*
 * Serves iostream reads and writes straight from a caller's memory block, with seeks passing
 * through one bounds check.
 */
#include "toolbox/memstream.h"

membuf::membuf(char* begin, size_t size) : begin_(begin), end_(begin + size) {
    setg(begin_, begin_, end_);
    setp(begin_, end_);
}

// With both in and out set, a seek from cur counts from the read position and moves both positions
// there.
membuf::pos_type membuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) {
    const off_type size = end_ - begin_;
    const bool in = (which & std::ios_base::in) != 0;
    const bool out = (which & std::ios_base::out) != 0;
    if (!in && !out) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur) {
        base = in ? gptr() - begin_ : pptr() - begin_;
    } else if (dir == std::ios_base::end) {
        base = size;
    }
    // Refused rather than clamped: a position outside the block means a misread.
    if ((off > 0 && base > size - off) || (off < 0 && base < -off)) return pos_type(off_type(-1));
    const off_type target = base + off;
    if (in) setg(begin_, begin_ + target, end_);
    if (out) setp(begin_ + target, end_);
    return pos_type(target);
}

membuf::pos_type membuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

// MembufHolder comes first among the bases, so buffer is built before std::iostream takes its
// address.
memstream::memstream(void* begin, size_t size)
    : Kestrix::Detail::MembufHolder(static_cast<char*>(begin), size), std::iostream(&buffer) {}
