// Indexing/CodeTreeTIS.cpp
//
// Generalisation retrieval from a term code tree with its result substitutions.
#include "Indexing/CodeTreeTIS.hpp"

#include "Lib/Exception.hpp"
#include "Lib/Recycler.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/SubstHelper.hpp"

namespace Indexing {

using namespace Lib;

// Finds the stored terms that generalise a query by running a matcher over a term code tree, and
// returns each hit with its literal and clause. An iterator holds one recycled matcher for its
// whole life and, when substitutions are wanted, one renaming and one substitution that read the
// matcher's bindings in place. These are reused for each hit, so a result's substitution holds
// only until the iterator moves on or is destroyed.
CodeTreeSubstitution::~CodeTreeSubstitution()
{
  delete _applicator;
}

// Built on first use, so a substitution that is never applied allocates nothing. It keeps pointers
// to the bindings and the renaming, not copies, so the same object serves the following hits too.
CodeTreeSubstitution::Applicator* CodeTreeSubstitution::applicator()
{
  if (!_applicator) {
    _applicator = new Applicator(_bindings, _resultNormalizer);
  }
  return _applicator;
}

TermList CodeTreeSubstitution::Applicator::apply(unsigned var)
{
  // Only variables of the retrieved stored term have a slot.
  TermList num = _resultNormalizer->apply(TermList::makeVar(var));
  // The renamed number is the binding slot: if the renaming sends X5 to 0, X5 reads slot 0. A
  // number past the array has no slot to read.
  if (num.var() >= _bindings->size()) {
    throw InvalidOperationException("a variable that the retrieved term does not contain has no binding");
  }
  return (*_bindings)[num.var()];
}

TermList CodeTreeSubstitution::applyToBoundResult(TermList t)
{
  if (t.isSpecialVar()) {
    return t;
  }
  if (t.isOrdinaryVar()) {
    return applicator()->apply(t.var());
  }
  return TermList(Kernel::SubstHelper::apply(t.term(), *applicator()));
}

Literal* CodeTreeSubstitution::applyToBoundResult(Literal* lit)
{
  return Kernel::SubstHelper::apply(lit, *applicator());
}

class CodeTreeTIS::ResultIterator : public IteratorCore<TermQueryResult>
{
public:
  ResultIterator(CodeTreeTIS* tree, TermList t, bool retrieveSubstitutions)
      : _retrieveSubstitutions(retrieveSubstitutions), _subst(nullptr), _renaming(nullptr), _found(nullptr),
        _finished(false), _tree(tree)
  {
    // The matcher must exist first, because the substitution below points into its bindings.
    Recycler::obtain(_matcher);
    _matcher->init(&_tree->_ct, t);
    if (retrieveSubstitutions) {
      Recycler::obtain(_renaming);
      _subst = new CodeTreeSubstitution(&_matcher->bindings, _renaming);
    }
  }
  ~ResultIterator() override
  {
    _matcher->deinit();
    Recycler::recycle(_matcher);
    if (_retrieveSubstitutions) {
      Recycler::recycle(_renaming);
      delete _subst;
    }
  }

  bool hasNext() override
  {
    // A match stays buffered in _found until next() takes it, so repeated calls do not advance the
    // matcher.
    if (_found) {
      return true;
    }
    if (_finished) {
      return false;
    }
    _found = _matcher->next();
    // Once the matcher has run out it is not asked again.
    if (!_found) {
      _finished = true;
    }
    return _found != nullptr;
  }

  TermQueryResult next() override
  {
    ASS(_found);
    TermCodeTree::TermInfo* ti = _found;
    _found = nullptr;
    if (_retrieveSubstitutions) {
      // The renaming still holds the numbering of the previous hit, which must go before this
      // term's variables are numbered.
      _renaming->reset();
      _renaming->normalizeVariables(ti->t);
      // The result refers to the iterator's substitution without owning it.
      return TermQueryResult(ti->t, ti->lit, ti->cls, ResultSubstitutionSP::borrowed(_subst));
    }
    return TermQueryResult(ti->t, ti->lit, ti->cls);
  }

private:
  bool _retrieveSubstitutions;
  CodeTreeSubstitution* _subst;
  Kernel::Renaming* _renaming;
  TermCodeTree::TermInfo* _found;
  bool _finished;
  CodeTreeTIS* _tree;
  TermCodeTree::TermMatcher* _matcher;
};

void CodeTreeTIS::insert(TermList t, Literal* lit, Clause* cls)
{
  _ct.insert(new TermCodeTree::TermInfo(t, lit, cls));
}

void CodeTreeTIS::remove(TermList t, Literal* lit, Clause* cls)
{
  // Removal passes a temporary entry with the same three fields, so the caller needs no pointer to
  // the heap entry that insert made.
  _ct.remove(TermCodeTree::TermInfo(t, lit, cls));
}

TermQueryResultIterator CodeTreeTIS::getGeneralizations(TermList t, bool retrieveSubstitutions)
{
  if (_ct.isEmpty()) {
    return TermQueryResultIterator::getEmpty();
  }
  return TermQueryResultIterator(new ResultIterator(this, t, retrieveSubstitutions));
}

bool CodeTreeTIS::generalizationExists(TermList t)
{
  if (_ct.isEmpty()) {
    return false;
  }
  // The matcher is kept between calls, so each call must deinit it before returning; the answer is
  // reduced to a bool before that.
  static TermCodeTree::TermMatcher tm;
  tm.init(&_ct, t);
  bool res = tm.next() != nullptr;
  tm.deinit();
  return res;
}

} // namespace Indexing
