// Kernel/SubstHelper.hpp
//
// Applies an applicator (any object whose apply(unsigned var) gives the TermList
// that replaces an ordinary variable) to term lists, terms, literals, formulas
// and formula lists. Only what changed is rebuilt, bottom-up, and anything in
// which nothing changed comes back as the same pointer, so callers detect change
// by identity; unchanged subformulas and list suffixes are shared with the input,
// and the input is never modified or freed. Shared ground subterms are never
// entered. Rebuilt terms are shared whenever all their new arguments are
// ordinary variables or shared terms and sharing is not suppressed; a changed
// literal is always rebuilt through Literal::create. Special terms (if-then-else,
// let, formula as term) are always rebuilt as new non-shared terms. Variables
// bound by quantifiers go through the applicator like all others, and their
// images must be ordinary variables.
//
// Terms, formulas and the special terms between them nest without bound, so no
// application recurses over its input: one loop runs over explicit stacks and
// visits the parts of every node in the order a recursive walk would (if-then-
// else: else branch, then branch, condition; let: body, then binding; binary
// formulas: left, then right), which matters to applicators that number
// variables as they meet them. The stacks come from Lib::Recycler pools rather
// than statics, so an applicator may itself call the helper. A term without
// special subterms needs only the four stacks of the argument walk; the task
// and formula stacks are taken when the first special term or formula appears.
//
// With ProcessSpecVars set, special variables go to the applicator's
// applyToSpecVar(unsigned); otherwise they stay as they are.
#ifndef KERNEL_SUBSTHELPER_HPP
#define KERNEL_SUBSTHELPER_HPP

#include <cstddef>
#include <cstdint>

#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/Formula.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {

class SubstHelper {
public:
  SubstHelper() = delete;

  template<class Applicator>
  static TermList apply(TermList t, Applicator& applicator)
  {
    return applyImpl<false>(t, applicator, false);
  }
  template<class Applicator>
  static Term* apply(Term* t, Applicator& applicator)
  {
    return applyImpl<false>(t, applicator, false);
  }
  template<class Applicator>
  static Literal* apply(Literal* l, Applicator& applicator)
  {
    return static_cast<Literal*>(applyImpl<false>(static_cast<Term*>(l), applicator, false));
  }
  template<class Applicator>
  static Formula* apply(Formula* f, Applicator& applicator)
  {
    return applyImpl<false>(f, applicator, false);
  }

  template<bool ProcessSpecVars, class Applicator>
  static TermList applyImpl(TermList t, Applicator& applicator, bool noSharing)
  {
    if (t.isOrdinaryVar()) {
      return applicator.apply(t.var());
    }
    if (t.isSpecialVar()) {
      if constexpr (ProcessSpecVars) {
        return applicator.applyToSpecVar(t.var());
      } else {
        return t;
      }
    }
    return TermList(applyImpl<ProcessSpecVars>(t.term(), applicator, noSharing));
  }

  /** A literal comes back as a literal (through the Term pointer). */
  template<bool ProcessSpecVars, class Applicator>
  static Term* applyImpl(Term* trm, Applicator& applicator, bool noSharing)
  {
    Engine<ProcessSpecVars, Applicator> engine(applicator, noSharing);
    return trm->isSpecial() ? engine.applyToSpecialTerm(trm) : engine.applyToTerm(trm);
  }

  template<bool ProcessSpecVars, class Applicator>
  static Formula* applyImpl(Formula* f, Applicator& applicator, bool noSharing)
  {
    Engine<ProcessSpecVars, Applicator> engine(applicator, noSharing);
    return engine.applyToFormula(f);
  }

  /** The elements in order; new cells up to the last changed element, the rest shared. */
  template<bool ProcessSpecVars, class Applicator>
  static FormulaList* applyImpl(FormulaList* fs, Applicator& applicator, bool noSharing)
  {
    Engine<ProcessSpecVars, Applicator> engine(applicator, noSharing);
    return engine.applyToList(fs);
  }

private:
  /** The work stacks of the argument walk, borrowed from the pools and given back on every exit. */
  struct WorkStacks {
    Lib::Stack<const TermList*>* toDo;
    Lib::Stack<Term*>* terms;
    Lib::Stack<bool>* modified;
    Lib::Stack<TermList>* args;

