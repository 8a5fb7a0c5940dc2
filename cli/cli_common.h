// Shared pieces of velmora-cli: the UTF-8/GBK edge and small output helpers.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace velmora::cli {

// Exit status for input the program cannot take (for example a character
// that has no GBK encoding).
inline constexpr int kBadInput = 2;

// Thrown by ToGbkOrThrow; main prints the message on stderr and exits with kBadInput.
struct BadInput {
  std::string message;
};

// Converts a command-line argument to GBK, or throws BadInput naming `what`.
std::string ToGbkOrThrow(std::string_view utf8, std::string_view what);

// GBK to UTF-8 for output; undecodable bytes become U+FFFD.
std::string ToUtf8(std::string_view gbk);

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(std::string_view utf8);

// Parses "YYYY-MM-DD" into its three integers (any integers, signs allowed);
// throws BadInput when the shape is wrong.
void ParseDate(std::string_view text, int& year, int& month, int& day);

// One registration function per subcommand.
void AddCharCommand(CLI::App& app);
void AddConstellationCommand(CLI::App& app);
void AddChartCommand(CLI::App& app);
void AddEvaluateCommand(CLI::App& app);
void AddGenerateCommand(CLI::App& app);
void AddFindCommand(CLI::App& app);

}  // namespace velmora::cli
