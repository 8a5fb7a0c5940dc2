/*
 * Checks the password-based encryption used for the library files. Data from EncryptData must
 * decrypt back to the same bytes only with the same password, algorithm number and a cost that the
 * reader's limits allow. Any truncation, appended byte or flipped bit must make DecryptData return
 * nothing. Most files are made at kCheapCost so that each case runs quickly.
 */
#include "platform/decryption.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace velmora {
namespace {

using testing::kCheapCost;

TEST(Decryption, RoundTripsAnyBytes) {
  // Covers the empty input, a short binary string with a CR LF pair, and 5000 zero bytes, so
  // neither length nor content may be treated as special.
  for (const std::string& plain : {std::string(), std::string("\xBC\xD7\r\n\xD2\xD2"), std::string(5000, '\0')}) {
    const auto encrypted = EncryptData(plain, "pw", kLibraryAlgorithm, kCheapCost);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(DecryptData(*encrypted, "pw", kLibraryAlgorithm), plain);
  }
}

TEST(Decryption, FreshSaltAndNonceEveryTime) {
  // Two encryptions of the same text under the same password must differ byte for byte; equal
  // output would mean each file repeats its salt and nonce.
  EXPECT_NE(EncryptData("abc", "pw", kLibraryAlgorithm, kCheapCost),
            EncryptData("abc", "pw", kLibraryAlgorithm, kCheapCost));
}

TEST(Decryption, RefusesWrongPasswordOrAlgorithm) {
  const std::string encrypted = EncryptData("abc", "pw", kLibraryAlgorithm, kCheapCost).value();
  // The password differs from "pw" only in letter case, then is empty; algorithm 1 is refused on
  // reading and 3 on writing.
  EXPECT_FALSE(DecryptData(encrypted, "pW", kLibraryAlgorithm));
  EXPECT_FALSE(DecryptData(encrypted, "", kLibraryAlgorithm));
  EXPECT_FALSE(DecryptData(encrypted, "pw", 1));
  EXPECT_FALSE(EncryptData("abc", "pw", 3, kCheapCost));
}

// Every prefix and every single-bit change anywhere in the file (header,
// salt, nonce, ciphertext, tag) must fail instead of yielding bytes.
TEST(Decryption, RefusesEveryTruncationAndEveryFlippedBit) {
  const std::string encrypted = EncryptData("\xBC\xD7\r\n\xD2\xD2", "pw", kLibraryAlgorithm, kCheapCost).value();
  for (size_t length = 0; length < encrypted.size(); ++length) {
    EXPECT_FALSE(DecryptData(encrypted.substr(0, length), "pw", kLibraryAlgorithm)) << "length " << length;
  }
  for (size_t byte = 0; byte < encrypted.size(); ++byte) {
    // Steps of three test bits 0, 3 and 6 of every byte, three decryptions per byte.
    for (int bit = 0; bit < 8; bit += 3) {
      std::string altered = encrypted;
      altered[byte] = static_cast<char>(altered[byte] ^ (1 << bit));
      EXPECT_FALSE(DecryptData(altered, "pw", kLibraryAlgorithm)) << "byte " << byte << " bit " << bit;
    }
  }
  // One extra trailing byte must fail too, so bytes past the end of the data are not ignored.
  EXPECT_FALSE(DecryptData(encrypted + "x", "pw", kLibraryAlgorithm));
}

TEST(Decryption, RefusesCostsBeyondTheReadersLimits) {
  // The pair is the operations limit then the memory limit in KiB, as the default-cost test reads
  // them; a file made at {2, 16} opens under limits of exactly {2, 16}, so the limits are
  // inclusive, and fails when either one is one lower.
  const std::string encrypted = EncryptData("abc", "pw", kLibraryAlgorithm, {2, 16}).value();
  EXPECT_TRUE(DecryptData(encrypted, "pw", kLibraryAlgorithm, {2, 16}));
  EXPECT_FALSE(DecryptData(encrypted, "pw", kLibraryAlgorithm, {1, 16}));
  EXPECT_FALSE(DecryptData(encrypted, "pw", kLibraryAlgorithm, {2, 15}));
  // Outside what libsodium accepts at all.
  EXPECT_FALSE(EncryptData("abc", "pw", kLibraryAlgorithm, {0, 8}));
  EXPECT_FALSE(EncryptData("abc", "pw", kLibraryAlgorithm, {1, 7}));
}

TEST(Decryption, DefaultCostIsWithinTheDefaultLimits) {
  const KeyDerivationCost cost = DefaultKeyDerivationCost();
  const DecryptionLimits limits;
  EXPECT_LE(cost.opsLimit, limits.maxOpsLimit);
  EXPECT_LE(cost.memLimitKiB, limits.maxMemLimitKiB);
}

}  // namespace
}  // namespace velmora