    WorkStacks()
    {
      Lib::Recycler::obtain(toDo);
      Lib::Recycler::obtain(terms);
      Lib::Recycler::obtain(modified);
      Lib::Recycler::obtain(args);
    }
    ~WorkStacks()
    {
      toDo->reset();
      terms->reset();
      modified->reset();
      args->reset();
      Lib::Recycler::recycle(toDo);
      Lib::Recycler::recycle(terms);
      Lib::Recycler::recycle(modified);
      Lib::Recycler::recycle(args);
    }
    WorkStacks(const WorkStacks&) = delete;
    WorkStacks& operator=(const WorkStacks&) = delete;
  };

  /**
   * One pending step of an application. Entering a node pushes the step that
   * builds it and, above that, the steps for its parts in reverse order, so the
   * parts run first and in order; each finished term list leaves its result on
   * the argument stack and each finished formula on the formula stack.
   */
  struct Task {
    enum Kind : unsigned char {
      /** A suspended argument walk over term; base: the size of the terms stack at its start. */
      WALK,
      /** Enter the term list termContent. */
      TERM,
      /** Enter formula. */
      FORMULA,
      /** Enter the elements of list, from this cell on. */
      LIST,
      BUILD_ITE,
      BUILD_LET,
      BUILD_FORMULA_TERM,
      BUILD_LITERAL,
      /** base: where the results of the junction's elements start on the formula stack. */
      BUILD_JUNCTION,
      BUILD_NOT,
      BUILD_BINARY,
      /** newVars: the quantifier's new variable list, owned until the node is built. */
      BUILD_QUANTIFIED,
      BUILD_BOOL_TERM,
      /** The whole-list application: the list result of list from base on. */
      BUILD_LIST
    };

    Kind kind;
    bool varsChanged;
    union {
      Term* term;
      Formula* formula;
      FormulaList* list;
      uint64_t termContent;
    };
    VarList* newVars;
    size_t base;

    static Task make(Kind kind, size_t at)
    {
      Task task;
      task.kind = kind;
      task.varsChanged = false;
      task.termContent = 0;
      task.newVars = nullptr;
      task.base = at;
      return task;
    }
    static Task ofTerm(Kind kind, Term* t, size_t base = 0)
    {
      Task task = make(kind, base);
      task.term = t;
      return task;
    }
    static Task ofFormula(Kind kind, Formula* f, size_t base = 0)
    {
      Task task = make(kind, base);
      task.formula = f;
      return task;
    }
    static Task ofList(Kind kind, FormulaList* l, size_t base = 0)
    {
      Task task = make(kind, base);
      task.list = l;
      return task;
    }
    static Task ofTermList(TermList t)
    {
      Task task = make(TERM, 0);
      task.termContent = t.content();
      return task;
    }
  };

  static bool shareable(const TermList* args, unsigned arity, bool noSharing)
  {
    if (noSharing) {
      return false;
    }
    for (unsigned i = 0; i < arity; i++) {
      if (args[i].isSpecialVar() || (args[i].isTerm() && !args[i].term()->shared())) {
        return false;
      }
    }
    return true;
  }

  /** @b orig with the new arguments @b args (in argument order). */
  static Term* rebuild(Term* orig, const TermList* args, bool noSharing)
  {
    if (shareable(args, orig->arity(), noSharing)) {
      return Term::create(orig, args);
    }
    return Term::createNonShared(orig, args);
  }

