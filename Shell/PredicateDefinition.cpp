// Shell/PredicateDefinition.cpp
//
// Every walk over a formula (counting, the definition test, the pure-predicate
// rewrite) keeps its own explicit stack, so arbitrarily deep input formulas do
// not exhaust the call stack. The rewrite returns the input node wherever
// nothing below it changed, so untouched subformulas stay shared.
#include "Shell/PredicateDefinition.hpp"

#include <new>
#include <ostream>

#include "Lib/DHSet.hpp"
#include "Lib/Environment.hpp"
#include "Lib/Int.hpp"
#include "Lib/OutputSection.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Inference.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermIterators.hpp"

#include "Shell/Options.hpp"
#include "Shell/Statistics.hpp"

namespace Shell {

using Kernel::Clause;
using Kernel::Connective;
using Kernel::Formula;
using Kernel::FormulaList;
using Kernel::FormulaUnit;
using Kernel::Inference;
using Kernel::Literal;
using Kernel::TermList;
using Kernel::Unit;
using Kernel::VarList;
using Lib::Stack;
using Lib::env;

namespace {

// Shrinks a problem by removing definitions of predicates that nothing else uses, weakening to an
// implication those used in one polarity only, and replacing predicates that occur in a single
// polarity by a truth constant. It first counts the positive, negative and neutral occurrences of
// each predicate, then works off two queues of candidates. Each rewrite goes into a map from old
// to new unit and adjusts the counts, which can yield further candidates; the unit list itself is
// changed only at the end. The working stacks are function-local statics, so the methods using
// them must not be re-entered.
bool showPreprocessing() { return env.options->showPreprocessing(); }

bool isConstant(const Formula* f)
{
  // A BOOL_TERM is not counted as a constant, even though it is a leaf like these two.
  return f->connective() == Kernel::TRUE || f->connective() == Kernel::FALSE;
}

/** Restores the problem pointer when the problem form of the removal ends. */
class ProblemScope {
public:
  // _old has to take the slot's value in the initialiser list, before the body overwrites it.
  ProblemScope(Kernel::Problem*& slot, Kernel::Problem* value) : _slot(slot), _old(slot) { _slot = value; }
  // Being a destructor, this also runs when an exception leaves the scope. Without it, a later
  // call with a bare unit list would record its eliminations in the earlier problem.
  ~ProblemScope() { _slot = _old; }

private:
  Kernel::Problem*& _slot;
  Kernel::Problem* _old;
};

} // namespace

// Gives, for example, "p: +(2) -(0) 0(1)" for a predicate p with two positive occurrences and one
// neutral one.
vstring PredicateDefinition::PredData::stateToString() const
{
  return env.signature->predicateName(static_cast<int>(pred)) + ": +(" + Lib::Int::toString(pos) + ") -(" +
         Lib::Int::toString(neg) + ") 0(" + Lib::Int::toString(neutral) + ")";
}

// The table is sized by the signature as it stands now. Predicates added later have numbers from
// predCount upwards, which is why the counting and definition code checks the bound before
// indexing.
PredicateDefinition::PredicateDefinition(bool trace)
  : processedProblem(nullptr), predCount(env.signature->predicateCount()), preds(nullptr)
{
  (void)trace;
  if (predCount) {
    preds = static_cast<PredData*>(ALLOC_KNOWN(predCount * sizeof(PredData), "PredicateDefinition::PredData"));
  }
  for (unsigned i = 0; i < predCount; i++) {
    // The block is raw memory, so each entry is constructed in place; the destructor accordingly
    // destroys the entries by hand before it releases the block.
    new (&preds[i]) PredData();
    preds[i].pred = i;
  }
  for (unsigned i = 0; i < predCount; i++) {
    if (env.signature->predicateSymbol(static_cast<int>(i))->protectedSymbol()) {
      addBuiltInPredicate(i);
    }
  }
}

PredicateDefinition::~PredicateDefinition()
{
  for (unsigned i = predCount; i > 0; i--) {
    preds[i - 1].~PredData();
  }
  if (preds) {
    DEALLOC_KNOWN(preds, predCount * sizeof(PredData), "PredicateDefinition::PredData");
  }
}

// Expects pred below predCount. A built-in predicate is still counted but kept out of both queues,
// so the mark has to be set before the units are processed.
void PredicateDefinition::addBuiltInPredicate(unsigned pred)
{
  preds[pred].builtIn = true;
  if (showPreprocessing()) {
    Lib::OutputSection section;
    env.out() << "[PP] pred marked as built-in: " << env.signature->predicateName(static_cast<int>(pred)) << std::endl;
  }
}

void PredicateDefinition::removeUnusedDefinitionsAndPurePredicates(Kernel::Problem& prb)
{
  // While the scope lives, eliminated and trivial predicates are also recorded in the problem,
  // which the form taking a unit list does not do by itself.
  ProblemScope scope(processedProblem, &prb);
  removeUnusedDefinitionsAndPurePredicates(prb.units());
}

void PredicateDefinition::removeUnusedDefinitionsAndPurePredicates(UnitList*& units)
{
  // The map is static and is reused between calls, so entries from an earlier run must be cleared.
  static ReplMap replacements;
  replacements.reset();

  collectReplacements(units, replacements);

  UnitList::filterInPlace(units, [&](Unit*& u) {
    Unit* r = getReplacement(u, replacements);
    if (r == u) {
      return true;
    }
    // A null replacement means that the unit was deleted. A formula that became $true carries no
    // information and goes too, while one that became $false stays, since it makes the problem
    // contradictory.
    if (!r || (!r->isClause() && static_cast<FormulaUnit*>(r)->formula()->connective() == Kernel::TRUE)) {
      return false;
    }
    // u refers to the element in the list, so this assignment is what puts the new unit in place.
    u = r;
    return true;
  });
}

void PredicateDefinition::printCounts()
{
  Lib::OutputSection section;
  for (unsigned i = 0; i < predCount; i++) {
    const PredData& pd = preds[i];
    if (pd.pos || pd.neg || pd.neutral) {
      env.out() << pd.stateToString() << std::endl;
    }
  }
}

void PredicateDefinition::collectReplacements(UnitList* units, ReplMap& replacements)
{
  // The whole problem is counted before any candidate is picked: a predicate that looks pure after
  // half the units may occur with the other sign in the rest.
  for (UnitList* cell = units; cell; cell = cell->tail()) {
    scan(cell->head());
  }
  if (showPreprocessing()) {
    printCounts();
  }
  for (unsigned i = 1; i < predCount; i++) {
    if (!preds[i].builtIn) {
      enqueueIfCandidate(preds[i]);
    }
  }
  // Work on one queue can refill either, so the loop runs until both are empty. It ends because
  // enqueuedDef and enqueuedPure let each predicate enter each queue at most once.
  while (!defQueue.isEmpty() || !pureQueue.isEmpty()) {
    while (!defQueue.isEmpty()) {
      eliminatePredicateDefinition(static_cast<unsigned>(defQueue.pop()), replacements);
    }
    while (!pureQueue.isEmpty()) {
      replacePurePreds(replacements);
    }
  }
  if (showPreprocessing()) {
    printCounts();
  }
}

void PredicateDefinition::enqueueIfCandidate(PredData& pd)
{
  // The one neutral occurrence is the head of the definition itself, since both sides of an
  // equivalence count as neutral. With p(X) <=> q(X) and clauses holding p(a) and p(b), p has pos
  // 2, neg 0 and neutral 1 and is queued; one more clause with ~p(c) makes neg 1 and keeps the
  // full equivalence.
  if (!pd.enqueuedDef && pd.defUnit && pd.neutral == 1 && (pd.pos == 0 || pd.neg == 0)) {
    defQueue.push(static_cast<int>(pd.pred));
    pd.enqueuedDef = true;
    if (showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] pred marked for removing unused predicate definition: "
                << env.signature->predicateName(static_cast<int>(pd.pred)) << std::endl;
    }
  } else if (!pd.enqueuedPure && pd.neutral == 0 && ((pd.pos == 0) != (pd.neg == 0))) {
    // Exactly one of the two counts is zero here. A predicate with both at zero no longer occurs
    // and needs no replacement.
    pureQueue.push(static_cast<int>(pd.pred));
    pd.enqueuedPure = true;
    if (showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] " << pd.stateToString() << " to be replaced by " << (pd.neg == 0 ? "$true" : "$false")
                << std::endl;
    }
  }
}

