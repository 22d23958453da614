// The formula builders of the formula-transformation tests, which live with
// the other shared builders in tests/unit/TestBuilders.hpp; this namespace adds
// the Kernel names those tests use unqualified.
#ifndef TESTS_UNIT_SHELL_FORMULABUILDERS_HPP
#define TESTS_UNIT_SHELL_FORMULABUILDERS_HPP

#include "tests/unit/TestBuilders.hpp"

namespace FormulaBuilders {

using namespace Kernel;
using namespace TestBuilders;

} // namespace FormulaBuilders

#endif // TESTS_UNIT_SHELL_FORMULABUILDERS_HPP
