// Shell/Options.cpp
//
// The options object: construction and copying (values travel as text), lookup
// by long and short name, assignment by name with suggestions for misspelt
// names, option lists and forced options, include path resolution, and the
// reactions to broken constraints. Reactions (mode, random_strategy,
// bad_option, bfnt) are always read from the global options object, also when
// another object is being checked, as a portfolio slice checks its private copy
// before installing it.
#include "Shell/Options.hpp"

#include <cstdlib>
#include <iostream>

#include "Lib/Environment.hpp"
#include "Lib/Exception.hpp"
#include "Lib/StringUtils.hpp"
#include "Lib/System.hpp"

namespace Shell {

using namespace Lib;

// Ownership stack of the options object whose init() is running; null while no scope is open. It
// is one static pointer shared by all options objects, so scopes must nest properly and two
// threads must not construct options at the same time.
Lib::Stack<Options::OwnedObject*>* Options::s_declaring = nullptr;

/** Makes the objects allocated meanwhile belong to @b owned. */
class Options::DeclaringScope {
public:
  explicit DeclaringScope(Stack<Options::OwnedObject*>* owned) : _outer(Options::s_declaring)
  {
    Options::s_declaring = owned;
  }
  // Restores the saved pointer instead of writing null, so an options object built while another
  // is under construction hands registration back to the outer one.
  ~DeclaringScope() { Options::s_declaring = _outer; }

private:
  Stack<Options::OwnedObject*>* _outer;
};

Options::Options()
{
  // The scope has to be open before init() runs, so that what init() allocates lands in _owned,
  // which the destructor empties.
  DeclaringScope scope(&_owned);
  init();
}

// Builds a full set of options of its own and then takes over the values. Copying _owned itself
// would leave two objects deleting the same pointers.
Options::Options(const Options& other)
{
  {
    // The inner block closes the scope before the values are copied, so only allocations made by
    // init() are registered here.
    DeclaringScope scope(&_owned);
    init();
  }
  copyValuesFrom(other);
}

Options& Options::operator=(const Options& other)
{
  if (this != &other) {
    // The target already has its options from its own construction, so only values change hands;
    // _owned and the lookup tables stay as they are.
    copyValuesFrom(other);
  }
  return *this;
}

Options::~Options()
{
  // Popping deletes the objects from the top of the stack down, the last registered first.
  while (!_owned.isEmpty()) {
    delete _owned.pop();
  }
}

void Options::copyValuesFrom(const Options& other)
{
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    AbstractOptionValue* option = it.next();
    // Options marked as not to be copied keep the value this object already has.
    if (!option->shouldCopy) {
      continue;
    }
    // Matching goes by long name; an option that the source does not know yields null and keeps
    // its current value.
    AbstractOptionValue* source = other.getOptionValueByName(option->longName);
    if (source) {
      option->set(source->getStringOfActual());
    }
  }
  // Setting input_file derives problem_name from it; the copy keeps the name
  // that the source holds, also when it was set apart from the file.
  _problemName.actualValue = other._problemName.actualValue;
}

// ---- Lookup ----

void Options::LookupWrapper::insert(AbstractOptionValue* option)
{
  // A name clash is only printed, and construction goes on. The short name is tried even if the
  // long one clashed.
  bool clash = !_longMap.insert(option->longName, option);
  // Options without a short name stay out of the short map; otherwise they would all clash on the
  // empty string.
  if (!option->shortName.empty()) {
    if (!_shortMap.insert(option->shortName, option)) {
      clash = true;
    }
  }
  if (clash) {
    std::cout << "Bad " << option->longName << std::endl;
  }
}

// Signals an unknown name by exception, never by null. The callers in this file catch it and turn
// it into null, a user error or, with ignoreMissing(), silence.
Options::AbstractOptionValue* Options::LookupWrapper::findLong(const vstring& longName) const
{
  AbstractOptionValue* option;
  if (!_longMap.find(longName, option)) {
    throw ValueNotFoundException();
  }
  return option;
}