void PredicateDefinition::scan(Unit* u)
{
  if (u->isClause()) {
    scan(static_cast<Clause*>(u));
  } else {
    scan(static_cast<FormulaUnit*>(u));
  }
}

void PredicateDefinition::scan(Clause* cl)
{
  count(cl, 1);
}

void PredicateDefinition::scan(FormulaUnit* unit)
{
  count(unit->formula(), 1, 1, unit);

  Formula* g = unit->formula();
  if (g->connective() == Kernel::FORALL) {
    g = g->qarg();
  }
  if (g->connective() != Kernel::IFF) {
    return;
  }
  // When the left side can be defined, the right one is not tried, so a unit serves as the
  // definition of one predicate at most.
  if (g->left()->connective() == Kernel::LITERAL && tryGetDef(g->left()->literal(), g->right(), unit)) {
    return;
  }
  if (g->right()->connective() == Kernel::LITERAL) {
    tryGetDef(g->right()->literal(), g->left(), unit);
  }
}

void PredicateDefinition::count(Unit* u, int add)
{
  // The replacement of a deleted unit is null, and replacePurePreds passes it on without a check.
  if (!u) {
    return;
  }
  if (u->isClause()) {
    count(static_cast<Clause*>(u), add);
  } else {
    count(static_cast<FormulaUnit*>(u)->formula(), 1, add, u);
  }
}

