#include <gtest/gtest.h>

#include <string>

#include "base/sha256.hpp"

namespace vezu {
namespace {

struct KnownDigest {
    std::string input;
    const char* hex;
};

// The published test vectors, including a message whose padding needs a
// second block and one of many blocks.
TEST(Sha256, GivesThePublishedDigests) {
    const KnownDigest cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const KnownDigest& c : cases) {
        EXPECT_EQ(sha256Hex(c.input), c.hex) << c.input.size() << " bytes";
    }
}

// A file is fed in reads of any size: the pieces must not change the digest,
// whichever block boundary they cross.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    std::string whole;
    for (int i = 0; i < 300; ++i) {
        whole += static_cast<char>(i * 7);
    }
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
        Sha256 sha;
        for (std::size_t at = 0; at < whole.size(); at += piece) {
            sha.add(std::string_view(whole).substr(at, piece));
        }
        EXPECT_EQ(toHex(sha.finish()), sha256Hex(whole)) << "pieces of " << piece;
    }
}

} // namespace
} // namespace vezu
