// The lines of a captured text, for tests that compare output line by line, and
// the program's own status line among them, read by the rule scripts/status_line.py
// reads it by (tests/bench/status-lines.txt holds the cases both must agree on).
#ifndef TESTS_UNIT_TEXTLINES_HPP
#define TESTS_UNIT_TEXTLINES_HPP

#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace TextLines {

/** The lines of @b text without their line ends; a last line without one counts too. */
inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> res;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    res.push_back(line);
  }
  return res;
}

/**
 * (the line, its status) of the program's own status line in @b text, or two empty
 * strings: under SZS output "% SZS status STATUS for NAME", without it its result line
 * ("Refutation found. Thanks to ...!" states Unsatisfiable, "Satisfiable!" Satisfiable,
 * "Time limit reached!" Timeout, ...). Only the first such whole line outside the output
 * sections (from "SZS output start" to "SZS output end") counts, a status line before a
 * result line: never a status-looking text in a quoted atom or a section, nor a second
 * status line. The bounds of the batch modes, Started and Ended, are no answer.
 */
inline std::pair<std::string, std::string> ownStatus(const std::string& text)
{
  static const std::regex own("% SZS status (\\w+) for .+");
  static const std::regex section("(?:% (?:\\(\\d+,[0-9.]+\\) )?)?(?:# )?SZS output (start|end)\\b.*");
  static const std::pair<std::regex, const char*> results[] = {
      {std::regex("Refutation found\\. Thanks to .*!"), "Unsatisfiable"},
      {std::regex("Satisfiable!"), "Satisfiable"},
      {std::regex("Time limit reached!"), "Timeout"},
      {std::regex("Memory limit exceeded!"), "MemoryOut"},
      {std::regex("Refutation not found, (?:incomplete strategy|non-redundant clauses discarded)"), "GaveUp"},
      {std::regex("Unknown reason of termination!"), "GaveUp"}};
  std::pair<std::string, std::string> result;
  bool inside = false;
  for (std::string line : lines(text)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::smatch m;
    if (std::regex_match(line, m, section)) {
      inside = m[1] == "start";
      continue;
    }
    if (inside) {
      continue;
    }
    if (std::regex_match(line, m, own) && m[1] != "Started" && m[1] != "Ended") {
      return {line, m[1]};
    }
    for (const auto& r : results) {
      if (result.first.empty() && std::regex_match(line, r.first)) {
        result = {line, r.second};
      }
    }
  }
  return result;
}

/** The program's own status line in @b text (see ownStatus), or "". */
inline std::string statusLine(const std::string& text)
{
  return ownStatus(text).first;
}

} // namespace TextLines

#endif // TESTS_UNIT_TEXTLINES_HPP