void PredicateDefinition::count(Clause* cl, int add)
{
  unsigned clen = cl->length();
  for (unsigned i = 0; i < clen; i++) {
    Literal* lit = (*cl)[i];
    if (lit->functor() >= predCount) {
      // Made after this object: never a candidate.
      continue;
    }
    PredData& pd = preds[lit->functor()];
    if (lit->isPositive()) {
      pd.pos += add;
    } else {
      pd.neg += add;
    }
    // Units are added to the index but not taken out when their occurrences are subtracted;
    // replacePurePreds skips those already replaced. Only lower counts can turn a predicate into a
    // candidate, hence the check on subtraction alone.
    if (add > 0) {
      pd.units.insert(cl);
    } else if (!pd.builtIn) {
      enqueueIfCandidate(pd);
    }
  }
}

// Walks f and adds add, which is 1 or -1, to the count matching each literal's polarity. Polarity
// is 1, -1 or 0, and 0 marks the inside of an equivalence or exclusive or; negating 0 gives 0, so
// everything below stays neutral.
void PredicateDefinition::count(Formula* f, int polarity, int add, Unit* unit)
{
  static Stack<std::pair<Formula*, int>> todo;
  todo.reset();
  todo.push(std::make_pair(f, polarity));
  while (!todo.isEmpty()) {
    std::pair<Formula*, int> item = todo.pop();
    Formula* g = item.first;
    int pol = item.second;
    switch (g->connective()) {
    case Kernel::LITERAL: {
      Literal* lit = g->literal();
      if (lit->isEquality() || lit->functor() >= predCount) {
        break;
      }
      // The literal's own sign counts as one more negation. For ~(p => q) at polarity 1, the
      // implication gets -1, so p gets 1 and q gets -1; had the left side been ~p, p would be
      // counted as negative.
      int effPol = lit->isPositive() ? pol : -pol;
      PredData& pd = preds[lit->functor()];
      if (effPol == 0) {
        pd.neutral += add;
      } else if (effPol > 0) {
        pd.pos += add;
      } else {
        pd.neg += add;
      }
      if (add > 0) {
        pd.units.insert(unit);
      } else if (!pd.builtIn) {
        enqueueIfCandidate(pd);
      }
      break;
    }
    case Kernel::AND:
    case Kernel::OR: {
      // Members are pushed last first so that they are visited in order.
      static Stack<Formula*> members;
      members.reset();
      for (FormulaList* l = g->args(); l; l = l->tail()) {
        members.push(l->head());
      }
      while (!members.isEmpty()) {
        todo.push(std::make_pair(members.pop(), pol));
      }
      break;
    }
    case Kernel::NOT:
      todo.push(std::make_pair(g->uarg(), -pol));
      break;
    case Kernel::FORALL:
    case Kernel::EXISTS:
      todo.push(std::make_pair(g->qarg(), pol));
      break;
    case Kernel::IMP:
      // The left side of an implication flips the polarity; it is pushed last so that it is
      // visited first.
      todo.push(std::make_pair(g->right(), pol));
      todo.push(std::make_pair(g->left(), -pol));
      break;
    case Kernel::IFF:
    case Kernel::XOR:
      todo.push(std::make_pair(g->right(), 0));
      todo.push(std::make_pair(g->left(), 0));
      break;
    case Kernel::BOOL_TERM:
    case Kernel::FALSE:
    case Kernel::TRUE:
      break;
    }
  }
}

