// Kernel/Signature.hpp
//
// The global table of function and predicate symbols, keyed by name and arity.
// The environment creates the one instance before main and destroys it at exit.
//
// This form is constructible and destructible; its contents are added in place.
#ifndef KERNEL_SIGNATURE_HPP
#define KERNEL_SIGNATURE_HPP

#include "Lib/Allocator.hpp"

namespace Kernel {

class Signature {
public:
  USE_ALLOCATOR(Signature);

  Signature();
  ~Signature();
};

} // namespace Kernel

#endif // KERNEL_SIGNATURE_HPP
