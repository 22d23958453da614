// Lib/OptionsReader.cpp
//
// The kinds are tried in a fixed order: string, int, unsigned, float, bool,
// enumeration. Values are converted into a local first, so that a rejected
// value leaves the variable as it was.
#include "Lib/OptionsReader.hpp"

#include "Lib/Int.hpp"
#include "Lib/StringUtils.hpp"

namespace Lib {

// Options are bound by name to caller-owned variables, and text is moved in both directions
// between them. Registration records a name in the ordered name list and in one table per kind;
// reading and printing then probe these tables one after another, and the first that knows the
// name decides how the text is converted. Enumerations take a further step through a name/value
// table pair that copies of a reader share. Printing reuses the single-option routine, also to
// compare values with a set of defaults.
void EnumReaderBase::addVal(const vstring& name, int val)
{
  if (_tables.isEmpty()) {
    _tables = SmartPtr<Tables>(new Tables());
  }
  _tables->vals.set(name, val);
  _tables->names.set(val, name);
}

bool EnumReaderBase::tryGetVal(const vstring& name, int& val) const
{
  // No tables exist before the first addVal, so the emptiness test must come first to keep the
  // lookup off a null pointer.
  return !_tables.isEmpty() && _tables->vals.find(name, val);
}

vstring EnumReaderBase::getValName(int val) const
{
  vstring name;
  if (!_tables.isEmpty()) {
    _tables->names.find(val, name);
  }
  return name;
}

// Only the address is stored, so the variable must outlive every later read or print through this
// reader.
void OptionsReader::registerStringOption(vstring* target, const vstring& name)
{
  _names.push(name);
  _stringVars.set(name, target);
}

void OptionsReader::registerIntOption(int* target, const vstring& name)
{
  _names.push(name);
  _intVars.set(name, target);
}

void OptionsReader::registerUnsignedOption(unsigned* target, const vstring& name)
{
  _names.push(name);
  _unsignedVars.set(name, target);
}

void OptionsReader::registerFloatOption(float* target, const vstring& name)
{
  _names.push(name);
  _floatVars.set(name, target);
}

void OptionsReader::registerBoolOption(bool* target, const vstring& name)
{
  _names.push(name);
  _boolVars.set(name, target);
}

void OptionsReader::registerEnumOption(int* target, const EnumReaderBase& reader,
                                       const vstring& name)
{
  _names.push(name);
  _enumVars.set(name, target);
  // The table keeps a copy of the reader. One copied before its first addVal has no tables and
  // never sees values added to the original later, so every text for this option would be
  // rejected.
  _enumReaders.set(name, reader);
}

bool OptionsReader::readOptions(const vstring& optionList) const
{
  DHMap<vstring, vstring, Hash, Hash> pairs;
  if (!StringUtils::readEqualities(optionList.c_str(), ':', '=', pairs)) {
    return false;
  }
  // Pairs are applied in the map's order, not the text's, so which ones took effect before a
  // rejected pair cannot be told from the list.
  DHMap<vstring, vstring, Hash, Hash>::Iterator it(pairs);
  while (it.hasNext()) {
    vstring name;
    vstring value = it.next(name);
    if (!readOption(name, value)) {
      return false;
    }
  }
  return true;
}

// Can be const because the tables hold pointers and only the variables behind them change. Once a
// table knows the name, its answer is final: a failed conversion returns false without trying
// another kind.
bool OptionsReader::readOption(const vstring& name, const vstring& value) const
{
  {
    vstring* target;
    if (_stringVars.find(name, target)) {
      *target = value;
      return true;
    }
  }
  {
    int* target;
    if (_intVars.find(name, target)) {
      int val;
      if (!Int::stringToInt(value, val)) {
        return false;
      }
      *target = val;
      return true;
    }
  }
  {
    unsigned* target;
    if (_unsignedVars.find(name, target)) {
      unsigned val;
      if (Int::stringToUnsignedInt(value, val)) {
        *target = val;
        return true;
      }
      // Reached only after the conversion above refused the text; both spellings store 2^32 - 1.
      if (value == "UINT_MAX" || value == "4294967295") {
        *target = 4294967295u;
        return true;
      }
      return false;
    }
  }
  {
    float* target;
    if (_floatVars.find(name, target)) {
      float val;
      if (!Int::stringToFloat(value.c_str(), val)) {
        return false;
      }
      *target = val;
      return true;
    }
  }
  {
    bool* target;
    if (_boolVars.find(name, target)) {
      // The variable is passed directly, without a local, because tryReadBool writes its result
      // only for an accepted word.
      return tryReadBool(value, *target);
    }
  }
  {
    int* target;
    if (_enumVars.find(name, target)) {
      EnumReaderBase reader;
      _enumReaders.find(name, reader);
      int val;
      if (!reader.tryGetVal(value, val)) {
        return false;
      }
      *target = val;
      return true;
    }
  }
  return false;
}

bool OptionsReader::tryReadBool(const vstring& text, bool& result)
{
  if (text == "on") {
    result = true;
    return true;
  }
  if (text == "off") {
    result = false;
    return true;
  }
  return false;
}

void OptionsReader::printOptionValue(const vstring& name, std::ostream& out) const
{
  {
    vstring* target;
    if (_stringVars.find(name, target)) {
      out << *target;
      return;
    }
  }
  {
    int* target;
    if (_intVars.find(name, target)) {
      out << *target;
      return;
    }
  }
  {
    unsigned* target;
    if (_unsignedVars.find(name, target)) {
      out << *target;
      return;
    }
  }
  {
    float* target;
    if (_floatVars.find(name, target)) {
      out << *target;
      return;
    }
  }
  {
    bool* target;
    if (_boolVars.find(name, target)) {
      // Uses the words tryReadBool accepts, so printed text can be read back.
      out << (*target ? "on" : "off");
      return;
    }
  }
  {
    int* target;
    if (_enumVars.find(name, target)) {
      EnumReaderBase reader;
      _enumReaders.find(name, reader);
      out << reader.getValName(*target);
      return;
    }
  }
}

vstring OptionsReader::getOptionStringValue(const vstring& name) const
{
  vostringstream res;
  printOptionValue(name, res);
  return res.str();
}

void OptionsReader::printOptionValues(std::ostream& out, const OptionsReader* defaults,
                                      const vstring& linePrefix) const
{
  Stack<vstring>::BottomFirstIterator it(_names);
  while (it.hasNext()) {
    const vstring& name = it.next();
    out << linePrefix << name << ": ";
    printOptionValue(name, out);
    // Values are compared as printed text, whatever their kind: floats 0.1234561 and 0.1234562
    // both print as 0.123456 and count as equal.
    if (defaults && defaults->getOptionStringValue(name) == getOptionStringValue(name)) {
      out << " [default]";
    }
    out << std::endl;
  }
}

} // namespace Lib
