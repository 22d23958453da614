// Lib/OutputSection.hpp
//
// A scoped output section of Lib::env: opened when the guard is made, closed
// when it goes out of scope, also when an exception leaves the scope. Code
// that prints writes to env.out() while a guard lives; a section that has to
// stay open past its scope, or close before a process ends without unwinding,
// calls beginOutput and endOutput itself.
#ifndef LIB_OUTPUTSECTION_HPP
#define LIB_OUTPUTSECTION_HPP

#include "Lib/Environment.hpp"

namespace Lib {

class OutputSection {
public:
  OutputSection() { env.beginOutput(); }
  ~OutputSection() { env.endOutput(); }

  OutputSection(const OutputSection&) = delete;
  OutputSection& operator=(const OutputSection&) = delete;
};

} // namespace Lib

#endif // LIB_OUTPUTSECTION_HPP
