// SHA-256 of bytes fed in pieces: content keys (the picture cache's) that must not collide by
// accident. Our own, so the same key comes out wherever the engine is built, the browser too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(std::string_view bytes);
    // The digest of everything fed so far; the object is spent afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, 64> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;  // bytes fed
};

}  // namespace engine