// Decides whether lhs <=> rhs defines the predicate of lhs and, if so, notes unit as its
// definition. A later definition of the same predicate overwrites an earlier one, but two of them
// give a neutral count of at least 2, which keeps the predicate out of defQueue for as long as
// both count.
bool PredicateDefinition::tryGetDef(Literal* lhs, Formula* rhs, FormulaUnit* unit)
{
  unsigned pred = lhs->functor();
  if (pred == 0 || pred >= predCount) {
    return false;
  }

  static Lib::DHSet<unsigned> lhsVars;
  lhsVars.reset();
  for (const TermList* arg = lhs->args(); arg->isNonEmpty(); arg = arg->next()) {
    // The insertion fails on a variable already present, so p(X,X) is rejected along with p(a).
    if (!arg->isVar() || !lhsVars.insert(arg->var())) {
      return false;
    }
  }

  bool freeVarsChecked = false;
  static Stack<Formula*> todo;
  todo.reset();
  todo.push(rhs);
  Kernel::VariableIterator vit;
  while (!todo.isEmpty()) {
    Formula* g = todo.pop();
    switch (g->connective()) {
    case Kernel::LITERAL: {
      Literal* lit = g->literal();
      // A predicate in its own body would make the definition recursive, and dropping the unit
      // would not be justified.
      if (lit->functor() == pred) {
        return false;
      }
      if (freeVarsChecked) {
        break;
      }
      vit.reset(lit);
      bool allKnown = true;
      while (vit.hasNext()) {
        TermList v = vit.next();
        if (!lhsVars.find(v.var())) {
          allKnown = false;
          break;
        }
      }
      // An unknown variable may be bound by a quantifier within rhs, so only now is the costlier
      // list of free variables built, once at most. For p(X) <=> ?[Y]: q(X,Y) the variable Y is
      // unknown but not free, and the definition is accepted; without the quantifier it is
      // refused.
      if (!allKnown) {
        VarList* freeVars = rhs->freeVariables();
        bool ok = true;
        for (VarList* l = freeVars; l; l = l->tail()) {
          if (!lhsVars.find(static_cast<unsigned>(l->head()))) {
            ok = false;
          }
        }
        VarList::destroy(freeVars);
        if (!ok) {
          return false;
        }
        // Variables need no more checking, but the walk goes on, because pred may still turn up in
        // a later literal.
        freeVarsChecked = true;
      }
      break;
    }
    case Kernel::AND:
    case Kernel::OR:
      for (FormulaList* l = g->args(); l; l = l->tail()) {
        todo.push(l->head());
      }
      break;
    case Kernel::NOT:
      todo.push(g->uarg());
      break;
    case Kernel::FORALL:
    case Kernel::EXISTS:
      todo.push(g->qarg());
      break;
    case Kernel::IMP:
    case Kernel::IFF:
    case Kernel::XOR:
      todo.push(g->right());
      todo.push(g->left());
      break;
    case Kernel::BOOL_TERM:
    case Kernel::FALSE:
    case Kernel::TRUE:
      break;
    }
  }

  preds[pred].defUnit = unit;
  return true;
}

