// Lib/VString.hpp
//
// The program's string type, vstring: the standard string over Lib::STLAllocator,
// so that text storage counts against the memory limit like everything else; and
// the string streams over it.
#ifndef LIB_VSTRING_HPP
#define LIB_VSTRING_HPP

#include "Lib/Allocator.hpp"

#include <sstream>
#include <string>

typedef std::basic_string<char, std::char_traits<char>, Lib::STLAllocator<char>> vstring;

namespace Lib {

typedef std::basic_ostringstream<char, std::char_traits<char>, STLAllocator<char>> vostringstream;
typedef std::basic_istringstream<char, std::char_traits<char>, STLAllocator<char>> vistringstream;
typedef std::basic_stringstream<char, std::char_traits<char>, STLAllocator<char>> vstringstream;

} // namespace Lib

#endif // LIB_VSTRING_HPP
