// Indexing/TermSharing.hpp
//
// The global hash-consing table of terms and literals.
// The environment creates the one instance before main and destroys it at exit.
//
// This form is constructible and destructible; its contents are added in place.
#ifndef INDEXING_TERMSHARING_HPP
#define INDEXING_TERMSHARING_HPP

#include "Lib/Allocator.hpp"

namespace Indexing {

class TermSharing {
public:
  USE_ALLOCATOR(TermSharing);

  TermSharing();
  ~TermSharing();
};

} // namespace Indexing

#endif // INDEXING_TERMSHARING_HPP
