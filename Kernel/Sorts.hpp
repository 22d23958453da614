// Kernel/Sorts.hpp
//
// The global sort table: the built-in sorts, then user and array sorts.
// The environment creates the one instance before main and destroys it at exit.
//
// This form is constructible and destructible; its contents are added in place.
#ifndef KERNEL_SORTS_HPP
#define KERNEL_SORTS_HPP

#include "Lib/Allocator.hpp"

namespace Kernel {

class Sorts {
public:
  USE_ALLOCATOR(Sorts);

  Sorts();
  ~Sorts();
};

} // namespace Kernel

#endif // KERNEL_SORTS_HPP
