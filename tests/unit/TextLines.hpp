// The lines of a captured text, for tests that compare output line by line.
#ifndef TESTS_UNIT_TEXTLINES_HPP
#define TESTS_UNIT_TEXTLINES_HPP

#include <sstream>
#include <string>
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

} // namespace TextLines

#endif // TESTS_UNIT_TEXTLINES_HPP
