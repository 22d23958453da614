// Kernel/FormulaTransformer.cpp
//
// The formula transformers. apply() runs on Lib::FrameRecursion with one frame
// per node whose children it is rewriting (the children's results on a
// function-local stack, each call working above the height it found), so a
// chain of default hooks costs no native stack however deep the formula is. Whether a hook is still
// the default one is read from the object's virtual table (a GNU extension);
// where that is not available every node goes through its hook as a virtual
// call, which gives the same results by native recursion.
#include "Kernel/FormulaTransformer.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/Formula.hpp"
#include "Kernel/FormulaUnit.hpp"
#include "Kernel/Problem.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Term.hpp"
#include "Kernel/TermTransformer.hpp"
#include "Kernel/Unit.hpp"
#include "Lib/List.hpp"
#include "Lib/ListBuilder.hpp"
#include "Lib/Recycler.hpp"
#include "Lib/SafeRecursion.hpp"
#include "Lib/Sort.hpp"
#include "Lib/Stack.hpp"

namespace Kernel {

using namespace Lib;

// ---- FormulaTransformer ----

Formula* FormulaTransformer::transform(Formula* f)
{
  return apply(f);
}

bool FormulaTransformer::preApply(Formula*&)
{
  return true;
}

void FormulaTransformer::postApply(Formula*, Formula*&) {}

Formula* FormulaTransformer::applyLiteral(Formula* f)
{
  return f;
}

Formula* FormulaTransformer::applyAnd(Formula* f)
{
  return applyJunction(f);
}

Formula* FormulaTransformer::applyOr(Formula* f)
{
  return applyJunction(f);
}

Formula* FormulaTransformer::applyImp(Formula* f)
{
  return applyBinary(f);
}

Formula* FormulaTransformer::applyIff(Formula* f)
{
  return applyBinary(f);
}

Formula* FormulaTransformer::applyXor(Formula* f)
{
  return applyBinary(f);
}

Formula* FormulaTransformer::applyForAll(Formula* f)
{
  return applyQuantified(f);
}

Formula* FormulaTransformer::applyExists(Formula* f)
{
  return applyQuantified(f);
}

Formula* FormulaTransformer::applyTrueFalse(Formula* f)
{
  return f;
}

// The explicit walk does not call this default body; it reaches rebuildNot() directly. A change to
// what a default hook does therefore has to be made in Walk::step() too, or the two routes give
// different results.
Formula* FormulaTransformer::applyNot(Formula* f)
{
  return rebuildNot(f, apply(f->uarg()));
}

// The left side is rewritten before the right. The explicit walk keeps the same order, which
// matters to hooks that carry state from one node to the next.
Formula* FormulaTransformer::applyBinary(Formula* f)
{
  Formula* left = apply(f->left());
  Formula* right = apply(f->right());
  return rebuildBinary(f, left, right);
}

Formula* FormulaTransformer::applyQuantified(Formula* f)
{
  return rebuildQuantified(f, apply(f->qarg()));
}

Formula* FormulaTransformer::applyJunction(Formula* f)
{
  // An empty junction returns here because &results[0] below needs at least one element.
  if (!f->args()) {
    return f;
  }
  Stack<Formula*> results;
  for (FormulaList* l = f->args(); l; l = l->tail()) {
    results.push(apply(l->head()));
  }
  return rebuildJunction(f, &results[0], results.size());
}

// A changed argument that is itself a negation cancels with this one: if p in "not p" was
// rewritten to "not q", the result is q. An existing double negation whose argument came back as
// the same node is left as it is.
Formula* FormulaTransformer::rebuildNot(Formula* f, Formula* arg)
{
  if (arg == f->uarg()) {
    return f;
  }
  if (arg->connective() == NOT) {
    return arg->uarg();
  }
  return new NegatedFormula(arg);
}

Formula* FormulaTransformer::rebuildBinary(Formula* f, Formula* left, Formula* right)
{
  // Pointer identity is the test for "unchanged", here and in the other rebuilders. If one side
  // differs, the new node still shares the other side with f.
  if (left == f->left() && right == f->right()) {
    return f;
  }
  return new BinaryFormula(f->connective(), left, right);
}

Formula* FormulaTransformer::rebuildQuantified(Formula* f, Formula* arg)
{
  if (arg == f->qarg()) {
    return f;
  }
  // The new node uses the variable list of f itself, so that list is then shared by both formulas.
  return new QuantifiedFormula(f->connective(), f->vars(), arg);
}

// Flattens one level while rebuilding: for a AND b, where b became (c AND d), the result is the
// single junction a, c, d. A nested junction of the same connective does not count as a change by
// itself, so f is returned when the arguments are the same nodes as before.
Formula* FormulaTransformer::rebuildJunction(Formula* f, Formula* const* results, size_t count)
{
  Connective c = f->connective();
  bool changed = false;
  Lib::ListBuilder<Formula*> collected;
  size_t i = 0;
  for (FormulaList* l = f->args(); l && i < count; l = l->tail(), i++) {
    Formula* r = results[i];
    if (r != l->head()) {
      changed = true;
    }
    if (r->connective() == c) {
      for (FormulaList* m = r->args(); m; m = m->tail()) {
        collected.push(m->head());
      }
    } else {
      collected.push(r);
    }
  }
  if (!changed) {
    // The collected cells were built in case something changed. Here they are released, while the
    // formulas they point to still belong to f.
    FormulaList::destroy(collected.list());
    return f;
  }
  return new JunctionFormula(c, collected.list());
}

Formula* FormulaTransformer::callHook(Formula* f)
{
  switch (f->connective()) {
  case LITERAL:
    return applyLiteral(f);
  case AND:
    return applyAnd(f);
  case OR:
    return applyOr(f);
  case IMP:
    return applyImp(f);
  case IFF:
    return applyIff(f);
  case XOR:
    return applyXor(f);
  case NOT:
    return applyNot(f);
  case FORALL:
    return applyForAll(f);
  case EXISTS:
    return applyExists(f);
  // These have no subformula to descend into through the default hook, which returns the node
  // itself.
  case BOOL_TERM:
  case FALSE:
  case TRUE:
    return applyTrueFalse(f);
  }
  return f;
}

namespace {

enum DefaultHook : unsigned {
  HOOK_AND = 1u << 0,
  HOOK_OR = 1u << 1,
  HOOK_JUNCTION = 1u << 2,
  HOOK_NOT = 1u << 3,
  HOOK_IMP = 1u << 4,
  HOOK_IFF = 1u << 5,
  HOOK_XOR = 1u << 6,
  HOOK_BINARY = 1u << 7,
  HOOK_FORALL = 1u << 8,
  HOOK_EXISTS = 1u << 9,
  HOOK_QUANTIFIED = 1u << 10
};

/** How the explicit walk treats a node: through its hook, or by the default rebuilding. */
enum class Route { HOOK, JUNCTION, NOT, BINARY, QUANTIFIED };

// The default applyAnd calls applyJunction, and applyImp calls applyBinary, so a node may skip its
// hook only if both functions on its path are the default ones. A subclass that overrides just
// applyBinary thus sends IMP, IFF and XOR through their hooks, while AND, OR, NOT and the
// quantifiers stay on the explicit walk.
Route walkOf(const Formula* f, unsigned defaults)
{
  auto has = [defaults](unsigned bits) { return (defaults & bits) == bits; };
  switch (f->connective()) {
  case AND:
    return has(HOOK_AND | HOOK_JUNCTION) ? Route::JUNCTION : Route::HOOK;
  case OR:
    return has(HOOK_OR | HOOK_JUNCTION) ? Route::JUNCTION : Route::HOOK;
  case NOT:
    return has(HOOK_NOT) ? Route::NOT : Route::HOOK;
  case IMP:
    return has(HOOK_IMP | HOOK_BINARY) ? Route::BINARY : Route::HOOK;
  case IFF:
    return has(HOOK_IFF | HOOK_BINARY) ? Route::BINARY : Route::HOOK;
  case XOR:
    return has(HOOK_XOR | HOOK_BINARY) ? Route::BINARY : Route::HOOK;
  case FORALL:
    return has(HOOK_FORALL | HOOK_QUANTIFIED) ? Route::QUANTIFIED : Route::HOOK;
  case EXISTS:
    return has(HOOK_EXISTS | HOOK_QUANTIFIED) ? Route::QUANTIFIED : Route::HOOK;
  // Literals and constants have no default bit. Their hooks are called directly, as there are no
  // children to save native stack on.
  default:
    return Route::HOOK;
  }
}

/** A node the walk is rewriting: not yet visited, or one whose children are being rewritten. */
struct Frame {
  Formula* node;          // once visited: as preApply left it
  bool visited;
  Route walk;
  size_t resultBase;      // its children's results start here
  FormulaList* nextArg;   // JUNCTION: the next argument to rewrite
  unsigned childrenLeft;  // NOT, BINARY, QUANTIFIED: children still to rewrite
};

Frame unvisited(Formula* f)
{
  Frame frame;
  frame.node = f;
  frame.visited = false;
  frame.walk = Route::HOOK;
  frame.resultBase = 0;
  frame.nextArg = nullptr;
  frame.childrenLeft = 0;
  return frame;
}

/** The results of finished children of open frames, shared by nested walks. */
Stack<Formula*>& resultStack()
{
  static Stack<Formula*> results(32);
  return results;
}

} // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Binds each hook to this object and to a plain base object and compares the function addresses
// found. Equal addresses mean the hook is not overridden. preApply and postApply are absent from
// the table since the walk calls them as virtual functions on both routes.
unsigned FormulaTransformer::defaultHooks()
{
  // The object is an explicit first parameter here, matching the form a bound member function
  // takes under the GNU conversion.
  typedef Formula* (*HookFn)(FormulaTransformer*, Formula*);
  typedef Formula* (FormulaTransformer::*Hook)(Formula*);
  static FormulaTransformer plain;
  struct Entry { Hook hook; unsigned bit; };
  static const Entry entries[] = {
    {&FormulaTransformer::applyAnd, HOOK_AND},
    {&FormulaTransformer::applyOr, HOOK_OR},
    {&FormulaTransformer::applyJunction, HOOK_JUNCTION},
    {&FormulaTransformer::applyNot, HOOK_NOT},
    {&FormulaTransformer::applyImp, HOOK_IMP},
    {&FormulaTransformer::applyIff, HOOK_IFF},
    {&FormulaTransformer::applyXor, HOOK_XOR},
    {&FormulaTransformer::applyBinary, HOOK_BINARY},
    {&FormulaTransformer::applyForAll, HOOK_FORALL},
    {&FormulaTransformer::applyExists, HOOK_EXISTS},
    {&FormulaTransformer::applyQuantified, HOOK_QUANTIFIED},
  };
  unsigned res = 0;
  for (const Entry& e : entries) {
    if ((HookFn)(this->*(e.hook)) == (HookFn)(plain.*(e.hook))) {
      res |= e.bit;
    }
  }
  return res;
}
#pragma GCC diagnostic pop
#else
// With no bits set, walkOf() answers HOOK for every node, so recursion goes through the virtual
// hooks and uses native stack.
unsigned FormulaTransformer::defaultHooks()
{
  return 0;
}
#endif

namespace {

/** The next child of the frame's node to rewrite, or null when all are done. */
Formula* nextChild(Frame& frame)
{
  switch (frame.walk) {
  case Route::JUNCTION:
    if (frame.nextArg) {
      Formula* res = frame.nextArg->head();
      frame.nextArg = frame.nextArg->tail();
      return res;
    }
    return nullptr;
  case Route::NOT:
    // The old value is tested and then decremented: 1 yields the child, 0 yields null. The counter
    // wraps after that null, which does no harm because step() then finishes the frame and does
    // not ask again.
    return frame.childrenLeft-- ? frame.node->uarg() : nullptr;
  case Route::QUANTIFIED:
    return frame.childrenLeft-- ? frame.node->qarg() : nullptr;
  case Route::BINARY:
    if (frame.childrenLeft == 2) {
      frame.childrenLeft = 1;
      return frame.node->left();
    }
    if (frame.childrenLeft == 1) {
      frame.childrenLeft = 0;
      return frame.node->right();
    }
    return nullptr;
  case Route::HOOK:
    break;
  }
  return nullptr;
}

} // namespace

/** The walk of apply() as a worker of Lib::FrameRecursion. */
struct FormulaTransformer::Walk {
  typedef Kernel::Frame Frame;
  typedef Lib::FrameCall<Frame> Call;
  typedef Formula* Result;

