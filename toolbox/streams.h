// Big-endian readers and writers over any byte stream, and a guard that puts
// a stream back where it was.
#pragma once
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

class BigEndianIStream {
public:
    explicit BigEndianIStream(std::istream& stream) : stream_(stream) {}

    // Throws std::out_of_range "Read past end of stream!" on a short read.
    void Read(void* buffer, size_t n);

    template <typename T>
    T Read() {
        static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
        uint8_t bytes[sizeof(T)];
        Read(bytes, sizeof(T));
        uint8_t reversed[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); i++) reversed[i] = bytes[sizeof(T) - 1 - i];
        T value;
        std::memcpy(&value, reversed, sizeof(T));
        return value;
    }

    std::vector<uint8_t> ReadBytes(size_t n);
    double Read80BitFloat();
    // A length byte and its characters, cut at the first NUL; the field is then
    // padded to a multiple of padding bytes.
    std::string ReadPascalString(int padding = 1);
    // A length byte and a field of fieldSize bytes; never reads past the field.
    std::string ReadPascalString_FixedLength(int fieldSize);
    void Skip(std::streamoff n);
    void Goto(std::streamoff position);
    std::streampos Tell();

private:
    std::istream& stream_;
};

class BigEndianOStream {
public:
    explicit BigEndianOStream(std::ostream& stream) : stream_(stream) {}

    void Write(const void* buffer, size_t n);

    template <typename T>
    void Write(T value) {
        static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        uint8_t reversed[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); i++) reversed[i] = bytes[sizeof(T) - 1 - i];
        Write(reversed, sizeof(T));
    }

    void WriteRawString(const std::string& s);
    void Goto(std::streamoff position);
    std::streampos Tell();

private:
    std::ostream& stream_;
};

// Throws std::out_of_range for a string of 256 characters or more.
void WritePascalString(BigEndianOStream& stream, const std::string& s, int padding = 1);

class StreamPosGuard {
public:
    explicit StreamPosGuard(std::istream& stream);
    ~StreamPosGuard();
    StreamPosGuard(const StreamPosGuard&) = delete;
    StreamPosGuard& operator=(const StreamPosGuard&) = delete;
    void Cancel() { armed_ = false; }

private:
    std::istream& stream_;
    std::streampos position_;
    bool armed_ = true;
};
