// Shell/OptionChoices.cpp
//
// The value names of every option enumeration, position i naming value i, made
// from the rows of Shell/OptionChoices.inc. The orders are not alphabetical in
// places ("on" before "off", "all" last).
#include <cctype>

#include "Shell/Options.hpp"

namespace Shell {

Options::OptionChoiceValues Options::OptionChoiceValues::fromList(const char* items, bool lowerCase)
{
  OptionChoiceValues res;
  vstring name;
  for (const char* p = items;; p++) {
    if (*p == ',' || *p == 0) {
      res._names.push(name);
      name.clear();
      if (*p == 0) {
        return res;
      }
    } else if (*p != ' ') {
      name += lowerCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(*p))) : *p;
    }
  }
}

#define OPTION_CHOICES(E, ...)                                                   \
  template<>                                                                     \
  Options::OptionChoiceValues Options::choiceNames<Options::E>()                 \
  {                                                                              \
    return OptionChoiceValues::fromList(#__VA_ARGS__, true);                     \
  }
#define OPTION_CHOICES_NAMED(E, names, ...)                                      \
  template<>                                                                     \
  Options::OptionChoiceValues Options::choiceNames<Options::E>()                 \
  {                                                                              \
    return OptionChoiceValues::fromList(names, false);                           \
  }
#include "Shell/OptionChoices.inc"
#undef OPTION_CHOICES
#undef OPTION_CHOICES_NAMED

} // namespace Shell
