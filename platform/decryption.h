// The data-decryption service: password-protected files such as the
// character libraries. Algorithm 2 is Argon2id key derivation followed by
// XChaCha20-Poly1305; the layout is described in docs/libraries.md.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr int kLibraryAlgorithm = 2;

// Argon2id cost, stored in every file so a file can be read whatever the
// cost it was made with.
struct KeyDerivationCost {
  uint32_t opsLimit = 0;
  uint32_t memLimitKiB = 0;
};

// The cost the library maker uses: a run's start has to stay well under a
// fifth of a second on a modest machine.
KeyDerivationCost DefaultKeyDerivationCost();

// The highest cost a reader accepts. A file asking for more is refused
// before any work, so a crafted file cannot make the reader spend seconds
// or gigabytes (the defaults allow about four times the maker's cost).
struct DecryptionLimits {
  uint32_t maxOpsLimit = 4;
  uint32_t maxMemLimitKiB = 64 * 1024;
};

// Encrypts `plain` with `password` (bytes, used as they are) under
// `algorithm` with a fresh random salt and nonce; nullopt for an unknown
// algorithm, a cost outside libsodium's range or a failure of the library.
std::optional<std::string> EncryptData(std::string_view plain, std::string_view password, int algorithm,
                                       KeyDerivationCost cost = DefaultKeyDerivationCost());

// The plain bytes, or nullopt when the data is not such a file, was made
// with another algorithm or password, is truncated or was altered anywhere
// (header included). Never returns partial or unauthenticated bytes.
std::optional<std::string> DecryptData(std::string_view encrypted, std::string_view password, int algorithm,
                                       const DecryptionLimits& limits = {});

}  // namespace velmora
