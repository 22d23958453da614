// Shell/OptionsHelp.cpp
//
// The option help: the explanation of one option, the usage text, and the
// listing of the current mode's options grouped by help group under banners,
// each group sorted by long name. Every option's entry is its name line, the
// description wrapped at blanks after 70 characters, and the default; the help
// shows defaults only, never the values currently set.
#include "Shell/Options.hpp"

#include <cstring>

#include "Lib/Exception.hpp"
#include "Lib/StringUtils.hpp"

namespace Shell {

using namespace Lib;

// The derived classes call this first and then print their own defaults. With an empty description
// the early return leaves only this routine, so the default line still follows the placeholder
// text.
void Options::AbstractOptionValue::output(std::ostream& out) const
{
  out << "--" << longName;
  if (!shortName.empty()) {
    out << " (-" << shortName << ")";
  }
  out << std::endl;
  if (experimental) {
    out << "\t[experimental]" << std::endl;
  }
  if (description.empty()) {
    out << "\tno description provided!" << std::endl;
    return;
  }
  out << "\t";
  // Characters are counted as code points: UTF-8 continuation bytes do not count,
  // and only the ASCII blank breaks a line (a no-break space does not).
  unsigned count = 0;
  // The blank is written before the break, so words are never split and a line may run past 70. If
  // the 70th character is a blank, the count is 70 and nothing happens; after a further
  // five-letter word the next blank is the 76th character, and the line ends there.
  for (char ch : description) {
    out << ch;
    // A line break inside the description needs its own tab to keep the indent, and the count must
    // restart or the next line would wrap too early.
    if (ch == '\n') {
      out << "\t";
      count = 0;
      continue;
    }
    // For example, é is stored as the bytes C3 A9: C3 masks to C0 and is counted below, A9 masks
    // to 80 and is skipped, so the letter counts once.
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) {
      continue;
    }
    count++;
    if (count > 70 && ch == ' ') {
      out << std::endl << "\t";
      count = 0;
    }
  }
  out << std::endl;
}

void Options::SelectionOptionValue::output(std::ostream& out) const
{
  AbstractOptionValue::output(out);
  out << "\tdefault: " << defaultValue << std::endl;
}

void Options::TimeLimitOptionValue::output(std::ostream& out) const
{
  AbstractOptionValue::output(out);
  out << "\tdefault: " << defaultValue << "d" << std::endl;
}

void Options::RatioOptionValue::output(std::ostream& out) const
{
  AbstractOptionValue::output(out);
  out << "\tdefault left: " << defaultValue << std::endl;
  out << "\tdefault right: " << defaultRightValue << std::endl;
}

void Options::InputFileOptionValue::output(std::ostream& out) const
{
  AbstractOptionValue::output(out);
  out << "\tdefault: " << defaultValue << std::endl;
}

// The comma stays on the old line and a name is never split, because the break is decided before
// the name goes out. With a count of 55, a name of 7 characters gives 62, so it starts a new line
// and the count goes on from 7. The eight blanks after the tab match the width of "values: ".
void Options::outputChoiceDefault(std::ostream& out, const vstring& def, const OptionChoiceValues& choices)
{
  out << "\tdefault: " << def << std::endl;
  out << "\t" << "values: ";
  size_t count = 0;
  for (size_t i = 0; i < choices.length(); i++) {
    const vstring& name = choices[i];
    if (i > 0) {
      out << ",";
      if (count + name.size() > 60) {
        out << std::endl << "\t        ";
        count = 0;
      }
      count += name.size();
    }
    out << name;
  }
  out << std::endl;
}

// The order is by bytes, so capitals sort before small letters. Only the sign of the strcmp result
// may be used, since its size has no fixed meaning.
Comparison Options::AbstractOptionValueCompatator::compare(AbstractOptionValue* a, AbstractOptionValue* b)
{
  int c = std::strcmp(a->longName.c_str(), b->longName.c_str());
  return c < 0 ? LESS : (c == 0 ? EQUAL : GREATER);
}

// The three parts are independent and may all appear in one run, in this order. If none of the
// options asks for help, nothing is written.
void Options::output(std::ostream& out) const
{
  if (!explainOption().empty()) {
    outputExplanation(out, explainOption());
  }
  if (help()) {
    outputUsage(out);
  }
  if (showOptions() || showExperimentalOptions()) {
    outputOptionListing(out);
  }
}

