// Shell/AnswerExtractor.hpp
//
// Question answering: after a refutation, the terms that witness an existential
// conjecture, printed as one SZS answers line. Two extractors exist. The
// answer-literal manager adds a fresh answer predicate inside every negated
// existential conjecture before clausification; a clause made only of negative
// answer literals then counts as an empty clause: it ends the search, or under
// split assumptions closes its branch. The answer is what the answer clauses
// that the refutation rests on say: one tuple when they all name the same one,
// else the disjunction of their tuples. The conjunctive-goal extractor looks at
// the derivation instead.
#ifndef SHELL_ANSWEREXTRACTOR_HPP
#define SHELL_ANSWEREXTRACTOR_HPP

#include <iosfwd>

#include "Lib/Allocator.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {
class Clause;
class Problem;
class Unit;
}

namespace Shell {

class AnswerExtractor {
public:
  virtual ~AnswerExtractor() {}

  /** Pushes the answer terms of @b refutation onto @b answer; false when there is no answer. */
  virtual bool tryGetAnswer(Kernel::Clause* refutation, Lib::Stack<Kernel::TermList>& answer) = 0;

  /**
   * Prints on @b out, the stream of the run's result (the solution file of a
   * batch problem), "% SZS answers Tuple [[...]|_] for <problem>" when an
   * extractor finds an answer, "% SZS answers Tuple [([...]|[...])|_] for
   * <problem>" for a disjunctive one, else nothing.
   */
  static void tryOutputAnswer(Kernel::Clause* refutation, std::ostream& out);

protected:
  /**
   * Walks the derivation of @b refutation: input clauses and clauses made by
   * clausification go to @b premiseClauses, units derived by the negated-conjecture
   * rule to @b conjectures.
   */
  void getNeededUnits(Kernel::Clause* refutation, Lib::Stack<Kernel::Clause*>& premiseClauses,
                      Lib::Stack<Kernel::Unit*>& conjectures);
};

/** Answers from a single existential conjecture whose body is an atom or a conjunction of atoms. */
class ConjunctionGoalAnswerExractor : public AnswerExtractor {
public:
  bool tryGetAnswer(Kernel::Clause* refutation, Lib::Stack<Kernel::TermList>& answer) override;
};

class AnswerLiteralManager : public AnswerExtractor {
public:
  USE_ALLOCATOR(AnswerLiteralManager);

  /**
   * The process-wide manager, made on first use. Its answer predicates and
   * resolver clauses live as long as the signature; its answers belong to one
   * run (startRun).
   */
  static AnswerLiteralManager* getInstance();

  /**
   * Lets go of the answer clauses of earlier runs: a loop that watches answer
   * literals calls it when it is built, and the answer printed after its run
   * is what that run found.
   */
  void startRun();

  /** Puts an answer literal into every negated existential conjecture of the problem. */
  void addAnswerLiterals(Kernel::Problem& prb);
  /** The same on a unit list; true when a unit was replaced. */
  bool addAnswerLiterals(Lib::List<Kernel::Unit*>*& units);

  bool isAnswerLiteral(Kernel::Literal* lit);

  /**
   * For a clause made only of negative answer literals (an answer clause): ends
   * the search with a refutation when it is split-free; under split
   * assumptions returns the empty clause derived from it, which the loop
   * handles as every empty clause with splits (the splitter's conflict).
   * Returns null for any other clause.
   */
  Kernel::Clause* onNewClause(Kernel::Clause* cl);

  /** The arguments of the answer when the refutation rests on answer clauses that all name one tuple. */
  bool tryGetAnswer(Kernel::Clause* refutation, Lib::Stack<Kernel::TermList>& answer) override;

  /**
   * Pushes the distinct literals of the answer clauses that @b refutation
   * rests on, in the order the clauses were found: one literal for a definite
   * answer, several for a disjunctive one, none when it rests on no answer.
   */
  void getAnswerLiterals(Kernel::Clause* refutation, Lib::Stack<Kernel::Literal*>& literals);

  AnswerLiteralManager() {}
  AnswerLiteralManager(const AnswerLiteralManager&) = delete;
  AnswerLiteralManager& operator=(const AnswerLiteralManager&) = delete;

  /** The empty clause derived from @b answer and the resolver clauses of its predicates. */
  Kernel::Clause* getRefutation(Kernel::Clause* answer);

private:
  Kernel::Unit* tryAddingAnswerLiteral(Kernel::Unit* unit);
  Kernel::Literal* getAnswerLiteral(Kernel::VarList* vars, Kernel::Formula* f);
  Kernel::Clause* getResolverClause(unsigned pred);

  /** Every answer clause met in this run, in the order found; each holds a reference. */
  Lib::Stack<Kernel::Clause*> _answers;
  /** The resolver clause p(X0,...,Xn-1) of each answer predicate; never freed. */
  Lib::DHMap<unsigned, Kernel::Clause*> _resolverClauses;
};

} // namespace Shell

#endif // SHELL_ANSWEREXTRACTOR_HPP
