// InstGen/ModelPrinter.hpp
//
// Prints the model of a saturated instance-generation run on an effectively
// propositional problem over $i as three TPTP formulas: the domain, the value
// of each constant and the true and false atoms. The true literals are the
// selected literals of the active clauses (all true in the final model of the
// ground abstraction) and the trivial predicates that preprocessing fixed;
// constants that true equalities identify share one domain element, a string
// constant named after the class's smallest-numbered constant. Ground instances
// are enumerated with the literals of fewer distinct variables first, and an
// instance whose complement came earlier is dropped, so the more specific true
// literal decides each ground atom.
//
// The enumeration is not bounded by the problem, so it watches the time limit
// (the loop switched the timer's own enforcement off) and declines once the
// limit has passed. Scratch lives in function-local statics: not re-entrant.
#ifndef INSTGEN_MODELPRINTER_HPP
#define INSTGEN_MODELPRINTER_HPP

#include <ostream>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/IntUnionFind.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Term.hpp"

namespace InstGen {

class IGAlgorithm;

class ModelPrinter
{
public:
  explicit ModelPrinter(IGAlgorithm& alg) : _alg(alg) {}
  ModelPrinter(const ModelPrinter&) = delete;
  ModelPrinter& operator=(const ModelPrinter&) = delete;

  /** Writes the model and answers true, or declines (other symbols, sorts, the time limit) and answers false. */
  bool tryOutput(std::ostream& out);

  /** Before: smaller predicate number, then larger weight, then fewer distinct variables. */
  struct InstLitComparator {
    bool operator()(Kernel::Literal* a, Kernel::Literal* b) const;
  };
  struct PredNumComparator {
    bool operator()(Kernel::Literal* a, Kernel::Literal* b) const { return a->functor() < b->functor(); }
  };

  /**
   * Sorts @b lits and appends the ground instances of all of them over @b domain to
   * @b instances, each once, none after its complement; false when the time limit passed.
   */
  static bool getInstances(Lib::Stack<Kernel::Literal*>& lits, Lib::Stack<Kernel::TermList>& domain,
                           Lib::Stack<Kernel::Literal*>& instances);

private:
  bool isEprProblem();
  bool haveNonDefaultSorts();
  static bool isEquality(Kernel::Literal* lit);
  void collectTrueLits();
  void collectConstants(Kernel::Literal* lit);
  /** The constants of the unselected literals and those of the input beside the true literals'. */
  void collectOtherConstants();
  bool analyzeEqualityAndPopulateDomain();
  /** The element of the class of equal constants with representative @b root. */
  Kernel::TermList classElement(Lib::IntUnionFind& classes, int root);
  void rewriteLits(Lib::Stack<Kernel::Literal*>& lits);

  static bool generateNewInstances(Kernel::Literal* lit, Lib::Stack<Kernel::TermList>& domain,
                                   Lib::DHSet<Kernel::Literal*>& instSet, Lib::Stack<Kernel::Literal*>& instances);

  void outputDomainSpec(std::ostream& out);
  void outputFunInterpretations(std::ostream& out);
  bool outputPredInterpretations(std::ostream& out);

  Lib::DHMap<unsigned, Lib::EmptyStruct> _usedConstantSet;
  Lib::Stack<Kernel::TermList> _usedConstants;
  Lib::Stack<Kernel::TermList> _domain;
  Lib::DHMap<Kernel::TermList, Kernel::TermList, Kernel::TermListHash> _rewrites;
  Lib::Stack<Kernel::Literal*> _trueLits;
  Lib::Stack<Kernel::Literal*> _trueEqs;
  IGAlgorithm& _alg;
};

} // namespace InstGen

#endif // INSTGEN_MODELPRINTER_HPP
