// tests/unit/Shell/OptionsTesting.hpp
//
// The test hook that Shell::Options befriends: the registered options of the
// long-name table, lookup by short name and the names of the help groups, for
// the tests that walk every option.
#ifndef TESTS_UNIT_SHELL_OPTIONSTESTING_HPP
#define TESTS_UNIT_SHELL_OPTIONSTESTING_HPP

#include <vector>

#include "Lib/VirtualIterator.hpp"
#include "Shell/Options.hpp"

namespace Shell {

/** Reaches the lookup tables and the group names. */
struct OptionsTesting {
  static std::vector<Options::AbstractOptionValue*> registered(const Options& o)
  {
    std::vector<Options::AbstractOptionValue*> res;
    Lib::VirtualIterator<Options::AbstractOptionValue*> it = o._lookup.values();
    while (it.hasNext()) {
      res.push_back(it.next());
    }
    return res;
  }
  static Options::AbstractOptionValue* byShortName(const Options& o, const vstring& name)
  {
    return o._lookup.findShort(name);
  }
  static std::vector<vstring> tagNames(const Options& o)
  {
    std::vector<vstring> res;
    for (size_t i = 0; i < o._tagNames.size(); i++) {
      res.push_back(o._tagNames[i]);
    }
    return res;
  }
};

} // namespace Shell

#endif // TESTS_UNIT_SHELL_OPTIONSTESTING_HPP
