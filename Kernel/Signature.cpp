// Kernel/Signature.cpp
//
// Construction and destruction of the global table of function and predicate symbols.
#include "Lib/Allocator.hpp"

#include "Kernel/Signature.hpp"

namespace Kernel {

Signature::Signature() {}

Signature::~Signature() {}

} // namespace Kernel
