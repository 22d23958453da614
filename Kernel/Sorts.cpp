// Kernel/Sorts.cpp
//
// Construction and destruction of the global sort table.
#include "Lib/Allocator.hpp"

#include "Kernel/Sorts.hpp"

namespace Kernel {

Sorts::Sorts() {}

Sorts::~Sorts() {}

} // namespace Kernel
