// tests/helpers/HuntOptionTable.hpp
//
// The option table of the wrong-answer hunt (scripts/hunt-wrong-answers.py),
// written by helper_option_table and checked by the unit tests: which values
// each registered option may take in a combination. Every option that can
// change a run's search or answer is drawn: a boolean or choice option from all
// its values, any other from the values of its OPTION_HUNT_VALUES row
// (Shell/OptionDeclarations.inc), else from its random choices. An option that
// cannot change the search, or is tried by rounds of its own, is left out by
// LEFT_OUT with its reason. An option with no values to draw that is not left
// out fails the table, by name, as does a stale entry of either list, so a new
// option is drawn, or refused, without a step of its own.
//
// The table, tab-separated, one line per registered option in the order of the
// option rows:
//   draw      LONG_NAME  DEFAULT  FROM  VALUE...
//   left_out  LONG_NAME  REASON
// FROM is "values" (every value of a boolean or choice option), "hunt" (its
// OPTION_HUNT_VALUES row) or "random" (no VALUE: its random choices, given by
// the choices lines). Then, for every registered option with random choices,
// one line per list in the order the lists were added:
//   choices   LONG_NAME  DEFAULT  GUARD  CHOICE...
//   refused   LONG_NAME  CHOICE
// GUARD is "-" for a list without a guard, else the guard's message on one line.
// Each value and choice is given as the option prints the value its parser
// reads from it, so that one equal to the default shows the default's text; a
// random choice the parser refuses leaves the option at its default when drawn,
// so it shows the default's text too and gets a refused line.
#ifndef TESTS_HELPERS_HUNTOPTIONTABLE_HPP
#define TESTS_HELPERS_HUNTOPTIONTABLE_HPP

#include <ostream>
#include <vector>

#include "Lib/Stack.hpp"

#include "Shell/Options.hpp"

namespace HuntOptionTable {

using Shell::Options;
typedef Options::AbstractOptionValue Option;

/** One row of the option list. */
struct Row {
  const char* id;
  const char* longName;
  /** The value class as the row names it. */
  const char* valueClass;
  /** Null for a row no name reaches: no command line sets it. */
  Option* option;
  /** Every value of a boolean or choice option, as its parser reads them; empty for the others. */
  std::vector<vstring> allValues;
};

/** An OPTION_HUNT_VALUES row. */
struct HuntValues {
  const char* id;
  std::vector<const char*> values;
};

/** Options left out of the hunt, with the reason they share. */
struct LeftOut {
  const char* reason;
  std::vector<const char*> names;
};

/** Reads the rows through the option classes, which only a class derived from Options names unqualified. */
struct RowReader : Options {
  static std::vector<vstring> valuesOf(Option*) { return {}; }
  static std::vector<vstring> valuesOf(BoolOptionValue*) { return {"on", "off"}; }
  template<typename E>
  static std::vector<vstring> valuesOf(ChoiceOptionValue<E>* option)
  {
    std::vector<vstring> res;
    for (size_t i = 0; i < option->choices.length(); i++) {
      res.push_back(option->choices[i]);
    }
    return res;
  }

  template<typename C>
  static Row row(Options& opts, const char* id, const char* longName, const char* valueClass)
  {
    Option* option = opts.getOptionValueByName(longName);
    if (!option || option->longName != longName) {
      return Row{id, longName, valueClass, nullptr, {}};
    }
    return Row{id, longName, valueClass, option, valuesOf(static_cast<C*>(option))};
  }

