// Kernel/Unit.cpp
//
// The global unit counter.
#include "Lib/Allocator.hpp"

#include "Kernel/Unit.hpp"

namespace Kernel {

unsigned Unit::_lastNumber = 0;

} // namespace Kernel
