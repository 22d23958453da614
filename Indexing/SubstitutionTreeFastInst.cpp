// Indexing/SubstitutionTreeFastInst.cpp
//
// Fast instance retrieval: which stored items are instances of the query. The
// instance matcher binds query variables and special variables (never the
// stored items' variables) to terms tagged with their side, since query and
// stored variables share numbers; a result's substitution resolves each query
// variable's chain into a term over stored variables, cached per leaf, and
// renames those back into the retrieved item's own variables. The walk has the
// shape of the fast generalisation walk.
#include "Indexing/SubstitutionTree.hpp"
#include "Indexing/SubstitutionTreeFastWalk.hpp"

#include "Lib/Assertion.hpp"
#include "Lib/Recycler.hpp"

#include "Kernel/SubstHelper.hpp"
#include "Kernel/TermIterators.hpp"

namespace Indexing {

using namespace Kernel;
using namespace Lib;

// Collects the stored items that are instances of the query by solving, edge by edge, for the
// query's variables and the tree's special variables. The constructor binds the first special
// variables to the query's arguments; FastWalk then alternates enterNode, which narrows the
// children by top functor where it can, with matchNext, which extends the bindings. Bindings may
// refer to special variables that deeper nodes fill in later, so they form chains that are
// followed when a value is asked for. At a leaf, derefQueryBinding turns such a chain into a
// finished term, and the substitution renames its variables to those of the item. The matcher and
// the renaming are reused, so a substitution has to be applied before the iterator advances.
typedef SubstitutionTree ST;
typedef ST::InstMatcher IM;
typedef ST::SListIntermediateNode::NodeSkipList::Node SLNode;

std::ostream& operator<<(std::ostream& out, IM::TermSpec ts)
{
  out << (ts.fromQuery ? "q|" : "n|") << ts.term.toString();
  return out;
}

// ---------------------------------------------------------------- matcher

bool IM::matchNext(unsigned specVar, TermList nodeTerm, bool separate)
{
  if (separate) {
    // An empty term serves as the separator, which backtrack recognises because bound variables
    // are not empty.
    trail.push(TermList::makeEmpty());
  }
  TermList s = TermList::makeSpecialVar(specVar);
  TermSpec b;
  // An unbound special variable comes from a stored term that a query variable took whole. For
  // query p(X0) and edge f(S1), X0 becomes f(S1); the later edge a for S1 then fits without a test
  // and simply completes X0 to f(a).
  if (!bindings.find(s, b)) {
    bind(s, TermSpec(false, nodeTerm));
    return true;
  }
  // The first occurrence of a query variable accepts whatever the edge holds, so the general
  // matching can be skipped.
  if (b.fromQuery && b.term.isOrdinaryVar() && !isBound(b.term)) {
    bind(b.term, TermSpec(false, nodeTerm));
    return true;
  }
  bool ok;
  if (b.fromQuery && b.term.isTerm() && b.term.term()->ground() && nodeTerm.isTerm() && nodeTerm.term()->ground()) {
    ok = nodeTerm == b.term;
  } else {
    ok = matchPair(b, TermSpec(false, nodeTerm));
  }
  if (!ok && separate) {
    backtrack();
  }
  return ok;
}

// Solves the pair with a work list: each disagreement either binds an unbound variable, fails, or
// queues the values of its two sides for comparison. Bindings made before a failure are left for
// matchNext or its caller to undo.
bool IM::matchPair(TermSpec x0, TermSpec y0)
{
  static Stack<std::pair<TermSpec, TermSpec>> toDo;
  static DisagreementSetIterator dsit;
  // The static list may still hold pairs from a call that returned false early, so it is emptied
  // first.
  toDo.reset();
  toDo.push(std::make_pair(x0, y0));
  while (!toDo.isEmpty()) {
    std::pair<TermSpec, TermSpec> p = toDo.pop();
    const TermSpec X = p.first;
    const TermSpec Y = p.second;
    if (X.fromQuery == Y.fromQuery && X.term == Y.term) {
      // Identical on one side: no disagreement (the iterator itself would report a variable pair).
      continue;
    }
    // Across sides, equal numbers mean different variables: the query's X0 and a stored X0 must be
    // reported as a disagreement, while within one side they are the same.
    dsit.reset(X.term, Y.term, X.fromQuery != Y.fromQuery);
    while (dsit.hasNext()) {
      std::pair<TermList, TermList> d = dsit.next();
      TermList x = d.first;
      TermList y = d.second;
      bool xb = isBindable(X, x);
      bool yb = isBindable(Y, y);
      if (!xb && !yb) {
        return false;
      }
      if (x.isOrdinaryVar() && X.fromQuery && !isBound(x)) {
        bind(x, TermSpec(Y.fromQuery, y));
      } else if (yb && !isBound(y)) {
        bind(y, TermSpec(X.fromQuery, x));
      } else if (x.isSpecialVar() && !isBound(x)) {
        bind(x, TermSpec(Y.fromQuery, y));
      } else {
        // Reached when no bindable side is still unbound. For query p(X0,X0) with X0 already f(a),
        // an edge g(b) at the second argument queues f(a) against g(b), which then fails; an edge
        // f(a) gives an identical pair and passes.
        TermSpec xs = xb ? deref(x) : TermSpec(X.fromQuery, x);
        TermSpec ys = yb ? deref(y) : TermSpec(Y.fromQuery, y);
        toDo.push(std::make_pair(xs, ys));
      }
    }
  }
  return true;
}

// Follows bindings until a compound term, a stored variable or an unbound variable is reached.
// With S0 bound to the query's X0 and X0 bound to f(S1), the result for S0 is f(S1); S1 inside it
// is not followed.
IM::TermSpec IM::deref(TermList var)
{
  for (;;) {
    TermSpec b;
    if (!bindings.find(var, b)) {
      // An unbound ordinary variable met here belongs to the query, since stored variables end the
      // loop below, so the tag follows from the kind of variable.
      return TermSpec(var.isOrdinaryVar(), var);
    }
    if (b.term.isTerm() || (b.term.isOrdinaryVar() && !b.fromQuery)) {
      return b;
    }
    var = b.term;
  }
}

void IM::backtrack()
{
  for (;;) {
    ASS(!trail.isEmpty());
    TermList v = trail.pop();
    if (v.isEmpty()) {
      return;
    }
    bindings.remove(v);
  }
}

bool IM::tryBacktrack()
{
  while (!trail.isEmpty()) {
    TermList v = trail.pop();
    if (v.isEmpty()) {
      return true;
    }
    bindings.remove(v);
  }
  return false;
}

// Tells whether a term needs no further substitution. Query terms must be ground, as their
// variables have values; stored terms may keep ordinary variables but no special ones, and being
// shared is taken as proof of that.
bool IM::isFinal(const TermSpec& ts)
{
  if (ts.fromQuery) {
    return ts.term.isTerm() && ts.term.term()->ground();
  }
  return ts.term.isOrdinaryVar() || (ts.term.isTerm() && ts.term.term()->shared());
}

// Records the value of target at once if its chain ends in a resolved variable or a final term.
// Otherwise it queues the term and, above it on the stack, the variables inside it, so that these
// are resolved before the term is rebuilt.
void IM::process(TermList target, TermSpec spec, Stack<DerefTask>& toDo)
{
  while (isBindable(spec, spec.term)) {
    TermList r;
    if (resolved.find(spec.term, r)) {
      record(target, r);
      return;
    }
    TermSpec b;
    if (!bindings.find(spec.term, b)) {
      INVALID_OPERATION("a query variable without a value cannot be resolved");
    }
    spec = b;
  }
  if (isFinal(spec)) {
    record(target, spec.term);
    return;
  }
  ASS(spec.term.isTerm());
  toDo.push(DerefTask(target, spec));
  static VariableIterator vit;
  vit.reset(spec.term.term());
  while (vit.hasNext()) {
    TermList w = vit.next();
    // Ordinary variables of a stored term stay as they are in the result, so they are not queued.
    if ((w.isSpecialVar() || spec.fromQuery) && !resolved.find(w)) {
      toDo.push(DerefTask(w));
    }
  }
}

// Resolves with an explicit stack instead of recursion. If X0 is bound to the stored term f(S1,X0)
// and S1 to a, the task for S1 runs first and records a, then the term is rebuilt as f(a,X0),
// where the inner X0 is the stored variable.
TermList IM::derefQueryBinding(unsigned var)
{
  TermList x = TermList::makeVar(var);
  TermList res;
  if (resolved.find(x, res)) {
    return res;
  }
  TermSpec b;
  if (!bindings.find(x, b)) {
    INVALID_OPERATION("a variable that does not occur in the query cannot be instantiated");
  }
  if (isFinal(b)) {
    record(x, b.term);
    return b.term;
  }
  static Stack<DerefTask> toDo;
  toDo.reset();
  process(x, b, toDo);
  while (!toDo.isEmpty()) {
    DerefTask task = toDo.pop();
    if (task.isPending()) {
      // A variable occurring twice, as in f(S1,S1), may be queued twice; the later task finds it
      // done.
      if (resolved.find(task.var)) {
        continue;
      }
      TermSpec vb;
      if (!bindings.find(task.var, vb)) {
        INVALID_OPERATION("a query variable without a value cannot be resolved");
      }
      process(task.var, vb, toDo);
      continue;
    }
    DerefApplicator app(this, task.spec.fromQuery);
    record(task.var, SubstHelper::applyImpl<true>(task.spec.term, app, false));
  }
  return resolved.get(x);
}

// Ordinary variables are replaced when the term being rebuilt is the query's; get relies on
// process having had them resolved first.
TermList IM::DerefApplicator::apply(unsigned var)
{
  if (!resolveOrdinary) {
    return TermList::makeVar(var);
  }
  return matcher->resolved.get(TermList::makeVar(var));
}

TermList IM::DerefApplicator::applyToSpecVar(unsigned var)
{
  return matcher->resolved.get(TermList::makeSpecialVar(var));
}

ResultSubstitutionSP IM::getSubstitution(Renaming* resultDenormalizer)
{
  return ResultSubstitutionSP(new Substitution(this, resultDenormalizer));
}

// The resolved term uses the normalised variables of the tree path, so the renaming is applied
// last to bring back the item's own.
TermList IM::Substitution::apply(unsigned var)
{
  return renaming->apply(matcher->derefQueryBinding(var));
}

TermList IM::Substitution::applyToBoundQuery(TermList t)
{
  if (t.isOrdinaryVar()) {
    return apply(t.var());
  }
  if (t.isSpecialVar()) {
    return t;
  }
  return SubstHelper::apply(t, *this);
}

// ---------------------------------------------------------------- iterator

ST::FastInstancesIterator::FastInstancesIterator(SubstitutionTree*, Node* root, Term* query,
                                                 bool retrieveSubstitution, bool reversed, bool withoutTop)
  : literalQuery(query->isLiteral()), wantSubstitution(retrieveSubstitution), atLeaf(false),
    leafEntries(LDIterator::getEmpty()), startNode(root), pending(64), pendingVars(64), pendingKinds(64)
{
  ASS(root);
  ASS(!root->isLeaf());
  Recycler::obtain(matcher);
  // The matcher comes from a pool and may carry bindings of an earlier query, so it is reset
  // before the initial ones are set.
  matcher->reset();
  if (withoutTop) {
    matcher->setInitial(0, TermList(query));
  } else if (reversed) {
    createReversedInitialBindings(query);
  } else {
    createInitialBindings(query);
  }
}

ST::FastInstancesIterator::~FastInstancesIterator() { Recycler::recycle(matcher); }

void ST::FastInstancesIterator::createInitialBindings(Term* t)
{
  for (unsigned i = 0; i < t->arity(); i++) {
    matcher->setInitial(i, *t->nthArgument(i));
  }
}

// For a query s = t, special variable 0 receives t and 1 receives s, so stored equalities are
// matched with their sides exchanged.
void ST::FastInstancesIterator::createReversedInitialBindings(Term* t)
{
  ASS_EQ(t->arity(), 2u);
  matcher->setInitial(1, *t->nthArgument(0));
  matcher->setInitial(0, *t->nthArgument(1));
}

bool ST::FastInstancesIterator::enterNode(Node*& node)
{
  IntermediateNode* inode = static_cast<IntermediateNode*>(node);
  unsigned k = inode->childVar;
  IM::TermSpec b;
  // A special variable that is unbound or bound to a variable rules out no child here, even if
  // that variable has a value by now; matchNext does the rejecting.
  bool all = !matcher->bindings.find(TermList::makeSpecialVar(k), b) || b.term.isVar();
  Node* first = nullptr;
  void* further = nullptr;
  if (inode->algorithm() == ALGORITHM_UNSORTED) {
    UArrIntermediateNode* n = static_cast<UArrIntermediateNode*>(inode);
    if (all) {
      first = n->children[0];
      if (first && n->children[1]) {
        further = &n->children[1];
      }
    } else {
      // A stored variable is no instance of a compound term, so variable children are passed over
      // and the single child with this functor is the whole choice, leaving nothing pending.
      unsigned f = b.term.term()->functor();
      for (Node** p = n->children; *p; p++) {
        if ((*p)->term.isTerm() && (*p)->term.term()->functor() == f) {
          first = *p;
          break;
        }
      }
    }
  } else {
    SListIntermediateNode* n = static_cast<SListIntermediateNode*>(inode);
    if (all) {
      SLNode* head = n->children.firstNode();
      if (head) {
        first = head->value;
        further = head->nodes[0];
      }
    } else {
      Node** c = n->childByTop(b.term, false);
      first = c ? *c : nullptr;
    }
  }
  return FastWalk::enterChoice(*this, node, inode, k, first, further);
}

bool ST::FastInstancesIterator::findNextLeaf()
{
  return FastWalk::findNextLeaf(*this);
}

bool ST::FastInstancesIterator::hasNext()
{
  return FastWalk::hasNext(*this);
}

ST::RetrievalResult ST::FastInstancesIterator::next()
{
  LeafData* ld = FastWalk::nextEntry(*this);
  if (!wantSubstitution) {
    return RetrievalResult(ld, ResultSubstitutionSP());
  }
  resultRenaming.reset();
  TermList s = literalQuery ? TermList(ld->literal) : ld->term;
  // For an item p(X5,X3) the normaliser sends 5 to 0 and 3 to 1, and the inverse sends 0 back to 5
  // and 1 to 3. A ground item has no variables to restore, so that work is skipped.
  if (!(s.isTerm() && s.term()->ground())) {
    static Renaming normalizer;
    normalizer.reset();
    normalizer.normalizeVariables(s);
    resultRenaming.makeInverse(normalizer);
  }
  return RetrievalResult(ld, matcher->getSubstitution(&resultRenaming));
}

} // namespace Indexing
