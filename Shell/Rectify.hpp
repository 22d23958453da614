// Shell/Rectify.hpp
//
// Rectification of formula units, the shape every later formula step assumes:
// each quantifier and let binds variables of its own, all variables get new
// numbers from 0 upwards in the order they are bound, quantified variables that
// do not occur are dropped (so is the earlier position of a variable listed
// twice in one quantifier, which the later one shadows; a quantifier left empty
// disappears), and free variables are closed by a universal quantifier in a
// second unit.
//
// The result shares everything that did not change, and "changed" is decided by
// identity, so a rectified unit comes back as itself. Formulas, terms and the
// special terms nested in each other (if-then-else, let, formula as term) are
// walked in one loop over an explicit stack, so neither deep nor wide inputs
// recurse on the machine stack.
#ifndef SHELL_RECTIFY_HPP
#define SHELL_RECTIFY_HPP

#include <utility>

#include "Lib/Array.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"

#include "Kernel/Term.hpp"

namespace Kernel {
class FormulaUnit;
class Unit;
} // namespace Kernel

namespace Shell {

class Rectify {
public:
  /**
   * Per input variable, the stack of its bindings in force (newest first); a
   * binding is the new number and whether an occurrence was mapped through it.
   */
  class Renaming : public Lib::Array<Lib::List<std::pair<int, bool> >*> {
  public:
    typedef Lib::List<std::pair<int, bool> > BindingList;

    Renaming();
    ~Renaming() override;

    /** New slots hold no binding. */
    void fillInterval(size_t start, size_t end) override;

    /** Pushes a binding of @b var to a fresh number, which is returned. */
    unsigned bind(int var);
    /** Pops the newest binding of @b var, which must exist. */
    void undoBinding(int var);
    /** The number of the newest binding of @b var, now marked used; false when unbound. */
    bool tryGetBoundAndMarkUsed(int var, int& result) const;
    /** The newest binding of @b var, which must exist. */
    std::pair<int, bool> getBoundAndUsage(int var) const;

  private:
    unsigned _nextFreshVar;
  };

  /** The rectified unit: @b unit itself, or a new unit of rule rectify and/or closure. */
  static Kernel::FormulaUnit* rectify(Kernel::FormulaUnit* unit, bool removeUnusedVars = true);
  /** Replaces every formula unit of the list by its rectified form; clauses stay. */
  static void rectify(Lib::List<Kernel::Unit*>*& units);

  explicit Rectify(bool dropUnusedVars);
  ~Rectify();
  Rectify(const Rectify&) = delete;
  Rectify& operator=(const Rectify&) = delete;

  /** The new number of an occurrence of @b var; a free variable is bound for good. */
  unsigned rectifyVar(unsigned var);
  /** Applicator view of rectifyVar, for Kernel::SubstHelper. */
  Kernel::TermList apply(unsigned var) { return Kernel::TermList::makeVar(rectifyVar(var)); }

  void bindVars(Kernel::VarList* vars);
  void unbindVars(Kernel::VarList* vars);
  /**
   * The new variable list of a binder whose bindings, made by bindVars, are
   * still in force. A variable listed twice keeps only its last position, the
   * one in scope in the body, unless unused variables are kept.
   */
  Kernel::VarList* rectifyBoundVars(Kernel::VarList* vars);

  Kernel::Formula* rectify(Kernel::Formula* f);
  /** The operands of a junction, rectified from the last to the first. */
  Kernel::FormulaList* rectify(Kernel::FormulaList* list);
  Kernel::Literal* rectify(Kernel::Literal* l);
  Kernel::Term* rectify(Kernel::Term* t);
  Kernel::TermList rectify(Kernel::TermList t);
  /** Writes the rectified arguments from @b from on into the slots from @b to on; whether any changed. */
  bool rectify(Kernel::TermList* from, Kernel::TermList* to);
  Kernel::Term* rectifySpecialTerm(Kernel::Term* t);
  /** The literal renamed through Kernel::SubstHelper, without binding scopes. */
  Kernel::Term* rectifyShared(Kernel::Literal* l);

  /** A pending call of the walk (defined in Rectify.cpp). */
  struct Frame;

private:
  /** Rebuilds the non-special term or literal @b t argument by argument. */
  Kernel::Term* rebuild(Kernel::Term* t);
  /** The rules of the walk (defined in Rectify.cpp). */
  struct Walk;
  /** Runs the walk from @b start; the result of the start frame is a formula or a term. */
  void run(const Frame& start, Kernel::Formula*& formulaResult, Kernel::Term*& termResult);

  Renaming _renaming;
  /** New numbers of the free variables, newest first; becomes the closing quantifier's list. */
  Kernel::VarList* _freeVars;
  bool _dropUnusedVars;
};

} // namespace Shell

#endif // SHELL_RECTIFY_HPP