Options::AbstractOptionValue* Options::LookupWrapper::findShort(const vstring& shortName) const
{
  AbstractOptionValue* option;
  if (!_shortMap.find(shortName, option)) {
    throw ValueNotFoundException();
  }
  return option;
}

// Accepts either kind of name and answers null for an unknown one. The long names are searched
// first, so they win if a text is also the short name of another option.
Options::AbstractOptionValue* Options::getOptionValueByName(vstring name) const
{
  try {
    return _lookup.findLong(name);
  } catch (const ValueNotFoundException&) {
  }
  try {
    return _lookup.findShort(name);
  } catch (const ValueNotFoundException&) {
  }
  return nullptr;
}

// ---- Setting by name ----

namespace {

/** The suggestion block of an unknown-name message, or nothing without suggestions. */
vstring suggestionBlock(const Stack<vstring>& similar)
{
  // Must come before the first it.next() below, which needs at least one element.
  if (similar.isEmpty()) {
    return vstring();
  }
  vstring block = "\n\tMaybe you meant ";
  if (similar.size() > 1) {
    block += "one of:\n\t\t";
  }
  Stack<vstring>::ConstIterator it(similar);
  block += it.next();
  while (it.hasNext()) {
    block += "\n\t\t";
    block += it.next();
  }
  block += "\n\tYou can use -explain <option> to explain an option";
  return block;
}

/** Levenshtein distance, one row of counters taken from the allocator per call. */
size_t editDistance(const vstring& a, const vstring& b)
{
  size_t n = b.size();
  // One cell more than b has characters, for the empty prefix. The same byte count is passed again
  // when the row is released.
  size_t bytes = (n + 1) * sizeof(size_t);
  size_t* row = static_cast<size_t*>(ALLOC_KNOWN(bytes, "Options::editDistance"));
  // Row for the empty prefix of a: reaching the first j characters of b takes j insertions.
  for (size_t j = 0; j <= n; j++) {
    row[j] = j;
  }
  // After round i, row[j] is the distance between the first i characters of a and the first j of
  // b. For a = "ab" and b = "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
  for (size_t i = 1; i <= a.size(); i++) {
    // Keeps the previous round's value from one column to the left, which the single row
    // overwrites before it is needed.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= n; j++) {
      size_t above = row[j];
      size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      size_t deletion = above + 1;
      size_t insertion = row[j - 1] + 1;
      size_t best = substitution < deletion ? substitution : deletion;
      row[j] = best < insertion ? best : insertion;
      diagonal = above;
    }
  }
  size_t distance = row[n];
  DEALLOC_KNOWN(row, bytes, "Options::editDistance");
  return distance;
}

// Option values reach the output (the "Thanks to" line, file names, the
// problem name): one with a line break could write a line of its choosing.
void refuseControlCharacters(const char* name, const char* value)
{
  vstring text(value);
  size_t control = StringUtils::findControlCharacter(text);
  if (control != vstring::npos) {
    // The control character may take several bytes, so its length is asked for; both texts are
    // escaped so that the message itself does not carry it raw.
    USER_ERROR(StringUtils::escape(text) + " is an invalid value for " + name + ": it holds the control character " +
               StringUtils::escape(text.substr(control, StringUtils::controlCharacterLength(text, control))));
  }
}

} // namespace

void Options::set(const char* name, const char* value)
{
  AbstractOptionValue* option;
  try {
    // If the lookup throws, option stays unassigned, so the handler must leave the function on
    // both of its paths.
    option = _lookup.findLong(name);
  } catch (const ValueNotFoundException&) {
    if (ignoreMissing()) {
      return;
    }
    USER_ERROR(StringUtils::escape(name) + " is not a valid option" +
               suggestionBlock(getSimilarOptionNames(name, false)));
  }
  refuseControlCharacters(name, value);
  if (!option->set(value)) {
    throwInvalidValue(name, value, false);
  }
}

void Options::set(const vstring& name, const vstring& value)
{
  set(name.c_str(), value.c_str());
}