void PredicateDefinition::eliminatePredicateDefinition(unsigned pred, ReplMap& replacements)
{
  PredData& pd = preds[pred];
  FormulaUnit* origDef = pd.defUnit;
  // The definition may have been rewritten since it was scanned, so the work is done on its latest
  // form; origDef is kept for the trace message.
  FormulaUnit* cur = getReplacement(origDef, replacements);
  pd.defUnit = nullptr;
  if (!cur) {
    // The definition is gone already; nothing is left to remove.
    return;
  }

  FormulaUnit* replacement = nullptr;
  if (pd.pos == 0 && pd.neg == 0) {
    if (showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] definition " << *cur << " removed" << std::endl;
    }
  } else {
    // The remaining uses have one polarity. If p is used only positively, p => body is enough, and
    // the kept unit then holds p negatively.
    replacement = makeImplFromDef(cur, pred, pd.neg == 0);
    // An earlier rewrite can have destroyed the equivalence; the counts and the map are then left
    // as they are.
    if (!replacement) {
      if (showPreprocessing()) {
        Lib::OutputSection section;
        env.out() << "[PP] Formula " << *cur << " is no longer in the shape of definition of "
                  << env.signature->predicateName(static_cast<int>(pred)) << ". The original definition was "
                  << *origDef << "." << std::endl;
      }
      return;
    }
    if (showPreprocessing()) {
      Lib::OutputSection section;
      env.out() << "[PP] definition " << *cur << " replaced by " << *replacement << std::endl;
    }
    // The new unit is counted before the old one is subtracted. With p at pos 2, neg 0 and neutral
    // 1, this gives neg 1 first; the other order would pass through pos 2, neg 0 and neutral 0 and
    // queue p as pure while the kept implication still needs it.
    count(replacement->formula(), 1, 1, replacement);
  }
  count(cur->formula(), 1, -1, cur);
  // A null replacement is stored as well and marks the unit as deleted.
  replacements.insert(cur, replacement);
  // A model of what is left becomes one of the problem once the predicate is
  // read as its definition: no other unit holds it, or only with the polarity
  // the kept implication allows.
  if (processedProblem) {
    processedProblem->addEliminatedPredicate(pred, cur);
  }
  env.statistics->unusedPredicateDefinitions++;
}

// Builds the half of the equivalence that is still needed; polarity is true when pred is used
// positively elsewhere. Returns null if def is no longer an equivalence with a literal of pred on
// one side.
FormulaUnit* PredicateDefinition::makeImplFromDef(FormulaUnit* def, unsigned pred, bool polarity)
{
  Formula* g = def->formula();
  VarList* vars = nullptr;
  bool quantified = false;
  if (g->connective() == Kernel::FORALL) {
    vars = g->vars();
    g = g->qarg();
    quantified = true;
  }
  if (g->connective() != Kernel::IFF) {
    return nullptr;
  }
  Formula* head;
  Formula* body;
  if (g->left()->connective() == Kernel::LITERAL && g->left()->literal()->functor() == pred) {
    head = g->left();
    body = g->right();
  } else if (g->right()->connective() == Kernel::LITERAL && g->right()->literal()->functor() == pred) {
    head = g->right();
    body = g->left();
  } else {
    return nullptr;
  }

  Formula* res;
  // A negative head turns the direction round: for ~p <=> b with p used positively, the result is
  // b => ~p, which again holds p with the sign opposite to its use.
  if (polarity == head->literal()->isPositive()) {
    res = new Kernel::BinaryFormula(Kernel::IMP, head, body);
  } else {
    res = new Kernel::BinaryFormula(Kernel::IMP, body, head);
  }
  if (quantified) {
    res = new Kernel::QuantifiedFormula(Kernel::FORALL, vars, res);
  }
  // The old definition becomes the premise of the inference, so a proof can trace the implication
  // back to it.
  return new FormulaUnit(res, new Kernel::Inference1(Inference::UNUSED_PREDICATE_DEFINITION_REMOVAL, def),
                         def->inputType());
}