  FormulaTransformer& transformer;
  unsigned defaults;
  Stack<Formula*>& results;

  // Runs once when the node is first met and once more after each child. On re-entry, done holds
  // the result of the child just finished. A binary node takes three steps: visit and request
  // left; store left and request right; store right and rebuild.
  bool step(Frame& frame, Formula*& done, Call& call)
  {
    if (!frame.visited) {
      // Visit the node: finish it at once through its hook, or keep the frame open.
      Formula* node = frame.node;
      // preApply works on a local copy of the pointer, which it may replace. When it returns
      // false, neither the connective's hook nor postApply runs.
      if (!transformer.preApply(node)) {
        done = node;
        return false;
      }
      // The route is chosen from the node as preApply left it, so a replacement with another
      // connective is handled by its own connective's rule.
      Route walk = walkOf(node, defaults);
      if (walk == Route::HOOK) {
        done = transformer.callHook(node);
        transformer.postApply(node, done);
        return false;
      }
      frame.node = node;
      frame.visited = true;
      frame.walk = walk;
      // Taken before any child runs, so the results of this node's children lie from here to the
      // top of the stack when it is rebuilt.
      frame.resultBase = results.size();
      frame.nextArg = walk == Route::JUNCTION ? node->args() : nullptr;
      frame.childrenLeft = walk == Route::BINARY ? 2 : 1;
    } else {
      // Children finish in the order they were requested, so pushing here keeps the results in
      // argument order, as the rebuilders expect.
      results.push(done);
    }
    Formula* next = nextChild(frame);
    if (next) {
      return call(unvisited(next));
    }
    size_t count = results.size() - frame.resultBase;
    // Points into the shared stack, so it is valid only until that stack changes; the rebuilders
    // read it without pushing.
    Formula* const* children = count ? &results[frame.resultBase] : nullptr;
    switch (frame.walk) {
    case Route::JUNCTION:
      done = frame.node->args() ? rebuildJunction(frame.node, children, count) : frame.node;
      break;
    case Route::NOT:
      done = rebuildNot(frame.node, children[0]);
      break;
    case Route::BINARY:
      done = rebuildBinary(frame.node, children[0], children[1]);
      break;
    case Route::QUANTIFIED:
      done = rebuildQuantified(frame.node, children[0]);
      break;
    case Route::HOOK:
      done = frame.node;
      break;
    }
    // Removes this node's child results before postApply, which may itself start a nested walk.
    // The parent then finds the stack at the height it expects when it pushes this node's result.
    while (results.size() > frame.resultBase) {
      results.pop();
    }
    transformer.postApply(frame.node, done);
    return false;
  }
};

Formula* FormulaTransformer::apply(Formula* f)
{
  Stack<Formula*>& results = resultStack();
  // Cuts the result stack back to its height at the start, also on exceptions.
  struct Scope {
    Stack<Formula*>& results;
    size_t height;
    ~Scope()
    {
      while (results.size() > height) {
        results.pop();
      }
    }
  } scope{results, results.size()};
  // The default bits are worked out once for this call and hold for the whole walk; a nested
  // apply() works them out again for its own object.
  Walk walk{*this, defaultHooks(), results};
  return Lib::FrameRecursion<Walk>::run(walk, unvisited(f));
}

// ---- PolarityAwareFormulaTransformer ----

PolarityAwareFormulaTransformer::PolarityAwareFormulaTransformer() : _varSorts(nullptr), _polarity(0)
{
  Recycler::obtain(_varSorts);
}

PolarityAwareFormulaTransformer::~PolarityAwareFormulaTransformer()
{
  Recycler::recycle(_varSorts);
}

// Sorts are collected from the formula as it stands before rewriting, so a variable introduced
// during the rewrite has none recorded. Calling apply() or the inherited transform() directly
// skips this set-up and keeps the earlier sorts and polarity.
Formula* PolarityAwareFormulaTransformer::transformWithPolarity(Formula* f, int polarity)
{
  _varSorts->reset();
  SortHelper::collectVariableSorts(f, *_varSorts);
  _polarity = polarity;
  return apply(f);
}

unsigned PolarityAwareFormulaTransformer::getVarSort(unsigned var) const
{
  unsigned sort;
  if (_varSorts->find(var, sort)) {
    return sort;
  }
  return 0;
}

// Overriding this hook takes negations off the explicit walk, because the polarity has to be
// switched around the recursive call. It is restored before returning, so siblings see the value
// their parent had. A polarity of 0 stays 0.
Formula* PolarityAwareFormulaTransformer::applyNot(Formula* f)
{
  _polarity = -_polarity;
  Formula* arg = apply(f->uarg());
  _polarity = -_polarity;
  return rebuildNot(f, arg);
}

// The left side of an implication occurs at the opposite polarity, the right side at the same one.
// For (a => b) => c at 1, the inner implication is at -1, a at 1, b at -1 and c at 1.
Formula* PolarityAwareFormulaTransformer::applyImp(Formula* f)
{
  _polarity = -_polarity;
  Formula* left = apply(f->left());
  _polarity = -_polarity;
  Formula* right = apply(f->right());
  return rebuildBinary(f, left, right);
}

// Reached for IFF and XOR, whose sides occur both positively and negatively, hence 0. Implications
// do not come here, as applyImp is overridden above. The saved value is needed because negating 0
// could not bring the old polarity back.
Formula* PolarityAwareFormulaTransformer::applyBinary(Formula* f)
{
  int saved = _polarity;
  _polarity = 0;
  Formula* left = apply(f->left());
  Formula* right = apply(f->right());
  _polarity = saved;
  return rebuildBinary(f, left, right);
}

// ---- TermTransformingFormulaTransformer ----

Formula* TermTransformingFormulaTransformer::applyLiteral(Formula* f)
{
  Literal* lit = f->literal();
  Literal* res = _termTransformer.transform(lit);
  // An identical literal pointer means nothing changed; keeping f lets the parents keep their
  // nodes too.
  if (res == lit) {
    return f;
  }
  return new AtomicFormula(res);
}

// ---- Unit transformers ----

void FormulaUnitTransformer::transform(List<Unit*>*& units)
{
  List<Unit*>::filterInPlace(units, [this](Unit*& u) {
    if (u->isClause()) {
      return true;
    }
    FormulaUnit* res = transform(static_cast<FormulaUnit*>(u));
    if (!res) {
      return false;
    }
    u = res;
    return true;
  });
}

FormulaUnit* LocalFormulaUnitTransformer::transform(FormulaUnit* unit)
{
  Formula* f = unit->formula();
  Formula* res = transform(f);
  if (res == f) {
    return unit;
  }
  // The old unit becomes the premise of the new one, and its input type is carried over.
  return new FormulaUnit(res, new Inference1(_rule, unit), unit->inputType());
}

void ScanAndApplyFormulaUnitTransformer::scan(List<Unit*>*) {}

List<Unit*>* ScanAndApplyFormulaUnitTransformer::getIntroducedFormulas()
{
  return nullptr;
}

// The default declines the unit and leaves res unset, so callers may read res only after a true
// result.
bool ScanAndApplyFormulaUnitTransformer::apply(FormulaUnit*, Unit*&)
{
  return false;
}

bool ScanAndApplyFormulaUnitTransformer::apply(Clause*, Unit*&)
{
  return false;
}

// The default drops everything the problem has worked out about its units. An override can
// invalidate less if it knows what its rewrite preserves.
void ScanAndApplyFormulaUnitTransformer::updateModifiedProblem(Problem& problem)
{
  problem.invalidateEverything();
}

void ScanAndApplyFormulaUnitTransformer::apply(Problem& problem)
{
  // The problem's cached knowledge is discarded only when the list was changed, so a pass without
  // effect costs no recomputation.
  if (apply(problem.units())) {
    updateModifiedProblem(problem);
  }
}

bool ScanAndApplyFormulaUnitTransformer::apply(Unit* unit, Unit*& res)
{
  if (unit->isClause()) {
    return apply(static_cast<Clause*>(unit), res);
  }
  return apply(static_cast<FormulaUnit*>(unit), res);
}

// Runs scan, rewrite and introduction in this order. Introduced units are fetched after the
// rewriting because rewriting may create them; they are not passed through apply() themselves.
bool ScanAndApplyFormulaUnitTransformer::apply(List<Unit*>*& units)
{
  scan(units);

  bool changed = false;
  List<Unit*>::filterInPlace(units, [&](Unit*& u) {
    // Left uninitialised on purpose of the contract: an override that returns true must set it,
    // with null meaning removal.
    Unit* res;
    if (!apply(u, res)) {
      return true;
    }
    changed = true;
    if (!res) {
      return false;
    }
    u = res;
    return true;
  });

  List<Unit*>* introduced = getIntroducedFormulas();
  if (introduced) {
    changed = true;
    if (!units) {
      units = introduced;
    } else {
      // Just before the last unit of the list as it stands after rewriting.
      List<Unit*>* beforeLast = nullptr;
      List<Unit*>* last = units;
      while (last->tail()) {
        beforeLast = last;
        last = last->tail();
      }
      // With units a, b, c and introduced x, y, this joins x, y to the cell of c, and b is then
      // linked to x, giving a, b, x, y, c. With the single unit a there is no cell before the
      // last, so the list becomes x, y, a.
      introduced = List<Unit*>::concat(introduced, last);
      if (beforeLast) {
        beforeLast->setTail(introduced);
      } else {
        units = introduced;
      }
    }
  }
  return changed;
}

// ---- ScanAndApplyLiteralTransformer ----

Formula* ScanAndApplyLiteralTransformer::LitFormulaTransformer::applyLiteral(Formula* f)
{
  Literal* lit = f->literal();
  Literal* res = _owner.rewriteLiteral(lit, _premises);
  if (res == lit) {
    return f;
  }
  return new AtomicFormula(res);
}

// Removes repetitions in the caller's stack itself. Cells are then added from the top of the stack
// down, so premises p, q give the list unit, p, q.
List<Unit*>* ScanAndApplyLiteralTransformer::premiseList(Unit* unit, Stack<Unit*>& premises)
{
  makeUnique(premises);
  List<Unit*>* res = nullptr;
  for (size_t i = premises.size(); i > 0; i--) {
    res = new List<Unit*>(premises[i - 1], res);
  }
  return new List<Unit*>(unit, res);
}

bool ScanAndApplyLiteralTransformer::apply(FormulaUnit* unit, Unit*& res)
{
  // Static so that its storage is reused between calls, which is why it has to be emptied before
  // each rewrite.
  static Stack<Unit*> premises;
  premises.reset();
  LitFormulaTransformer transformer(*this, premises);
  Formula* f = unit->formula();
  Formula* g = transformer.transform(f);
  if (g == f) {
    return false;
  }
  List<Unit*>* premiseUnits = premiseList(unit, premises);
  // The type is computed from all premises and not just from the rewritten unit, since the other
  // units also contributed to the result.
  Unit::InputType type = Unit::getInputType(premiseUnits);
  res = new FormulaUnit(g, new InferenceMany(_rule, premiseUnits), type);
  return true;
}

bool ScanAndApplyLiteralTransformer::apply(Clause* clause, Unit*& res)
{
  static Stack<Unit*> premises;
  static Stack<Literal*> literals;
  premises.reset();
  literals.reset();
  bool changed = false;
  unsigned length = clause->length();
  for (unsigned i = 0; i < length; i++) {
    Literal* lit = (*clause)[i];
    Literal* rewritten = rewriteLiteral(lit, premises);
    if (rewritten != lit) {
      changed = true;
    }
    // Unchanged literals are kept as well, because a new clause needs the full set as soon as one
    // of them differs.
    literals.push(rewritten);
  }
  if (!changed) {
    return false;
  }
  List<Unit*>* premiseUnits = premiseList(clause, premises);
  Unit::InputType type = Unit::getInputType(premiseUnits);
  // The length is that of the old clause: literals are replaced one for one, and two that become
  // equal are not merged.
  Clause* c = new (length) Clause(length, type, new InferenceMany(_rule, premiseUnits));
  for (unsigned i = 0; i < length; i++) {
    (*c)[i] = literals[length - 1 - i];
  }
  res = c;
  return true;
}

} // namespace Kernel