void Options::setShort(const char* name, const char* value)
{
  AbstractOptionValue* option;
  try {
    option = _lookup.findShort(name);
  } catch (const ValueNotFoundException&) {
    if (ignoreMissing()) {
      return;
    }
    USER_ERROR(StringUtils::escape(name) + " is not a valid short option (did you mean --?)" +
               suggestionBlock(getSimilarOptionNames(name, true)));
  }
  refuseControlCharacters(name, value);
  if (!option->set(value)) {
    throwInvalidValue(name, value, true);
  }
}

void Options::throwInvalidValue(const vstring& name, const vstring& value, bool shortName)
{
  USER_ERROR(StringUtils::escape(value) + " is an invalid value for " + StringUtils::escape(name) +
             (shortName ? ", see help" : "\nSee help or use explain i.e. tolmara -explain mode"));
}

Stack<vstring> Options::getSimilarOptionNames(vstring name, bool shortNames) const
{
  Stack<vstring> similar;
  if (name.empty()) {
    return similar;
  }
  // The distance must stay below this limit. A long name of 8 characters gives 8 / 4 + 2 = 4, so
  // up to 3 edits are tolerated; for short names only one is.
  size_t limit = shortNames ? 2 : name.size() / 4 + 2;
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    AbstractOptionValue* option = it.next();
    const vstring& candidate = shortNames ? option->shortName : option->longName;
    // A one-character name is at distance 1 from the empty string, below the limit of 2, so a
    // blank suggestion would appear without this test.
    if (shortNames && candidate.empty()) {
      continue;
    }
    if (editDistance(name, candidate) < limit) {
      similar.push(candidate);
    }
  }
  return similar;
}

// ---- Option lists and forced options ----

void Options::readOptionsString(vstring optionsString, bool assign)
{
  // Takes one name=value item per round. Items take effect one by one, so an error leaves the
  // earlier ones assigned. A trailing ":" is accepted, as the remainder is then empty.
  while (!optionsString.empty()) {
    size_t eq = optionsString.find('=');
    if (eq == vstring::npos) {
      USER_ERROR("bad option specification '" + StringUtils::escape(optionsString) + "'");
    }
    size_t colon = optionsString.find(':');
    // A ":" ahead of the "=" means the first item has no "=". In "sos:av=off" the positions are 3
    // and 6, and the name would otherwise be read as "sos:av".
    if (colon != vstring::npos && colon < eq) {
      USER_ERROR("bad option specification '" + StringUtils::escape(optionsString) + "'");
    }
    vstring name = optionsString.substr(0, eq);
    // The value ends at the next ":", so it cannot contain one. In "sos=on:av=off" the "=" is at 3
    // and the ":" at 6, which gives the 2 characters "on".
    vstring value = (colon == vstring::npos) ? optionsString.substr(eq + 1)
                                              : optionsString.substr(eq + 1, colon - eq - 1);

    AbstractOptionValue* option = getOptionValueByName(name);
    if (option) {
      if (assign) {
        // Other refused values are passed over, an unusable one is reported.
        if (!option->set(value) && option->isUnusableValue(value)) {
          // An option found under something other than its long name was found by its short one,
          // which selects the ending of the message.
          throwInvalidValue(name, value, name != option->longName);
        }
      } else if (option->getStringOfActual() == value) {
        // The comparison is textual: a forbidden value matches only if spelt as
        // getStringOfActual() prints it.
        USER_ERROR("option " + StringUtils::escape(name) + " uses forbidden value " + StringUtils::escape(value));
      }
    } else if (!ignoreMissing()) {
      USER_ERROR("option " + StringUtils::escape(name) + " not known");
    }

    if (colon == vstring::npos) {
      return;
    }
    optionsString = optionsString.substr(colon + 1);
  }
}

void Options::setForcedOptionValues()
{
  Mode m = mode();
  if (m == Mode::CASC || m == Mode::CASC_LTB || m == Mode::CASC_SAT) {
    // These values are written directly, without touching isSet, and before the forced options are
    // read, so a forced option can still override them.
    _outputAxiomNames.actualValue = true;
    _proof.actualValue = Proof::TPTP;
  }
  if (!forcedOptions().empty()) {
    readOptionsString(forcedOptions(), true);
  }
}

// ---- Include paths ----

