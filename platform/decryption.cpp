#include "platform/decryption.h"

#include <sodium.h>

#include <array>
#include <cstring>

namespace velmora {
namespace {

// Layout, all integers little-endian:
//   magic "VMLB" | version 1 | algorithm | opsLimit u32 | memLimitKiB u32 |
//   salt 16 | nonce 24 | ciphertext with its 16-byte tag
// The whole header is authenticated as associated data.
constexpr std::array<char, 4> kMagic = {'V', 'M', 'L', 'B'};
constexpr unsigned char kVersion = 1;
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kOpsOffset = kMagic.size() + 2;
constexpr size_t kMemOffset = kOpsOffset + 4;
constexpr size_t kSaltOffset = kMemOffset + 4;
constexpr size_t kNonceOffset = kSaltOffset + kSaltBytes;
constexpr size_t kHeaderBytes = kNonceOffset + kNonceBytes;

static_assert(kSaltBytes == 16 && kNonceBytes == 24 && kTagBytes == 16 && kKeyBytes == 32);

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetU32(std::string_view data, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(data[offset + static_cast<size_t>(i)]);
  }
  return value;
}

bool CostWithinLibsodium(KeyDerivationCost cost) {
  const unsigned long long memBytes = static_cast<unsigned long long>(cost.memLimitKiB) * 1024ULL;
  return cost.opsLimit >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.opsLimit <= crypto_pwhash_argon2id_OPSLIMIT_MAX &&
         memBytes >= crypto_pwhash_argon2id_MEMLIMIT_MIN && memBytes <= crypto_pwhash_argon2id_MEMLIMIT_MAX;
}

// Wipes the key however the function is left.
struct Key {
  std::array<unsigned char, kKeyBytes> bytes{};
  ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool DeriveKey(Key& key, std::string_view password, const unsigned char* salt, KeyDerivationCost cost) {
  return crypto_pwhash(key.bytes.data(), key.bytes.size(), password.data(), password.size(), salt, cost.opsLimit,
                       static_cast<size_t>(cost.memLimitKiB) * 1024U, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

KeyDerivationCost DefaultKeyDerivationCost() { return {3, 8 * 1024}; }

std::optional<std::string> EncryptData(std::string_view plain, std::string_view password, int algorithm,
                                       KeyDerivationCost cost) {
  if (algorithm != kLibraryAlgorithm || !CostWithinLibsodium(cost) || !SodiumReady()) return std::nullopt;
  std::string out(kMagic.begin(), kMagic.end());
  out.push_back(static_cast<char>(kVersion));
  out.push_back(static_cast<char>(algorithm));
  PutU32(out, cost.opsLimit);
  PutU32(out, cost.memLimitKiB);
  std::array<unsigned char, kSaltBytes + kNonceBytes> random{};
  randombytes_buf(random.data(), random.size());
  out.append(reinterpret_cast<const char*>(random.data()), random.size());

  Key key;
  if (!DeriveKey(key, password, random.data(), cost)) return std::nullopt;
  out.resize(kHeaderBytes + plain.size() + kTagBytes);
  auto* header = reinterpret_cast<const unsigned char*>(out.data());
  auto* cipher = reinterpret_cast<unsigned char*>(out.data() + kHeaderBytes);
  unsigned long long cipherLength = 0;
  if (crypto_aead_xchacha20poly1305_ietf_encrypt(
          cipher, &cipherLength, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), header,
          kHeaderBytes, nullptr, header + kNonceOffset, key.bytes.data()) != 0) {
    return std::nullopt;
  }
  out.resize(kHeaderBytes + static_cast<size_t>(cipherLength));
  return out;
}

std::optional<std::string> DecryptData(std::string_view encrypted, std::string_view password, int algorithm,
                                       const DecryptionLimits& limits) {
  if (algorithm != kLibraryAlgorithm || encrypted.size() < kHeaderBytes + kTagBytes) return std::nullopt;
  if (std::memcmp(encrypted.data(), kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  if (static_cast<unsigned char>(encrypted[kMagic.size()]) != kVersion ||
      static_cast<unsigned char>(encrypted[kMagic.size() + 1]) != algorithm) {
    return std::nullopt;
  }
  const KeyDerivationCost cost{GetU32(encrypted, kOpsOffset), GetU32(encrypted, kMemOffset)};
  if (!CostWithinLibsodium(cost) || cost.opsLimit > limits.maxOpsLimit || cost.memLimitKiB > limits.maxMemLimitKiB) {
    return std::nullopt;
  }
  if (!SodiumReady()) return std::nullopt;

  auto* header = reinterpret_cast<const unsigned char*>(encrypted.data());
  Key key;
  if (!DeriveKey(key, password, header + kSaltOffset, cost)) return std::nullopt;
  const size_t cipherBytes = encrypted.size() - kHeaderBytes;
  std::string plain(cipherBytes - kTagBytes, '\0');
  unsigned long long plainLength = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr,
                                                 header + kHeaderBytes, cipherBytes, header, kHeaderBytes,
                                                 header + kNonceOffset, key.bytes.data()) != 0) {
    sodium_memzero(plain.data(), plain.size());
    return std::nullopt;
  }
  plain.resize(static_cast<size_t>(plainLength));
  return plain;
}

}  // namespace velmora