void PredicateDefinition::replacePurePreds(ReplMap& replacements)
{
  // Every predicate queued as pure is fixed before any unit is rewritten, and
  // each unit holding some of them is rewritten once for all of them: a unit
  // with many pure predicates costs its size, not its size times their number.
  static Stack<Unit*> affected;
  static Lib::DHSet<Unit*> seen;
  affected.reset();
  seen.reset();
  while (!pureQueue.isEmpty()) {
    unsigned pred = static_cast<unsigned>(pureQueue.pop());
    PredData& pd = preds[pred];
    // The count is read when the predicate leaves the queue. No negative occurrence means that
    // making it true satisfies each counted literal of it, and otherwise false does so.
    bool value = pd.neg == 0;
    // The values stay in pureValues across rounds, and the rewriting methods look predicates up
    // there.
    pureValues.insert(pred, value);
    if (processedProblem) {
      processedProblem->addTrivialPredicate(pred, value);
    }
    Lib::Set<Unit*>::Iterator uit(pd.units);
    while (uit.hasNext()) {
      Unit* u = uit.next();
      // The index can still list units that were replaced earlier, and a unit holding several pure
      // predicates is found once for each of them; both kinds are filtered out here.
      if (!replacements.find(u) && seen.insert(u)) {
        affected.push(u);
      }
    }
    env.statistics->purePredicates++;
  }

  for (size_t i = 0; i < affected.size(); i++) {
    Unit* u = affected[i];
    Unit* r = replacePurePredicates(u);
    if (r == u) {
      continue;
    }
    if (showPreprocessing()) {
      Lib::OutputSection section;
      if (r) {
        env.out() << "unit " << *u << " replaced by " << *r << std::endl;
      } else {
        env.out() << "unit " << *u << " removed" << std::endl;
      }
    }
    // Adding first matters here too. If q occurs positively in both u and r and negatively
    // elsewhere, subtracting u first could bring its positive count to 0 and queue it as pure
    // although r still holds it.
    count(r, 1);
    count(u, -1);
    replacements.insert(u, r);
  }
}

Unit* PredicateDefinition::replacePurePredicates(Unit* u)
{
  if (u->isClause()) {
    return replacePurePredicates(static_cast<Clause*>(u));
  }
  return replacePurePredicates(static_cast<FormulaUnit*>(u));
}

Clause* PredicateDefinition::replacePurePredicates(Clause* cl)
{
  unsigned clen = cl->length();
  for (unsigned i = 0; i < clen; i++) {
    // The chosen value makes the pure literal true, so one such literal satisfies the clause and
    // the whole clause can go.
    if (pureValues.find((*cl)[i]->functor())) {
      return nullptr;
    }
  }
  return cl;
}

FormulaUnit* PredicateDefinition::replacePurePredicates(FormulaUnit* u)
{
  Formula* f = u->formula();
  Formula* g = replacePurePredicates(f);
  // Comparing pointers is enough, because the rewrite returns the very same node when nothing
  // below it changed; no new unit or inference is made then.
  if (f == g) {
    return u;
  }
  return new FormulaUnit(g, new Kernel::Inference1(Inference::PURE_PREDICATE_REMOVAL, u), u->inputType());
}