// A failed lookup throws, so the short name is tried inside the handler of the long one. A string
// that is both a long and a short name therefore explains the option with the long name. When both
// fail, option stays null and suggestions are printed instead.
void Options::outputExplanation(std::ostream& out, const vstring& name) const
{
  AbstractOptionValue* option = nullptr;
  try {
    option = _lookup.findLong(name);
  } catch (const ValueNotFoundException&) {
    try {
      option = _lookup.findShort(name);
    } catch (const ValueNotFoundException&) {
    }
  }
  if (option) {
    option->output(out);
    return;
  }

  out << Lib::StringUtils::escape(name) << " not a known option" << std::endl;
  Stack<vstring> similarShort = getSimilarOptionNames(name, true);
  Stack<vstring> similarLong = getSimilarOptionNames(name, false);
  bool first = true;
  // A single suggestion stays on the "Maybe you meant" line, while one short and one long name add
  // up to 2 and get a line each.
  bool several = similarShort.size() + similarLong.size() > 1;
  for (const Stack<vstring>* names : {&similarShort, &similarLong}) {
    Stack<vstring>::ConstIterator it(*names);
    while (it.hasNext()) {
      const vstring& n = it.next();
      if (first) {
        out << "\tMaybe you meant ";
        if (several) {
          out << "one of:\n\t\t";
        }
        first = false;
      } else {
        out << "\n\t\t";
      }
      out << n;
    }
  }
  // first is still true when there was no suggestion, and then no line is open that needs ending.
  if (!first) {
    out << std::endl;
  }
}

void Options::outputUsage(std::ostream& out) const
{
  out << "=========== Usage ==========\n"
      << "Call tolmara using\n"
      << "  tolmara [options] [problem]\n"
      << "For example,\n"
      << "  tolmara --mode casc --include ~/TPTP ~/TPTP/Problems/ALG/ALG150+1.p\n"
      << "=========== Hints ==========\n"
      << "=========== Options ==========\n"
      << "To see a list of all options use\n  --show_options on\n"
      << "Options will only be displayed for the current mode (Tolmara by default)\n"
      << " use --mode to change mode\n"
      << "=========== End ==========\n";
}

void Options::outputOptionListing(std::ostream& out) const
{
  // The tag indexes both this array and _tagNames, and init fills in 14 names. A new help group
  // needs this number raised as well, or the push below would write past the array.
  static const unsigned TAG_COUNT = 14;
  Stack<AbstractOptionValue*> groups[TAG_COUNT];
  Mode current = mode();
  bool normal = showOptions();
  bool experimentalToo = showExperimentalOptions();

  VirtualIterator<AbstractOptionValue*> it = _lookup.values();
  while (it.hasNext()) {
    AbstractOptionValue* option = it.next();
    // An empty mode list means that the option belongs to every mode.
    if (!option->supportedModes.isEmpty()) {
      bool inMode = false;
      for (size_t i = 0; i < option->supportedModes.size(); i++) {
        if (option->supportedModes[i] == current) {
          inMode = true;
          break;
        }
      }
      if (!inMode) {
        continue;
      }
    }
    // The two switches do not include each other: with only showExperimentalOptions() set, the
    // ordinary options are left out.
    bool listed = option->experimental ? experimentalToo : normal;
    if (!listed) {
      continue;
    }
    groups[static_cast<unsigned>(option->tag)].push(option);
  }

  const vstring stars = "******************************";
  // The test lowers t before the body runs, so t goes from 13 to 0 without wrapping below zero.
  // Global is printed first and Unused last.
  for (unsigned t = TAG_COUNT; t-- > 0;) {
    Stack<AbstractOptionValue*>& group = groups[t];
    if (group.isEmpty()) {
      continue;
    }
    vstring title = "  " + _tagNames[t] + "  ";
    // The pads fill the title up to the 60 stars of the other banner lines. "AVATAR" with its
    // blanks has 10 characters, so 25 + 10 + 25 = 60; an odd title such as "Input" has 9 and gives
    // 26 + 9 + 26 = 61.
    vstring pad = stars.substr(0, 30 - title.size() / 2);
    out << std::endl;
    out << stars << stars << std::endl;
    out << pad << title << pad << std::endl;
    out << stars << stars << std::endl;
    out << std::endl;

    DArray<AbstractOptionValue*> sorted(group.size());
    for (size_t i = 0; i < group.size(); i++) {
      sorted[i] = group[i];
    }
    AbstractOptionValueCompatator comparator;
    sorted.sortGen<false>(comparator);
    for (size_t i = 0; i < sorted.size(); i++) {
      sorted[i]->output(out);
    }
  }
}

} // namespace Shell
