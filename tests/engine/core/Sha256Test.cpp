/*
 * Checks SHA-256 in two ways. The one-call form Of is compared, as hex text, with published
 * digests; the streaming form, Update called repeatedly and then Finish, is compared with Of on
 * the same bytes. Each piece size starts with a new hasher.
 */
#include "engine/core/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the high half of each byte first: 0xe3 gives 14 and 3, so "e3".
std::string Hex(const engine::Sha256::Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The published test vectors: empty, one block, padding that spills into a second block, and
// many blocks.
TEST(Sha256, MatchesTheKnownDigests) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(engine::Sha256::Of(c.input)), c.digest) << c.input.size() << " bytes";
}

TEST(Sha256, PiecesOfAnySizeGiveTheWholeDigest) {
    std::string text;
    // The cast wraps past one byte. As 7 and 256 share no factor, the first 256 steps give every
    // byte value once, zero included.
    for (int i = 0; i < 300; ++i) text += static_cast<char>(i * 7 + 3);
    const auto whole = engine::Sha256::Of(text);
    for (std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 129u}) {
        engine::Sha256 sum;
        // substr shortens the last piece: with 55, five full pieces and then 25 bytes.
        for (std::size_t at = 0; at < text.size(); at += piece)
            sum.Update(std::string_view(text).substr(at, piece));
        EXPECT_EQ(sum.Finish(), whole) << "pieces of " << piece;
    }
}

}  // namespace
