// Prints the program's own table of random choices for scripts/hunt-wrong-answers.py,
// so that the script draws from the declarations as they are and never from a
// copied list. Output, tab-separated, one line per list of random choices of a
// registered option, in the order of the option rows and, within an option, in
// the order the lists were added:
//   choices  LONG_NAME  DEFAULT_TEXT  GUARD  CHOICE...
// GUARD is "-" for a list without a guard, else the guard's message on one line.
// Each choice is given as the option prints the value its parser reads from it,
// so that a choice equal to the default shows the default's text; a choice the
// parser refuses leaves the option at its default when drawn, so it shows the
// default's text too and gets a line
//   refused  LONG_NAME  CHOICE
// A last line
//   limit_margin_ms  N
// gives the wall-clock margin past a time limit (Lib::Timer::LIMIT_MARGIN_MS).
#include <iostream>
#include <vector>

#include "Lib/Environment.hpp"
#include "Lib/Timer.hpp"

#include "Shell/Options.hpp"
#include "Shell/RunReporter.hpp"

namespace {

/** @b text with every run of white space made one blank, and trimmed. */
vstring oneLine(const vstring& text)
{
  Lib::vistringstream in(text);
  vstring word;
  vstring res;
  while (in >> word) {
    res += (res.empty() ? "" : " ") + word;
  }
  return res;
}

} // namespace

int main()
{
  Shell::RunReporter::install();
  // A fresh object: its values are the defaults, whatever the environment holds.
  Shell::Options opts;
  const char* names[] = {
#define OPTION(id, access, Class, longName, ...) longName,
#include "Shell/OptionDeclarations.inc"
#undef OPTION
  };
  for (const char* name : names) {
    Shell::Options::AbstractOptionValue* option = opts.getOptionValueByName(name);
    // Unregistered rows are reached by no name, so no command line can set them.
    if (!option || option->longName != name) {
      continue;
    }
    vstring defaultText = option->getStringOfActual();
    std::vector<vstring> refused;
    Lib::Stack<Shell::Options::AbstractOptionValue::RandEntry>::BottomFirstIterator it(option->randChoices);
    while (it.hasNext()) {
      const Shell::Options::AbstractOptionValue::RandEntry& entry = it.next();
      std::cout << "choices\t" << option->longName << "\t" << defaultText << "\t"
                << (entry.first ? oneLine(entry.first->msg()) : vstring("-"));
      for (size_t i = 0; i < entry.second->size(); i++) {
        const vstring& choice = (*entry.second)[i];
        if (option->setValue(choice)) {
          std::cout << "\t" << option->getStringOfActual();
          option->setValue(defaultText);
        } else {
          std::cout << "\t" << defaultText;
          refused.push_back(choice);
        }
      }
      std::cout << "\n";
    }
    for (const vstring& choice : refused) {
      std::cout << "refused\t" << option->longName << "\t" << choice << "\n";
    }
  }
  std::cout << "limit_margin_ms\t" << Lib::Timer::LIMIT_MARGIN_MS << std::endl;
  return 0;
}
