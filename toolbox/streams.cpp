/*
 * Moves raw bytes, strings and extended floats between C++ streams and big-endian data, and
 * restores stream positions. Reads go through BigEndianIStream::Read, which turns a short read
 * into an exception. Writes and seeks report nothing themselves; the state stays in the wrapped
 * stream.
 */
#include "toolbox/streams.h"

#include <algorithm>
#include <stdexcept>

#include "toolbox/float80.h"

void BigEndianIStream::Read(void* buffer, size_t n) {
    if (n == 0) return;
    stream_.read(static_cast<char*>(buffer), std::streamsize(n));
    if (!stream_ || size_t(stream_.gcount()) != n) throw std::out_of_range("Read past end of stream!");
}

std::vector<uint8_t> BigEndianIStream::ReadBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    Read(bytes.data(), n);
    return bytes;
}

double BigEndianIStream::Read80BitFloat() {
    unsigned char bytes[10];
    Read(bytes, sizeof(bytes));
    return ConvertFromIeeeExtended(bytes);
}

std::string BigEndianIStream::ReadPascalString(int padding) {
    uint8_t length = Read<uint8_t>();
    char chars[256];
    // One length byte allows at most 255 characters, so the 256-byte buffer suffices.
    Read(chars, length);
    std::string s(chars, std::find(chars, chars + length, '\0'));
    if (padding > 1) Skip((length + 1) % padding);
    return s;
}

std::string BigEndianIStream::ReadPascalString_FixedLength(int fieldSize) {
    uint8_t length = Read<uint8_t>();
    if (fieldSize <= 0) return {};
    std::vector<char> field;
    field.resize(size_t(fieldSize));
    // The whole field is consumed even when the length byte is smaller, leaving the stream at the
    // next field. A length of 40 in a 31-byte field yields 31 characters.
    Read(field.data(), field.size());
    return std::string(field.data(), std::min<size_t>(length, field.size()));
}

// A failed seek does not throw here; the next non-empty Read does.
void BigEndianIStream::Skip(std::streamoff n) { stream_.seekg(n, std::ios::cur); }
void BigEndianIStream::Goto(std::streamoff position) { stream_.seekg(position, std::ios::beg); }
std::streampos BigEndianIStream::Tell() { return stream_.tellg(); }

void BigEndianOStream::Write(const void* buffer, size_t n) {
    stream_.write(static_cast<const char*>(buffer), std::streamsize(n));
}

void BigEndianOStream::WriteRawString(const std::string& s) { Write(s.data(), s.size()); }
void BigEndianOStream::Goto(std::streamoff position) { stream_.seekp(position, std::ios::beg); }
std::streampos BigEndianOStream::Tell() { return stream_.tellp(); }

void WritePascalString(BigEndianOStream& stream, const std::string& s, int padding) {
    // Checked before the first write, so a refused string leaves the output untouched.
    if (s.size() >= 256) throw std::out_of_range("WritePascalString: must be <255 characters!");
    stream.Write<uint8_t>(uint8_t(s.size()));
    stream.WriteRawString(s);
    if (padding > 1) {
        for (size_t i = 0; i < (s.size() + 1) % size_t(padding); i++) stream.Write<uint8_t>(0);
    }
}

StreamPosGuard::StreamPosGuard(std::istream& stream) : stream_(stream), position_(stream.tellg()) {}

StreamPosGuard::~StreamPosGuard() {
    if (!armed_) return;
    // Must come first: seekg does nothing while the fail bit is set, as after a short read.
    stream_.clear();
    stream_.seekg(position_);
}
