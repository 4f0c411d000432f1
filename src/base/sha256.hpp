#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vezu {

// SHA-256, fed in pieces: it names a listing by its bytes, so the same
// listing added twice is known as one.
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // The digest; the object is spent afterwards.
    std::array<std::uint8_t, 32> finish();

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest of some bytes in 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
std::string toHex(const std::array<std::uint8_t, 32>& digest);

} // namespace vezu
