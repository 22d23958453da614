// Lib/OptionsReader.hpp
//
// Binds option names to variables of the program and sets them from text: one
// name and value, or a list "name=value:name=value". Each kind of option has
// its own table from name to the variable's address; the reader does not own
// the variables. Enumeration options translate value names through an
// EnumReaderBase. Reading failures are answered with false, never thrown.
#ifndef LIB_OPTIONSREADER_HPP
#define LIB_OPTIONSREADER_HPP

#include <ostream>

#include "Lib/DHMap.hpp"
#include "Lib/Hash.hpp"
#include "Lib/SmartPtr.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"

namespace Lib {

/**
 * The names and integer values of one enumeration. Copies share the tables, so
 * values added through one copy are seen by all; the tables are made by the
 * first addVal, so add the values before copying the reader.
 */
class EnumReaderBase {
public:
  void addVal(const vstring& name, int val);
  /** The value registered under @b name; false when there is none. */
  bool tryGetVal(const vstring& name, int& val) const;
  /** The name under which @b val is registered; empty for an unknown value. */
  vstring getValName(int val) const;

private:
  struct Tables {
    USE_ALLOCATOR(Tables);
    DHMap<vstring, int, Hash, Hash> vals;
    DHMap<int, vstring, IdentityHash, Hash> names;
  };
  SmartPtr<Tables> _tables;
};

class OptionsReader {
public:
  // Registration: the name goes to the end of the name list and into the table
  // of its kind. A name is registered once, in one kind.
  void registerStringOption(vstring* target, const vstring& name);
  void registerIntOption(int* target, const vstring& name);
  void registerUnsignedOption(unsigned* target, const vstring& name);
  void registerFloatOption(float* target, const vstring& name);
  void registerBoolOption(bool* target, const vstring& name);
  void registerEnumOption(int* target, const EnumReaderBase& reader, const vstring& name);

  /**
   * Reads a list of name=value pairs separated by ":" and applies them. False
   * when the list is malformed (nothing is applied then) or when a pair is
   * rejected (the pairs applied before it stay applied).
   */
  bool readOptions(const vstring& optionList) const;
  /** Sets the option @b name from @b value; false, with the variable unchanged,
   *  for an unknown name or an invalid value. */
  bool readOption(const vstring& name, const vstring& value) const;

  /** "on" gives true, "off" false; any other text is rejected. */
  static bool tryReadBool(const vstring& text, bool& result);

  /** Writes the current value of the option; nothing for an unknown name. */
  void printOptionValue(const vstring& name, std::ostream& out) const;
  vstring getOptionStringValue(const vstring& name) const;
  /**
   * One line per option in registration order: prefix, name, ": ", value, and
   * " [default]" when @b defaults (if given) prints the same value.
   */
  void printOptionValues(std::ostream& out, const OptionsReader* defaults = nullptr,
                         const vstring& linePrefix = "") const;

private:
  Stack<vstring> _names;
  DHMap<vstring, vstring*, Hash, Hash> _stringVars;
  DHMap<vstring, int*, Hash, Hash> _intVars;
  DHMap<vstring, unsigned*, Hash, Hash> _unsignedVars;
  DHMap<vstring, float*, Hash, Hash> _floatVars;
  DHMap<vstring, bool*, Hash, Hash> _boolVars;
  DHMap<vstring, int*, Hash, Hash> _enumVars;
  DHMap<vstring, EnumReaderBase, Hash, Hash> _enumReaders;
};

} // namespace Lib

#endif // LIB_OPTIONSREADER_HPP