  static std::vector<Row> rows(Options& opts)
  {
    std::vector<Row> res;
#define OPTION(id, access, Class, longName, ...) res.push_back(row<Class>(opts, #id, longName, #Class));
#include "Shell/OptionDeclarations.inc"
#undef OPTION
    return res;
  }
};

/** The rows of @b opts, an options object at its defaults. */
inline std::vector<Row> rows(Options& opts)
{
  return RowReader::rows(opts);
}

/** The OPTION_HUNT_VALUES rows. */
inline std::vector<HuntValues> huntValues()
{
  return {
#define OPTION(...)
#define OPTION_HUNT_VALUES(id, ...) {#id, {__VA_ARGS__}},
#include "Shell/OptionDeclarations.inc"
#undef OPTION
  };
}

/** The options the hunt leaves out, each with its reason. */
inline std::vector<LeftOut> leftOut()
{
  return {
      {"sets other options", {"decode", "forced_options", "forbidden_options", "random_strategy"}},
      {"only how a broken constraint or an unknown option name is reported", {"bad_option", "ignore_missing"}},
      {"output and printing",
       {"encode", "help", "show_options", "show_experimental_options", "explain_option", "proof", "statistics",
        "time_statistics", "szs_output", "thanks", "test_id", "latex_output", "latex_use_default_symbols",
        "output_axiom_names", "print_clausifier_premises", "show_active", "show_blocked", "show_definitions",
        "show_new", "show_nonconstant_skolem_function_trace", "show_passive", "show_reductions",
        "show_preprocessing", "show_skolemisations", "show_symbol_elimination", "show_theory_axioms",
        "show_fool"}},
      {"interpolants of coloured problems, which tests/interpolation checks", {"show_interpolant"}},
      {"input: the hunt's problems are TPTP files",
       {"input_syntax", "include", "input_file", "smtlib_consider_ints_real", "smtlib_flet_as_definition",
        "arity_check"}},
      {"the run's time and memory limits, which the hunt sets", {"time_limit", "memory_limit"}},
      {"the run mode, and the options of modes the hunt does not run",
       {"mode", "ltb_learning", "dremsa_additional_invariants", "while_number", "function_number",
        "bp_add_collapsing_inequalities", "bp_allowed_fm_balance", "bp_almost_half_bounding_removal",
        "bp_assignment_selector", "bp_bound_improvement_limit", "bp_conflict_selector",
        "bp_conservative_assignment_selection", "bp_fm_elimination", "bp_max_prop_length",
        "bp_propagate_after_conflict", "bp_start_with_precise", "bp_start_with_rational",
        "bp_variable_selector"}},
      {"read nowhere", {"name_prefix", "row_variable_max_length", "sat_clause_activity_decay"}},
  };
}

/** @b option's printed form of @b text when its parser reads it, else false; the option keeps its value. */
inline bool printedValue(Option* option, const vstring& text, vstring& printed)
{
  vstring current = option->getStringOfActual();
  if (!option->setValue(text)) {
    return false;
  }
  printed = option->getStringOfActual();
  option->setValue(current);
  return true;
}

/** The text of a guard's message on one line. */
inline vstring oneLine(const vstring& text)
{
  Lib::vistringstream in(text);
  vstring word;
  vstring res;
  while (in >> word) {
    res += (res.empty() ? "" : " ") + word;
  }
  return res;
}

/**
 * Writes the table of @b rows to @b out; true when every registered option is
 * drawn or left out. Each fault goes to @b errors, one line naming the option or
 * entry: an option with no values to draw that is not left out, hunt values for
 * a boolean or choice option or for one left out, a hunt value its option
 * refuses, a hunt-values row or a left-out name of no registered option.
 */
inline bool write(const std::vector<Row>& rows, const std::vector<HuntValues>& hunt,
                  const std::vector<LeftOut>& leftOut, std::ostream& out, std::ostream& errors)
{
  bool ok = true;
  auto fault = [&](const vstring& line) {
    errors << "option table: " << line << "\n";
    ok = false;
  };
  auto registered = [&](bool byId, const char* name) {
    for (const Row& r : rows) {
      if (r.option && vstring(byId ? r.id : r.longName) == name) {
        return true;
      }
    }
    return false;
  };
  for (const HuntValues& h : hunt) {
    if (!registered(true, h.id)) {
      fault(vstring("OPTION_HUNT_VALUES(") + h.id + ", ...) names no registered option");
    }
  }
  for (const LeftOut& l : leftOut) {
    for (const char* name : l.names) {
      if (!registered(false, name)) {
        fault(vstring(name) + ", left out of the hunt, is no registered option");
      }
    }
  }

  std::vector<const Row*> random;
  for (const Row& r : rows) {
    if (!r.option) {
      continue;
    }
    Option* option = r.option;
    const HuntValues* values = nullptr;
    for (const HuntValues& h : hunt) {
      values = vstring(h.id) == r.id ? &h : values;
    }
    const char* reason = nullptr;
    for (const LeftOut& l : leftOut) {
      for (const char* name : l.names) {
        reason = vstring(name) == r.longName ? l.reason : reason;
      }
    }
    vstring defaultText = option->getStringOfActual();
    if (reason) {
      if (values) {
        fault(vstring(r.longName) + " is left out of the hunt (" + reason + ") but has hunt values");
      }
      out << "left_out\t" << r.longName << "\t" << reason << "\n";
      continue;
    }
    if (!r.allValues.empty()) {
      if (values) {
        fault(vstring(r.longName) + " (" + r.valueClass + ") is drawn from all its values: it takes no hunt values");
      }
      out << "draw\t" << r.longName << "\t" << defaultText << "\tvalues";
      for (const vstring& v : r.allValues) {
        vstring printed;
        out << "\t" << (printedValue(option, v, printed) ? printed : v);
      }
      out << "\n";
    } else if (values) {
      out << "draw\t" << r.longName << "\t" << defaultText << "\thunt";
      for (const char* v : values->values) {
        vstring printed;
        if (!printedValue(option, v, printed)) {
          fault(vstring(r.longName) + " refuses its hunt value \"" + v + "\"");
          continue;
        }
        out << "\t" << printed;
      }
      out << "\n";
    } else if (!option->randChoices.isEmpty()) {
      out << "draw\t" << r.longName << "\t" << defaultText << "\trandom\n";
    } else {
      fault(vstring(r.longName) + " (" + r.valueClass + ") has no values for the hunt: give it an OPTION_HUNT_VALUES(" +
            r.id + ", ...) row below its row in Shell/OptionDeclarations.inc, or leave it out, with the reason, "
            "in leftOut() of tests/helpers/HuntOptionTable.hpp");
    }
  }

  for (const Row& r : rows) {
    if (!r.option || r.option->randChoices.isEmpty()) {
      continue;
    }
    Option* option = r.option;
    vstring defaultText = option->getStringOfActual();
    std::vector<vstring> refused;
    Lib::Stack<Option::RandEntry>::BottomFirstIterator it(option->randChoices);
    while (it.hasNext()) {
      const Option::RandEntry& entry = it.next();
      out << "choices\t" << r.longName << "\t" << defaultText << "\t"
          << (entry.first ? oneLine(entry.first->msg()) : vstring("-"));
      for (size_t i = 0; i < entry.second->size(); i++) {
        const vstring& choice = (*entry.second)[i];
        vstring printed;
        if (printedValue(option, choice, printed)) {
          out << "\t" << printed;
        } else {
          out << "\t" << defaultText;
          refused.push_back(choice);
        }
      }
      out << "\n";
    }
    for (const vstring& choice : refused) {
      out << "refused\t" << r.longName << "\t" << choice << "\n";
    }
  }
  return ok;
}

} // namespace HuntOptionTable

#endif
