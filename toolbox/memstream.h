// A read-write stream over a caller-owned block of memory, so handles can be
// parsed with the same readers as files. It never allocates or grows, and it
// refuses seeks outside its block.
#pragma once
#include <cstddef>
#include <iostream>
#include <streambuf>

class membuf : public std::streambuf {
public:
    membuf(char* begin, size_t size);

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    char* begin_;
    char* end_;
};

namespace Kestrix::Detail {
struct MembufHolder {
    MembufHolder(char* begin, size_t size) : buffer(begin, size) {}
    membuf buffer;
};
}  // namespace Kestrix::Detail

class memstream : private Kestrix::Detail::MembufHolder, public std::iostream {
public:
    memstream(void* begin, size_t size);
};