// Works in two phases within one loop. While haveResult is false it descends from input, pushing a
// frame for each inner node; once a leaf gives a result, the top frame takes it and either sends
// its next argument down or combines what it has and passes the result to its parent.
Formula* PredicateDefinition::replacePurePredicates(Formula* root)
{
  // One frame per node whose arguments are being rewritten. For a junction,
  // the kept members wait on `members` above the frame's base and the member
  // lists of dissolved same-connective members on `aside`.
  struct Frame {
    Formula* f;
    // The argument last sent down, before rewriting; a result that differs from it shows that
    // something changed.
    Formula* child;
    FormulaList* rest;
    Formula* firstResult;
    // Sizes of the two shared stacks when the frame was opened. What lies below them belongs to
    // enclosing junctions and must not be popped.
    size_t membersBase;
    size_t asideBase;
    bool changed;
    bool secondStep;
  };
  static Stack<Frame> frames;
  static Stack<Formula*> members;
  static Stack<FormulaList*> aside;
  frames.reset();
  members.reset();
  aside.reset();

  Formula* input = root;
  Formula* result = nullptr;
  bool haveResult = false;
  for (;;) {
    if (!haveResult) {
      Connective con = input->connective();
      Frame fr;
      fr.f = input;
      fr.rest = nullptr;
      fr.firstResult = nullptr;
      fr.membersBase = members.size();
      fr.asideBase = aside.size();
      fr.changed = false;
      fr.secondStep = false;
      switch (con) {
      case Kernel::LITERAL: {
        Literal* lit = input->literal();
        bool value;
        if (pureValues.find(lit->functor(), value)) {
          // The literal is true when the predicate's value agrees with its sign: for value false,
          // ~p becomes $true and p becomes $false.
          result = new Formula(value == lit->isPositive() ? Kernel::TRUE : Kernel::FALSE);
        } else {
          result = input;
        }
        haveResult = true;
        continue;
      }
      case Kernel::BOOL_TERM:
      case Kernel::FALSE:
      case Kernel::TRUE:
        result = input;
        haveResult = true;
        continue;
      case Kernel::AND:
      case Kernel::OR:
        fr.child = input->args()->head();
        fr.rest = input->args()->tail();
        break;
      case Kernel::IMP:
        // The right side goes first: if it turns out to be $true, the implication is true and the
        // left side need not be visited.
        fr.child = input->right();
        break;
      case Kernel::IFF:
      case Kernel::XOR:
        fr.child = input->left();
        break;
      case Kernel::NOT:
        fr.child = input->uarg();
        break;
      case Kernel::FORALL:
      case Kernel::EXISTS:
        fr.child = input->qarg();
        break;
      }
      frames.push(fr);
      input = fr.child;
      continue;
    }

    if (frames.isEmpty()) {
      return result;
    }
    // A reference and not a copy, so that the progress noted in the frame is still there when its
    // next argument returns.
    Frame& fr = frames.top();
    Formula* f = fr.f;
    Connective con = f->connective();
    switch (con) {
    case Kernel::AND:
    case Kernel::OR: {
      Connective rc = result->connective();
      Connective absorbing = con == Kernel::AND ? Kernel::FALSE : Kernel::TRUE;
      Connective neutral = con == Kernel::AND ? Kernel::TRUE : Kernel::FALSE;
      // $false in a conjunction or $true in a disjunction decides the whole node, so the remaining
      // arguments are skipped and what this frame has collected is thrown away.
      if (rc == absorbing) {
        while (members.size() > fr.membersBase) {
          members.pop();
        }
        while (aside.size() > fr.asideBase) {
          aside.pop();
        }
        frames.pop();
        continue; // the absorbing node is the result
      }
      if (rc == neutral) {
        fr.changed = true;
      } else if (rc == con) {
        // A member with the same connective is dissolved into this junction, which counts as a
        // change even if the member itself was not rewritten.
        aside.push(result->args());
        fr.changed = true;
      } else {
        members.push(result);
        if (result != fr.child) {
          fr.changed = true;
        }
      }
      if (fr.rest) {
        fr.child = fr.rest->head();
        fr.rest = fr.rest->tail();
        input = fr.child;
        haveResult = false;
        continue;
      }
      // Nothing can be on aside here, because setting a list aside also sets changed; only members
      // needs to be cut back.
      if (!fr.changed) {
        while (members.size() > fr.membersBase) {
          members.pop();
        }
        result = f;
      } else {
        // Kept members in order, then the set-aside lists, the last set aside first.
        while (aside.size() > fr.asideBase) {
          // For a & (b & c) & d & (e & g), a and d are kept, then e and g follow, then b and c,
          // giving the order a, d, e, g, b, c.
          for (FormulaList* l = aside.pop(); l; l = l->tail()) {
            members.push(l->head());
          }
        }
        size_t cnt = members.size() - fr.membersBase;
        if (cnt == 0) {
          result = new Formula(neutral);
        } else if (cnt == 1) {
          result = members.pop();
        } else {
          FormulaList* args = nullptr;
          while (members.size() > fr.membersBase) {
            // Popping from the end and putting each member in front keeps their order.
            args = new FormulaList(members.pop(), args);
          }
          result = new Kernel::JunctionFormula(con, args);
        }
      }
      frames.pop();
      continue;
    }
    case Kernel::IMP: {
      if (!fr.secondStep) {
        if (result->connective() == Kernel::TRUE) {
          frames.pop();
          continue;
        }
        fr.firstResult = result;
        fr.secondStep = true;
        fr.child = f->left();
        input = fr.child;
        haveResult = false;
        continue;
      }
      Formula* right = fr.firstResult;
      Formula* left = result;
      // The tests run in this order so that $true => $false falls to the second one and yields the
      // right side, $false.
      if (left->connective() == Kernel::FALSE) {
        result = new Formula(Kernel::TRUE);
      } else if (left->connective() == Kernel::TRUE) {
        result = right;
      } else if (right->connective() == Kernel::FALSE) {
        result = new Kernel::NegatedFormula(left);
      } else if (left == f->left() && right == f->right()) {
        result = f;
      } else {
        result = new Kernel::BinaryFormula(Kernel::IMP, left, right);
      }
      frames.pop();
      continue;
    }
    case Kernel::IFF:
    case Kernel::XOR: {
      if (!fr.secondStep) {
        fr.firstResult = result;
        fr.secondStep = true;
        fr.child = f->right();
        input = fr.child;
        haveResult = false;
        continue;
      }
      Formula* left = fr.firstResult;
      Formula* right = result;
      bool iff = con == Kernel::IFF;
      if (isConstant(left) && isConstant(right)) {
        bool same = left->connective() == right->connective();
        // For $true xor $false, same and iff are both false, hence equal, and the result is $true.
        result = new Formula(same == iff ? Kernel::TRUE : Kernel::FALSE);
      } else if (isConstant(left) || isConstant(right)) {
        Formula* constant = isConstant(left) ? left : right;
        Formula* other = isConstant(left) ? right : left;
        bool isTrue = constant->connective() == Kernel::TRUE;
        // $true <=> q and $false xor q both give q; $false <=> q and $true xor q give ~q.
        result = isTrue == iff ? other : new Kernel::NegatedFormula(other);
      } else if (left == f->left() && right == f->right()) {
        result = f;
      } else {
        result = new Kernel::BinaryFormula(con, left, right);
      }
      frames.pop();
      continue;
    }
    case Kernel::NOT: {
      if (isConstant(result)) {
        result = new Formula(result->connective() == Kernel::TRUE ? Kernel::FALSE : Kernel::TRUE);
      } else if (result == f->uarg()) {
        result = f;
      } else {
        result = new Kernel::NegatedFormula(result);
      }
      frames.pop();
      continue;
    }
    case Kernel::FORALL:
    case Kernel::EXISTS: {
      // First-order domains are not empty, so a constant keeps its truth value under either
      // quantifier.
      if (isConstant(result)) {
        // the quantifier goes
      } else if (result->connective() == con) {
        VarList* vars = result->vars();
        // Outer variables are put in front of the inner list, whose cells are reused unchanged as
        // the tail. Outer X, Y over inner Z gives Y, X, Z; the order is free because the
        // quantifiers are of the same kind.
        for (VarList* l = f->vars(); l; l = l->tail()) {
          vars = new VarList(l->head(), vars);
        }
        result = new Kernel::QuantifiedFormula(con, vars, result->qarg());
      } else if (result == f->qarg()) {
        result = f;
      } else {
        result = new Kernel::QuantifiedFormula(con, f->vars(), result);
      }
      frames.pop();
      continue;
    }
    case Kernel::LITERAL:
    case Kernel::BOOL_TERM:
    case Kernel::FALSE:
    case Kernel::TRUE:
      // Leaves never open a frame.
      frames.pop();
      continue;
    }
  }
}

// Follows the chain of replacements to its end, since a replacement can itself be replaced later:
// with u mapped to v and v to null, the answer for u is null. The test of u comes first so that
// null is not looked up.
Unit* PredicateDefinition::getReplacement(Unit* u, ReplMap& replacements)
{
  Unit* next;
  while (u && replacements.find(u, next)) {
    u = next;
  }
  return u;
}

FormulaUnit* PredicateDefinition::getReplacement(FormulaUnit* u, ReplMap& replacements)
{
  // The cast down holds because a formula unit is mapped only to another formula unit or to null.
  return static_cast<FormulaUnit*>(getReplacement(static_cast<Unit*>(u), replacements));
}

} // namespace Shell
