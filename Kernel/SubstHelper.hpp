// Kernel/SubstHelper.hpp
//
// Applies an applicator (any object whose apply(unsigned var) gives the TermList
// that replaces an ordinary variable) to term lists, terms and literals. The walk
// is iterative; only what changed is rebuilt, bottom-up, and a term in which
// nothing changed comes back as the same pointer, so callers detect change by
// identity. Shared ground subterms are never entered. Rebuilt terms are shared
// whenever all their new arguments are ordinary variables or shared terms and
// sharing is not suppressed; a changed literal is always rebuilt through
// Literal::create. The four work stacks come from Lib::Recycler pools rather
// than statics, so the application may call itself for special subterms.
//
// With ProcessSpecVars set, special variables go to the applicator's
// applyToSpecVar(unsigned); otherwise they stay as they are.
//
// Formulas (if-then-else conditions, formula terms) are handled by the formula
// overloads that come with the formula classes; until then those special terms
// are refused with NotImplementedException rather than rebuilt half-way.
#ifndef KERNEL_SUBSTHELPER_HPP
#define KERNEL_SUBSTHELPER_HPP

#include <cstddef>

#include "Lib/Exception.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/Stack.hpp"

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
  static Term* applyImpl(Term* trm, Applicator& applicator, bool noSharing);

private:
  /** The work stacks of one application, borrowed from the pools and given back on every exit. */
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

  /** Special terms are always rebuilt as new non-shared special terms. */
  template<bool ProcessSpecVars, class Applicator>
  static Term* applyToSpecialTerm(Term* t, Applicator& applicator, bool noSharing)
  {
    const Term::SpecialTermData* sd = t->getSpecialData();
    switch (t->functor()) {
    case Term::SF_LET: {
      TermList body = applyImpl<ProcessSpecVars>(*t->nthArgument(0), applicator, noSharing);
      TermList binding = applyImpl<ProcessSpecVars>(sd->getBinding(), applicator, noSharing);
      return Term::createLet(sd->getFunctor(), sd->getVariables(), binding, body);
    }
    default:
      // If-then-else conditions and formula terms need the formula overloads.
      NOT_IMPLEMENTED;
    }
  }
};

template<bool ProcessSpecVars, class Applicator>
Term* SubstHelper::applyImpl(Term* trm, Applicator& applicator, bool noSharing)
{
  if (trm->isSpecial()) {
    return applyToSpecialTerm<ProcessSpecVars>(trm, applicator, noSharing);
  }

  WorkStacks ws;
  Lib::Stack<const TermList*>& toDo = *ws.toDo;
  Lib::Stack<Term*>& terms = *ws.terms;
  Lib::Stack<bool>& modified = *ws.modified;
  Lib::Stack<TermList>& args = *ws.args;

  modified.push(false);
  toDo.push(trm->args());
  for (;;) {
    const TermList* tt = toDo.pop();
    if (tt->isEmpty()) {
      if (terms.isEmpty()) {
        break;
      }
      Term* orig = terms.pop();
      unsigned arity = orig->arity();
      if (!modified.pop()) {
        for (unsigned i = 0; i < arity; i++) {
          args.pop();
        }
        args.push(TermList(orig));
        continue;
      }
      Term* rebuilt = rebuild(orig, &args[args.size() - arity], noSharing);
      for (unsigned i = 0; i < arity; i++) {
        args.pop();
      }
      args.push(TermList(rebuilt));
      modified.top() = true;
      continue;
    }

    toDo.push(tt->next());
    TermList tl = *tt;
    if (tl.isOrdinaryVar()) {
      TermList dest = applicator.apply(tl.var());
      args.push(dest);
      if (dest != tl) {
        modified.top() = true;
      }
      continue;
    }
    if (tl.isSpecialVar()) {
      if constexpr (ProcessSpecVars) {
        TermList dest = applicator.applyToSpecVar(tl.var());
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
      Term* dest = applyToSpecialTerm<ProcessSpecVars>(t, applicator, noSharing);
      args.push(TermList(dest));
      if (dest != t) {
        modified.top() = true;
      }
      continue;
    }
    terms.push(t);
    modified.push(false);
    toDo.push(t->args());
  }

  if (!modified.pop()) {
    return trm;
  }
  // The stack now holds exactly the new arguments of trm, first to last.
  const TermList* newArgs = trm->arity() ? &args[0] : nullptr;
  if (trm->isLiteral()) {
    return Literal::create(static_cast<Literal*>(trm), newArgs);
  }
  return rebuild(trm, newArgs, noSharing);
}

} // namespace Kernel

#endif // KERNEL_SUBSTHELPER_HPP
