// Kernel/ModelDefinitions.hpp
//
// What a printed model says of the symbols that preprocessing took out of the
// clauses together with their definitions (Problem::eliminationOrder): a
// predicate whose definition unused-definition removal deleted or weakened, a
// function that function definition elimination unfolded. A model of the
// clauses left is a model of the problem once each such symbol is read as its
// definition, so the model builders print the definitions, as TPTP units in the
// order of removal, in place of tables: a later definition never mentions an
// earlier one, and what the definitions mention besides is in the model. Both
// builders of models (the finite model builder and instance generation) print
// through here, and name the units of their tables with unitName.
#ifndef KERNEL_MODELDEFINITIONS_HPP
#define KERNEL_MODELDEFINITIONS_HPP

#include <ostream>

#include "Lib/DHSet.hpp"
#include "Lib/VString.hpp"

namespace Kernel {

class Problem;

namespace ModelDefinitions {

/** Whether @b problem gives the symbol by its definition, not by a table. */
bool defined(const Problem& problem, bool function, unsigned symbol);

/** One TPTP unit per definition, in the order of removal, each ending in a newline. */
void print(const Problem& problem, std::ostream& out);

/** Adds the function and predicate symbols that the definitions mention. */
void collectSymbols(const Problem& problem, Lib::DHSet<unsigned>& functions, Lib::DHSet<unsigned>& predicates);

/**
 * The TPTP name of a model's unit about a symbol: "constant_", "function_" or
 * "predicate_" by its kind and arity, then its name; the whole in single quotes
 * (with quotes and backslashes escaped) when it is not a lower word, as for a
 * distinct object or a quoted name.
 */
vstring unitName(bool function, unsigned symbol);

} // namespace ModelDefinitions

} // namespace Kernel

#endif // KERNEL_MODELDEFINITIONS_HPP