vstring Options::includeFileName(const vstring& relativeName) const
{
  if (!relativeName.empty() && relativeName[0] == '/') {
    return relativeName;
  }
  if (System::fileExists(relativeName)) {
    return relativeName;
  }
  // A set include option decides the path without an existence test, so neither the input file's
  // directory nor TPTP is tried after it.
  if (!include().empty()) {
    return include() + "/" + relativeName;
  }
  vstring inputDir;
  if (System::extractDirNameFromPath(inputFile(), inputDir)) {
    vstring candidate = inputDir + "/" + relativeName;
    if (System::fileExists(candidate)) {
      return candidate;
    }
  }
  const char* tptp = std::getenv("TPTP");
  // Last resort, also returned untested: with TPTP unset, "Axioms/a.ax" becomes "./Axioms/a.ax",
  // and a missing file only shows when the caller opens it.
  vstring dir = tptp ? vstring(tptp) : vstring(".");
  return dir + "/" + relativeName;
}

// ---- Reactions to broken constraints ----

Options::ConstraintReaction Options::brokenConstraintReaction(bool hard)
{
  const Options& global = *env.options;
  // Tested first, so in this mode a broken constraint throws whether it is hard or not, whatever
  // bad_option and random_strategy say.
  if (global.mode() == Mode::TARVEX) {
    reportTarvexFail();
    return ConstraintReaction::THROW;
  }
  if (hard) {
    // Hard constraints ignore bad_option. With random strategies on they fail instead of throwing,
    // which lets randomizeStrategy() redraw the value.
    return global.randomStrategy() == RandomStrategy::OFF ? ConstraintReaction::THROW
                                                           : ConstraintReaction::FAIL;
  }
  switch (global.badOption()) {
  case BadOption::HARD:
    return ConstraintReaction::THROW;
  case BadOption::FORCED:
    return ConstraintReaction::FORCE;
  // randomizeStrategy() sets bad_option to OFF while drawing, so on the global object broken soft
  // constraints also count as failures there.
  case BadOption::OFF:
    return ConstraintReaction::FAIL;
  case BadOption::SOFT:
    break;
  }
  return ConstraintReaction::WARN;
}

void Options::throwBrokenConstraint(const char* prefix, const vstring& msg)
{
  USER_ERROR(prefix + msg);
}

void Options::printConstraintLine(const char* prefix, const vstring& msg)
{
  std::cout << prefix << msg << std::endl;
}

// Returns false whenever it returns, so a caller can pass the result on as its own. With
// bad_option OFF it does so silently.
bool Options::reportProblemConstraintFailure(const vstring& longName, const vstring& msg)
{
  const Options& global = *env.options;
  if (global.mode() == Mode::TARVEX) {
    reportTarvexFail();
    USER_ERROR("WARNING: " + longName + msg);
  }
  if (global.badOption() != BadOption::OFF) {
    std::cout << "WARNING: " << longName << msg << std::endl;
  }
  return false;
}

Options::RandomStrategy Options::globalRandomStrategy()
{
  return env.options->randomStrategy();
}

// ---- Checking the whole object ----

bool Options::checkGlobalOptionConstraints(bool failEarly)
{
  // An option holding a forbidden value ends the check with a user error, not with false.
  readOptionsString(forbiddenOptions(), false);

  // Skipped under failEarly, which randomizeStrategy() uses after each draw. Its final call passes
  // false, and if that fails with bfnt on, it turns bfnt off and draws again.
  if (!failEarly && env.options->bfnt() && !completeForNNE()) {
    return false;
  }

  bool result = true;
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    // The check stands left of the &&, so it runs for later options even after one has failed, and
    // their violations are handled too.
    result = it.next()->checkConstraints() && result;
    if (failEarly && !result) {
      return false;
    }
  }
  return result;
}

bool Options::checkProblemOptionConstraints(Property* property, bool failEarly)
{
  bool result = true;
  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    // Without failEarly the walk continues past a failure, so one call covers every option; random
    // draws stop at the first.
    if (!it.next()->checkProblemConstraints(property)) {
      result = false;
      if (failEarly) {
        return false;
      }
    }
  }
  return result;
}

} // namespace Shell
