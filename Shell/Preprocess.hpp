// Shell/Preprocess.hpp
//
// The preprocessing pipeline: the fixed sequence of steps that turns a parsed
// problem into the clauses proof search starts from. Options switch some steps
// on; others run only while the problem's cached may-have flags allow, so a
// clause-only problem skips the formula stages without a scan. The problem's
// unit list is edited in place: cells are reused, definitions and clauses are
// spliced in, and a replaced unit is never destroyed.
//
// A Preprocess is a small value built on the caller's stack for one call. With
// the clausify flag false the pipeline stops after the theory axioms and leaves
// the problem in its formula form.
#ifndef SHELL_PREPROCESS_HPP
#define SHELL_PREPROCESS_HPP

namespace Kernel {
class Problem;
class Unit;
}

namespace Shell {

class Options;

class Preprocess
{
public:
  Preprocess(const Options& options, bool clausify = true) : _options(options), _clausify(clausify) {}

  /** The whole pipeline over @b prb, in place. */
  void preprocess(Kernel::Problem& prb);

  /** Rectification, true/false folding and flattening of every formula unit. */
  void preprocess1(Kernel::Problem& prb);
  /** Extended negation normal form and flattening. */
  void preprocess2(Kernel::Problem& prb);
  /** Naming of subformulas whose clausal form would grow too large. */
  void naming(Kernel::Problem& prb);
  /** Negation normal form, flattening and Skolemisation of every formula unit. */
  void preprocess3(Kernel::Problem& prb);
  /** The same for one unit; a clause is returned unchanged. */
  Kernel::Unit* preprocess3(Kernel::Unit* unit);
  /** Replaces every formula unit by its clauses; an empty clause ends it as the only unit left. */
  void clausify(Kernel::Problem& prb);

private:
  /** Stage 3 over all units without setting the phase; true when a unit changed. */
  bool preprocess3Loop(Kernel::Problem& prb);
  /** Writes @b text and a line end when preprocessing is traced. */
  void trace(const char* text) const;

  const Options& _options;
  bool _clausify;
};

} // namespace Shell

#endif // SHELL_PREPROCESS_HPP
