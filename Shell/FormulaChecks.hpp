// Shell/FormulaChecks.hpp
//
// The shapes the formula transformations of preprocessing leave, as predicates
// for their assertions: each walks the whole formula tree, so they exist only
// in a build with assertions, and code calls them only inside ASS.
#ifndef SHELL_FORMULACHECKS_HPP
#define SHELL_FORMULACHECKS_HPP

#include "Lib/Assertion.hpp"

#if TOLMARA_ASSERTIONS

namespace Kernel {
class Formula;
} // namespace Kernel

namespace Shell {
namespace FormulaChecks {

/** No free variable. */
bool closed(const Kernel::Formula* f);
/** No variable bound by two quantifiers, nor twice by one. */
bool boundOnce(const Kernel::Formula* f);
/** $true or $false is the whole formula or occurs nowhere. */
bool constantsFolded(const Kernel::Formula* f);
/**
 * No implication and no negation but of a boolean term; when @b expanded, no
 * equivalence and no exclusive or either.
 */
bool inNormalForm(const Kernel::Formula* f, bool expanded);
/** Some negation of a negation. */
bool hasDoubleNegation(const Kernel::Formula* f);
/**
 * No negation of a negation or of an atom, no quantifier directly under one of
 * its kind and, when @b junctions, no conjunction or disjunction directly
 * under one of its connective.
 */
bool flat(const Kernel::Formula* f, bool junctions);
/** Closed, with no existential quantifier. */
bool skolemised(const Kernel::Formula* f);
/** Built from literals, conjunctions, disjunctions and universal quantifiers only. */
bool clausifiable(const Kernel::Formula* f);

} // namespace FormulaChecks
} // namespace Shell

#endif // TOLMARA_ASSERTIONS

#endif // SHELL_FORMULACHECKS_HPP
