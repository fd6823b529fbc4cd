// Big-endian field helpers for report payloads and answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kpad {

using Bytes = std::vector<uint8_t>;

// Appends the low 16/24/32 bits of v, high byte first.
inline void putBe16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
inline void putBe24(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v >> 16));
    putBe16(out, v);
}
inline void putBe32(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    putBe24(out, v);
}

// A read-only view of received bytes. Reads past the end yield 0, so a short
// answer can never make a decoder read memory it was not given.
class ByteView {
public:
    ByteView(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteView(const Bytes& b) : data_(b.data()), size_(b.size()) {}

    size_t size() const { return size_; }
    bool has(size_t count) const { return size_ >= count; }
    uint8_t u8(size_t i) const { return i < size_ ? data_[i] : 0; }
    uint32_t be16(size_t i) const { return uint32_t(u8(i)) << 8 | u8(i + 1); }
    uint32_t be24(size_t i) const { return uint32_t(u8(i)) << 16 | be16(i + 1); }
    uint32_t be32(size_t i) const { return uint32_t(u8(i)) << 24 | be24(i + 1); }
    uint32_t le32(size_t i) const {
        return uint32_t(u8(i)) | uint32_t(u8(i + 1)) << 8 | uint32_t(u8(i + 2)) << 16 |
               uint32_t(u8(i + 3)) << 24;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace kpad
