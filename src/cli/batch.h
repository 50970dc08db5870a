// tirvolo-cli batch: many commands in one call. Each line of the input is one
// command, in the words of the command line or as a JSON object (see
// README.md); each gives exactly one line of output, a JSON object: the
// command's --json result, or {"error": ..., "status": N} for a line that
// could not be run. A bad line never ends the batch.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tirvolo::cli {

// The longest line taken, in bytes without the line end; a longer one is an
// error line (and is skipped without being kept).
inline constexpr std::size_t kBatchMaxLine = 65536;

// The command-line words of one line (without the program name); throws
// UsageError for a line that is neither form.
std::vector<std::string> BatchLineWords(const std::string& line);

// The output line (without its line end) of one input line.
std::string RunBatchLine(const std::string& line);

// Runs every line of in, writing one JSON line each to out (flushed, so a
// program that talks to tirvolo-cli line by line gets each answer at once).
// 0 when all was written, 1 when the output failed.
int RunBatch(std::istream& in, std::ostream& out);

}  // namespace tirvolo::cli
