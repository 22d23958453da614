// Kernel/Color.hpp
//
// Colours of symbols, literals and units for interpolation: a symbol of the
// left or the right part of a problem, or one shared by both (transparent).
// The values fit in two bits, so symbol records and units pack them beside
// their flags; COLOR_INVALID marks a colour not computed yet.
#ifndef KERNEL_COLOR_HPP
#define KERNEL_COLOR_HPP

namespace Kernel {

enum Color {
  COLOR_TRANSPARENT = 0,
  COLOR_LEFT = 1,
  COLOR_RIGHT = 2,
  COLOR_INVALID = 3
};

} // namespace Kernel

#endif // KERNEL_COLOR_HPP
