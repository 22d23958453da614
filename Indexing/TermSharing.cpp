// Indexing/TermSharing.cpp
//
// Construction and destruction of the global hash-consing table of terms and literals.
#include "Lib/Allocator.hpp"

#include "Indexing/TermSharing.hpp"

namespace Indexing {

TermSharing::TermSharing() {}

TermSharing::~TermSharing() {}

} // namespace Indexing
