// velmora_library_maker: makes an encrypted character-library file from a
// UTF-8 list of one character a line.
//
//   velmora_library_maker (--password-file F | --password-hex-file F) <list.txt> <out.fne>
//
// Lines starting with '#' and blank lines are skipped; every other line must
// be exactly one character with a GBK form. The entries are written as GBK
// joined by CR LF, with no line break after the last, then encrypted with
// the password's GBK form. The password comes from a file, never from the
// command line, so it shows in no process list or build log; a password
// file holds the UTF-8 text (one trailing line break ignored), a hex file
// the hexadecimal of those UTF-8 bytes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/decryption.h"
#include "platform/gbk.h"

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::string> FromHex(std::string_view hex) {
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' ')) hex.remove_suffix(1);
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

int Fail(const std::string& message) {
  std::cerr << "velmora_library_maker: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    return Fail("usage: velmora_library_maker (--password-file F | --password-hex-file F) <list.txt> <out.fne>");
  }
  const std::string_view option = argv[1];
  const auto passwordSource = ReadFile(argv[2]);
  if (!passwordSource) return Fail(std::string("cannot read the password file ") + argv[2]);
  std::optional<std::string> passwordUtf8;
  if (option == "--password-hex-file") {
    passwordUtf8 = FromHex(*passwordSource);
  } else if (option == "--password-file") {
    std::string text = *passwordSource;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    passwordUtf8 = text;
  } else {
    return Fail("unknown option " + std::string(option));
  }
  if (!passwordUtf8) return Fail(std::string("the password file ") + argv[2] + " is not hexadecimal");
  // Not the password itself in any message: only that it has no GBK form.
  const auto password = velmora::Utf8ToGbk(*passwordUtf8);
  if (!password) return Fail("the password contains a character without a GBK form");

  const auto list = ReadFile(argv[3]);
  if (!list) return Fail(std::string("cannot read ") + argv[3]);
  std::string plain;
  std::istringstream lines(*list);
  std::string line;
  int lineNumber = 0;
  int entries = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto gbk = velmora::Utf8ToGbk(line);
    if (!gbk || gbk->size() != 2 || static_cast<unsigned char>((*gbk)[0]) < 0x81) {
      return Fail(std::string(argv[3]) + ":" + std::to_string(lineNumber) +
                  ": not exactly one character with a GBK form: " + line);
    }
    if (entries++ > 0) plain += "\r\n";
    plain += *gbk;
  }
  if (entries == 0) return Fail(std::string(argv[3]) + " holds no entries");

  const auto encrypted = velmora::EncryptData(plain, *password, velmora::kLibraryAlgorithm);
  if (!encrypted) return Fail("encryption failed");
  const std::string temporary = std::string(argv[4]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(encrypted->data(), static_cast<std::streamsize>(encrypted->size()));
    if (!out) return Fail(std::string("cannot write ") + temporary);
  }
  if (std::rename(temporary.c_str(), argv[4]) != 0) return Fail(std::string("cannot write ") + argv[4]);
  return 0;
}