  /** The state of one application. */
  template<bool ProcessSpecVars, class Applicator>
  class Engine {
  public:
    Engine(Applicator& applicator, bool noSharing)
      : _applicator(applicator), _noSharing(noSharing), _tasks(nullptr), _formulas(nullptr),
        _listResult(nullptr)
    {
    }
    ~Engine()
    {
      if (!_tasks) {
        return;
      }
      // Left over only when an exception ended the application.
      while (!_tasks->isEmpty()) {
        Task task = _tasks->pop();
        if (task.kind == Task::BUILD_QUANTIFIED) {
          VarList::destroy(task.newVars);
        }
      }
      _formulas->reset();
      Lib::Recycler::recycle(_tasks);
      Lib::Recycler::recycle(_formulas);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /** A term that is not special. */
    Term* applyToTerm(Term* trm)
    {
      size_t base = beginWalk(trm);
      Term* special = nullptr;
      if (!walk(trm, base, special)) {
        obtainTaskStacks();
        _tasks->push(Task::ofTerm(Task::WALK, trm, base));
        enterSpecialTerm(special);
        run();
      }
      return _ws.args->pop().term();
    }

    Term* applyToSpecialTerm(Term* trm)
    {
      obtainTaskStacks();
      enterSpecialTerm(trm);
      run();
      return _ws.args->pop().term();
    }

    Formula* applyToFormula(Formula* f)
    {
      obtainTaskStacks();
      _tasks->push(Task::ofFormula(Task::FORMULA, f));
      run();
      return _formulas->pop();
    }

    FormulaList* applyToList(FormulaList* fs)
    {
      obtainTaskStacks();
      _tasks->push(Task::ofList(Task::BUILD_LIST, fs, _formulas->size()));
      _tasks->push(Task::ofList(Task::LIST, fs));
      run();
      return _listResult;
    }

  private:
    void obtainTaskStacks()
    {
      Lib::Recycler::obtain(_tasks);
      Lib::Recycler::obtain(_formulas);
    }

    /** Opens the argument walk of the non-special @b trm; returns its base. */
    size_t beginWalk(Term* trm)
    {
      _ws.modified->push(false);
      _ws.toDo->push(trm->args());
      return _ws.terms->size();
    }

    void popArgs(unsigned n)
    {
      for (unsigned i = 0; i < n; i++) {
        _ws.args->pop();
      }
    }

    /**
     * Runs the argument walk of @b trm until it is done (true; the result is
     * pushed on the argument stack) or meets a special subterm (false; it is
     * returned in @b special, its level is already marked modified, and the walk
     * resumes once the special term's result is on the argument stack).
     */
    bool walk(Term* trm, size_t base, Term*& special)
    {
      Lib::Stack<const TermList*>& toDo = *_ws.toDo;
      Lib::Stack<Term*>& terms = *_ws.terms;
      Lib::Stack<bool>& modified = *_ws.modified;
      Lib::Stack<TermList>& args = *_ws.args;

      for (;;) {
        const TermList* tt = toDo.pop();
        if (tt->isEmpty()) {
          if (terms.size() == base) {
            break;
          }
          Term* orig = terms.pop();
          unsigned arity = orig->arity();
          if (!modified.pop()) {
            popArgs(arity);
            args.push(TermList(orig));
            continue;
          }
          Term* rebuilt = rebuild(orig, &args[args.size() - arity], _noSharing);
          popArgs(arity);
          args.push(TermList(rebuilt));
          modified.top() = true;
          continue;
        }

        toDo.push(tt->next());
        TermList tl = *tt;
        if (tl.isOrdinaryVar()) {
          TermList dest = _applicator.apply(tl.var());
          args.push(dest);
          if (dest != tl) {
            modified.top() = true;
          }
          continue;
        }
        if (tl.isSpecialVar()) {
          if constexpr (ProcessSpecVars) {
            TermList dest = _applicator.applyToSpecVar(tl.var());
            args.push(dest);
            if (dest != tl) {
              modified.top() = true;
            }
          } else {
            args.push(tl);
          }
          continue;
        }
        Term* t = tl.term();
        if (t->shared() && !t->isTwoVarEquality() && t->vars() == 0) {
          args.push(tl);
          continue;
        }
        if (t->isSpecial()) {
          // Its result is always a new term.
          modified.top() = true;
          special = t;
          return false;
        }
        terms.push(t);
        modified.push(false);
        toDo.push(t->args());
      }

      // The stack now holds exactly the new arguments of trm, first to last.
      unsigned arity = trm->arity();
      if (!modified.pop()) {
        popArgs(arity);
        args.push(TermList(trm));
        return true;
      }
      const TermList* newArgs = arity ? &args[args.size() - arity] : nullptr;
      Term* result = trm->isLiteral() ? Literal::create(static_cast<Literal*>(trm), newArgs)
                                      : rebuild(trm, newArgs, _noSharing);
      popArgs(arity);
      args.push(TermList(result));
      return true;
    }

    void enterTermList(TermList t)
    {
      if (t.isOrdinaryVar()) {
        _ws.args->push(_applicator.apply(t.var()));
        return;
      }
      if (t.isSpecialVar()) {
        if constexpr (ProcessSpecVars) {
          _ws.args->push(_applicator.applyToSpecVar(t.var()));
        } else {
          _ws.args->push(t);
        }
        return;
      }
      Term* trm = t.term();
      if (trm->isSpecial()) {
        enterSpecialTerm(trm);
        return;
      }
      size_t base = beginWalk(trm);
      _tasks->push(Task::ofTerm(Task::WALK, trm, base));
    }

    void enterSpecialTerm(Term* t)
    {
      const Term::SpecialTermData* sd = t->getSpecialData();
      switch (t->functor()) {
      case Term::SF_ITE:
        _tasks->push(Task::ofTerm(Task::BUILD_ITE, t));
        _tasks->push(Task::ofFormula(Task::FORMULA, sd->getCondition()));
        _tasks->push(Task::ofTermList(*t->nthArgument(0)));
        _tasks->push(Task::ofTermList(*t->nthArgument(1)));
        return;
      case Term::SF_LET:
        _tasks->push(Task::ofTerm(Task::BUILD_LET, t));
        _tasks->push(Task::ofTermList(sd->getBinding()));
        _tasks->push(Task::ofTermList(*t->nthArgument(0)));
        return;
      case Term::SF_FORMULA:
        _tasks->push(Task::ofTerm(Task::BUILD_FORMULA_TERM, t));
        _tasks->push(Task::ofFormula(Task::FORMULA, sd->getFormula()));
        return;
      default:
        INVALID_OPERATION("SubstHelper: unknown kind of special term");
      }
    }

    void enterFormula(Formula* f)
    {
      switch (f->connective()) {
      case LITERAL: {
        Literal* lit = f->literal();
        _tasks->push(Task::ofFormula(Task::BUILD_LITERAL, f));
        size_t base = beginWalk(lit);
        _tasks->push(Task::ofTerm(Task::WALK, lit, base));
        return;
      }
      case AND:
      case OR:
        _tasks->push(Task::ofFormula(Task::BUILD_JUNCTION, f, _formulas->size()));
        _tasks->push(Task::ofList(Task::LIST, f->args()));
        return;
      case NOT:
        _tasks->push(Task::ofFormula(Task::BUILD_NOT, f));
        _tasks->push(Task::ofFormula(Task::FORMULA, f->uarg()));
        return;
      case IMP:
      case IFF:
      case XOR:
        _tasks->push(Task::ofFormula(Task::BUILD_BINARY, f));
        _tasks->push(Task::ofFormula(Task::FORMULA, f->right()));
        _tasks->push(Task::ofFormula(Task::FORMULA, f->left()));
        return;
      case FORALL:
      case EXISTS: {
        Task build = Task::ofFormula(Task::BUILD_QUANTIFIED, f);
        // Each bound variable in order; the new list holds them last first.
        for (VarList* vs = f->vars(); vs; vs = vs->tail()) {
          int var = vs->head();
          TermList image = _applicator.apply(static_cast<unsigned>(var));
          if (!image.isOrdinaryVar()) {
            VarList::destroy(build.newVars);
            INVALID_OPERATION("SubstHelper: a quantified variable is mapped to a non-variable");
          }
          int newVar = static_cast<int>(image.var());
          build.varsChanged = build.varsChanged || newVar != var;
          build.newVars = new VarList(newVar, build.newVars);
        }
        _tasks->push(build);
        _tasks->push(Task::ofFormula(Task::FORMULA, f->qarg()));
        return;
      }
      case BOOL_TERM:
        _tasks->push(Task::ofFormula(Task::BUILD_BOOL_TERM, f));
        enterTermList(f->getBooleanTerm());
        return;
      case TRUE:
      case FALSE:
        _formulas->push(f);
        return;
      }
      INVALID_OPERATION("SubstHelper: unknown connective");
    }

    /**
     * The list of the results from @b base on, which belong to the elements of
     * @b orig in order: @b orig itself when none changed, else new cells up to
     * the last changed element in front of the rest of @b orig. The results are
     * popped.
     */
    FormulaList* buildList(FormulaList* orig, size_t base)
    {
      Lib::Stack<Formula*>& results = *_formulas;
      size_t n = results.size() - base;
      size_t changedEnd = 0;
      FormulaList* suffix = orig;
      FormulaList* cell = orig;
      for (size_t i = 0; i < n; i++, cell = cell->tail()) {
        if (results[base + i] != cell->head()) {
          changedEnd = i + 1;
          suffix = cell->tail();
        }
      }
      FormulaList* res = changedEnd ? suffix : orig;
      for (size_t i = changedEnd; i > 0; i--) {
        res = new FormulaList(results[base + i - 1], res);
      }
      for (size_t i = 0; i < n; i++) {
        results.pop();
      }
      return res;
    }

    void run()
    {
      Lib::Stack<Task>& tasks = *_tasks;
      Lib::Stack<Formula*>& formulas = *_formulas;
      Lib::Stack<TermList>& args = *_ws.args;

      while (!tasks.isEmpty()) {
        Task task = tasks.pop();
        switch (task.kind) {
        case Task::WALK: {
          Term* special = nullptr;
          if (!walk(task.term, task.base, special)) {
            tasks.push(task);
            enterSpecialTerm(special);
          }
          break;
        }
        case Task::TERM:
          enterTermList(TermList::fromContent(task.termContent));
          break;
        case Task::FORMULA:
          enterFormula(task.formula);
          break;
        case Task::LIST:
          if (task.list) {
            tasks.push(Task::ofList(Task::LIST, task.list->tail()));
            enterFormula(task.list->head());
          }
          break;
        case Task::BUILD_ITE: {
          Formula* condition = formulas.pop();
          TermList thenBranch = args.pop();
          TermList elseBranch = args.pop();
          args.push(TermList(Term::createITE(condition, thenBranch, elseBranch)));
          break;
        }
        case Task::BUILD_LET: {
          const Term::SpecialTermData* sd = task.term->getSpecialData();
          TermList binding = args.pop();
          TermList body = args.pop();
          args.push(TermList(Term::createLet(sd->getFunctor(), sd->getVariables(), binding, body)));
          break;
        }
        case Task::BUILD_FORMULA_TERM:
          args.push(TermList(Term::createFormula(formulas.pop())));
          break;
        case Task::BUILD_LITERAL: {
          Literal* lit = static_cast<Literal*>(args.pop().term());
          formulas.push(lit == task.formula->literal() ? task.formula : new AtomicFormula(lit));
          break;
        }
        case Task::BUILD_JUNCTION: {
          Formula* f = task.formula;
          FormulaList* list = buildList(f->args(), task.base);
          formulas.push(list == f->args() ? f : new JunctionFormula(f->connective(), list));
          break;
        }
        case Task::BUILD_NOT: {
          Formula* arg = formulas.pop();
          formulas.push(arg == task.formula->uarg() ? task.formula : new NegatedFormula(arg));
          break;
        }
        case Task::BUILD_BINARY: {
          Formula* f = task.formula;
          Formula* right = formulas.pop();
          Formula* left = formulas.pop();
          formulas.push(left == f->left() && right == f->right()
                            ? f
                            : new BinaryFormula(f->connective(), left, right));
          break;
        }
        case Task::BUILD_QUANTIFIED: {
          Formula* f = task.formula;
          Formula* arg = formulas.pop();
          if (!task.varsChanged && arg == f->qarg()) {
            VarList::destroy(task.newVars);
            formulas.push(f);
          } else {
            formulas.push(new QuantifiedFormula(f->connective(), task.newVars, arg));
          }
          break;
        }
        case Task::BUILD_BOOL_TERM:
          formulas.push(new BoolTermFormula(args.pop()));
          break;
        case Task::BUILD_LIST:
          _listResult = buildList(task.list, task.base);
          break;
        }
      }
    }

    Applicator& _applicator;
    bool _noSharing;
    WorkStacks _ws;
    Lib::Stack<Task>* _tasks;
    Lib::Stack<Formula*>* _formulas;
    FormulaList* _listResult;
  };
};

} // namespace Kernel

#endif // KERNEL_SUBSTHELPER_HPP
