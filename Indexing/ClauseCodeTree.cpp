// Indexing/ClauseCodeTree.cpp
//
// Clause code tree: insertion with the choice of literal order, removal, and the
// literal and clause matchers of subsumption and subsumption-resolution
// retrieval.
#include "Indexing/ClauseCodeTree.hpp"

#include <utility>

#include "Lib/Comparison.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Recycler.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/SortHelper.hpp"

namespace Indexing {

using namespace Lib;

ClauseCodeTree::ClauseCodeTree()
{
  _clauseCodeTree = true;
  _onCodeOpDestroying = onCodeOpDestroying;
}

// A literal-end op owns its match record, so the record must go when the op does; for other ops
// there is nothing to free here.
void ClauseCodeTree::onCodeOpDestroying(CodeOp* op)
{
  if (op->isLitEnd()) {
    op->getILS()->destroy();
  }
}

// ---------------------------------------------------------------- insertion

namespace {

// Heavier literals come first. Equal weights fall back to the addresses, which gives a strict
// order, but one that can differ between runs.
struct InitialLiteralOrderingComparator {
  Comparison compare(Literal* l1, Literal* l2) const
  {
    if (l1->weight() != l2->weight()) {
      return l1->weight() > l2->weight() ? LESS : GREATER;
    }
    if (l1 == l2) {
      return EQUAL;
    }
    return l1 < l2 ? LESS : GREATER;
  }
};

// The two-variable equality is tested first and counts as non-ground without ground() being asked.
bool isGroundLiteral(Literal* l) { return !l->isTwoVarEquality() && l->ground(); }

} // namespace

// Compiles the literals one after the other into a single code sequence that ends in a success op
// for the clause, then merges it into the tree. An empty clause becomes the success op alone,
// which remove() and the clause matcher look for at the entry point. The static buffers are reused
// by each call, so the method must not be re-entered.
void ClauseCodeTree::insert(Clause* cl)
{
  static DArray<Literal*> lits;
  static CodeStack code;
  static CompileContext cctx;

  unsigned clen = cl->length();
  lits.ensure(clen);
  for (unsigned i = 0; i < clen; i++) {
    lits[i] = (*cl)[i];
  }
  optimizeLiteralOrder(lits);

  code.reset();
  cctx.init();
  for (unsigned i = 0; i < clen; i++) {
    compileTerm(lits[i], code, cctx, true);
  }
  code.push(CodeOp::getSuccess(cl));
  cctx.deinit(this);
  incorporate(code);
}

// Chooses the order greedily. At each place a literal whose whole code is already in the tree is
// taken, and the walk goes on behind it. At the first place where none fits wholly, the one with
// the best shared prefix is put there and the search ends, as the code after it is new. Example:
// if only B of A, B, C is wholly present at the entry, B moves to place 0, and A and C are then
// compared from the op behind B.
void ClauseCodeTree::optimizeLiteralOrder(DArray<Literal*>& lits)
{
  size_t n = lits.size();
  if (n < 2 || isEmpty()) {
    return;
  }
  lits.sortGen<false>(InitialLiteralOrderingComparator());

  CodeOp* entry = getEntryPoint();
  for (size_t j = 0; j + 1 < n && entry; j++) {
    size_t shared;
    size_t unshared;
    CodeOp* nextOp;
    evalSharing(lits[j], entry, shared, unshared, nextOp);
    if (unshared == 0) {
      entry = nextOp;
      continue;
    }
    size_t bestIdx = j;
    size_t bestShared = shared;
    bool bestGround = isGroundLiteral(lits[j]);
    bool wholeFound = false;
    for (size_t k = j + 1; k < n; k++) {
      evalSharing(lits[k], entry, shared, unshared, nextOp);
      if (unshared == 0) {
        std::swap(lits[j], lits[k]);
        entry = nextOp;
        wholeFound = true;
        break;
      }
      bool ground = isGroundLiteral(lits[k]);
      // A longer shared prefix wins, but a non-ground literal never displaces a ground one.
      // Against a ground literal sharing 3 ops, a non-ground one sharing 5 is passed over, while a
      // ground one sharing 4 takes the place.
      if (shared > bestShared && (!bestGround || ground)) {
        bestIdx = k;
        bestShared = shared;
        bestGround = ground;
      }
    }
    if (wholeFound) {
      continue;
    }
    std::swap(lits[j], lits[bestIdx]);
    break;
  }
}

void ClauseCodeTree::evalSharing(Literal* lit, CodeOp* startOp, size_t& sharedLen, size_t& unsharedLen,
                                 CodeOp*& nextOp)
{
  static CodeStack code;
  static CompileContext cctx;
  code.reset();
  cctx.init();
  compileTerm(lit, code, cctx, true);
  cctx.deinit(this, true);

  matchCode(code, startOp, sharedLen, nextOp);
  unsharedLen = code.size() - sharedLen;

  // This code never enters the tree, so the record made for its literal end must be destroyed here
  // or it would leak.
  ASS(code.top().isLitEnd());
  code.pop().getILS()->destroy();
}

// Follows the code through the tree and changes neither. For each op it searches the alternatives
// for an equal one, then steps to the op stored right behind that. If the alternatives run out at
// index 3, matchedCnt is 3 and nextOp is null; nextOp is set only when the whole code was found.
void ClauseCodeTree::matchCode(CodeStack& code, CodeOp* startOp, size_t& matchedCnt, CodeOp*& nextOp)
{
  size_t clen = code.size();
  CodeOp* treeOp = startOp;
  for (size_t i = 0; i < clen; i++) {
    CodeOp* h = treeOp;
    for (;;) {
      if (h->isSearchStruct()) {
        CodeOp** slot;
        // A hit only leads to another op, which the loop still has to compare. A miss or an empty
        // slot falls through to the alternative of the search structure itself.
        if (h->getSearchStruct()->getTargetOpPtr(code[i], slot) && *slot) {
          h = *slot;
          continue;
        }
      } else if (code[i].equalsForOpMatching(*h)) {
        break;
      }
      h = h->alternative();
      if (!h) {
        matchedCnt = i;
        nextOp = nullptr;
        return;
      }
    }
    treeOp = h + 1;
  }
  matchedCnt = clen;
  nextOp = treeOp;
}

// ---------------------------------------------------------------- removal

void ClauseCodeTree::RemovingLiteralMatcher::init(CodeOp* entry_, LitInfo* linfos_, size_t linfoCnt_,
                                                  ClauseCodeTree* tree_, Stack<CodeOp*>* firstsInBlocks_)
{
  RemovingMatcher::init(entry_, linfos_, linfoCnt_, tree_, firstsInBlocks_);
  prepareLiteral();
}

// Looks for the success op of exactly this clause, compared by pointer, in the chain starting at
// op. Each alternative after the first is pushed as the start of its block, so that the memory
// clean-up gets the whole path. On failure the stack is cut back to its depth at entry, because
// the caller goes on searching with it.
bool ClauseCodeTree::removeOneOfAlternatives(CodeOp* op, Clause* cl, Stack<CodeOp*>* firstsInBlocks)
{
  size_t initDepth = firstsInBlocks->size();
  bool first = true;
  while (op) {
    if (!first) {
      firstsInBlocks->push(op);
    }
    first = false;
    if (op->isSuccess() && op->getSuccessResult() == cl) {
      op->makeFail();
      optimizeMemoryAfterRemoval(firstsInBlocks, op);
      return true;
    }
    op = op->alternative();
  }
  while (firstsInBlocks->size() > initDepth) {
    firstsInBlocks->pop();
  }
  return false;
}

// A backtracking search with one matcher per literal, each starting behind the literal end found
// by the matcher below it. The order in the tree was chosen at insertion and need not be that of
// the clause, so each matcher is given all literals. Throws when the clause is not found.
void ClauseCodeTree::remove(Clause* cl)
{
  static DArray<LitInfo> lInfos;
  static Stack<CodeOp*> firstsInBlocks;
  static Stack<RemovingLiteralMatcher*> rlms;

  unsigned clen = cl->length();
  if (isEmpty()) {
    throw InvalidOperationException(clen ? "clause to be removed was not found"
                                         : "empty clause to be removed was not found");
  }
  firstsInBlocks.reset();
  if (clen == 0) {
    firstsInBlocks.push(getEntryPoint());
    if (!removeOneOfAlternatives(getEntryPoint(), cl, &firstsInBlocks)) {
      throw InvalidOperationException("empty clause to be removed was not found");
    }
    return;
  }

  lInfos.ensure(clen);
  for (unsigned i = 0; i < clen; i++) {
    lInfos[i] = LitInfo(cl, i);
    lInfos[i].liIndex = i;
  }
  rlms.reset();

  incTimeStamp();
  firstsInBlocks.push(getEntryPoint());

  RemovingLiteralMatcher* rlm;
  Recycler::obtain(rlm);
  rlm->init(getEntryPoint(), lInfos.array(), clen, this, &firstsInBlocks);
  rlms.push(rlm);

  // Needed before the throw as well as before the return: the matchers go back to the Recycler and
  // the literal infos must be disposed.
  auto cleanUp = [&]() {
    while (!rlms.isEmpty()) {
      Recycler::recycle(rlms.pop());
    }
    for (unsigned i = 0; i < clen; i++) {
      lInfos[i].dispose();
    }
  };

  for (;;) {
    if (!rlms.top()->next()) {
      if (rlms.size() == 1) {
        cleanUp();
        throw InvalidOperationException("clause to be removed was not found");
      }
      Recycler::recycle(rlms.pop());
      continue;
    }
    CodeOp* litEndOp = rlms.top()->op;
    ASS(litEndOp->isLitEnd());
    ILStruct* ils = litEndOp->getILS();
    // A literal end stamped in this run has been entered before, so entering it again would only
    // repeat the search behind it.
    if (ils->timestamp == _curTimeStamp) {
      continue;
    }
    ils->timestamp = _curTimeStamp;
    CodeOp* after = litEndOp + 1;
    // For a clause of 3 literals, the first and second matcher each open another one; only behind
    // the literal end of the third is the success op looked for.
    if (rlms.size() < clen) {
      Recycler::obtain(rlm);
      rlm->init(after, lInfos.array(), clen, this, &firstsInBlocks);
      rlms.push(rlm);
      continue;
    }
    if (removeOneOfAlternatives(after, cl, &firstsInBlocks)) {
      cleanUp();
      return;
    }
  }
}

// ---------------------------------------------------------------- literal matcher

void ClauseCodeTree::LiteralMatcher::init(CodeTree* tree_, CodeOp* entry_, LitInfo* linfos_, size_t linfoCnt_,
                                          bool seekOnlySuccess)
{
  Matcher::init(tree_, entry_);
  linfos = linfos_;
  linfoCnt = linfoCnt_;
  _eagerlyMatched = false;
  eagerResults.reset();

  // Used when no further literal can be matched. Only success ops in the chain of the entry are
  // then of interest, so they are collected at once and no code is executed.
  if (seekOnlySuccess) {
    _eagerlyMatched = true;
    fresh = false;
    // Taken from the top, so pushed in reverse of the chain order.
    static Stack<CodeOp*> found;
    found.reset();
    for (CodeOp* sop = entry; sop; sop = sop->alternative()) {
      if (sop->isSuccess()) {
        found.push(sop);
      }
    }
    while (!found.isEmpty()) {
      eagerResults.push(found.pop());
    }
    return;
  }
  if (!prepareLiteral()) {
    fresh = false;
  }
}

// Leaves the next literal end or success op in op. After eager matching it only pops stored ops,
// whose matches are already recorded; otherwise it resumes the code and records one match. Once
// execute() has failed, further calls return false without running it again.
bool ClauseCodeTree::LiteralMatcher::next()
{
  if (_eagerlyMatched) {
    matched = !eagerResults.isEmpty();
    if (matched) {
      op = eagerResults.pop();
    }
    return matched;
  }
  if (!fresh && !matched) {
    return false;
  }
  matched = execute();
  if (matched && op->isLitEnd()) {
    recordMatch();
  }
  return matched;
}

void ClauseCodeTree::LiteralMatcher::recordMatch()
{
  ILStruct* ils = getILS();
  ils->ensureFreshness(tree->currentTimeStamp());
  // Everything behind a finished literal end has been searched, so further matches would be of no
  // use.
  if (ils->finished) {
    return;
  }
  if (ils->isVarEqLit()) {
    // A two-variable equality matches only equalities of its own argument sort. Checked
    // here, so that matches recorded by eager matching are filtered as well.
    Literal* ql = static_cast<Literal*>((*linfos[curLInfo].ft)[1].ptr());
    if (!ql->isEquality() || Kernel::SortHelper::getEqualityArgumentSort(ql) != ils->varEqLitSort()) {
      return;
    }
  }
  // Relies on opposite literals being tried after all the others: if the first match is an
  // opposite one, no plain match can follow.
  if (ils->matchCnt == 0 && linfos[curLInfo].opposite) {
    ils->noNonOppositeMatches = true;
  }
  ils->addMatch(static_cast<unsigned>(curLInfo), bindings);
}

// Runs the matcher to its end, so that the records hold all matches and not just those found so
// far. Two stack reversals make next() yield the ops in the order found, with success ops before
// literal ends. The old op is put back because callers still read the current literal end from it.
bool ClauseCodeTree::LiteralMatcher::doEagerMatching()
{
  ASS(!_eagerlyMatched);
  static Stack<CodeOp*> laterLitEnds;
  static Stack<CodeOp*> laterResults;
  laterLitEnds.reset();
  laterResults.reset();

  CodeOp* currOp = op;
  while (execute()) {
    if (op->isLitEnd()) {
      recordMatch();
      laterLitEnds.push(op);
    } else {
      ASS(op->isSuccess());
      laterResults.push(op);
    }
  }
  while (!laterLitEnds.isEmpty()) {
    eagerResults.push(laterLitEnds.pop());
  }
  while (!laterResults.isEmpty()) {
    eagerResults.push(laterResults.pop());
  }
  op = currOp;
  _eagerlyMatched = true;
  return !eagerResults.isEmpty();
}

// ---------------------------------------------------------------- clause matcher

void ClauseCodeTree::ClauseMatcher::init(ClauseCodeTree* tree_, Clause* query_, bool sres_)
{
  ASS(!tree_->isEmpty());
  query = query_;
  tree = tree_;
  sres = sres_;
  sresLiteral = -1;
  lms.reset();

  unsigned clen = query->length();
  unsigned eqCnt = 0;
  for (unsigned i = 0; i < clen; i++) {
    if ((*query)[i]->isEquality()) {
      eqCnt++;
    }
  }
  // An equality takes two entries, one for each orientation. A query of 3 literals with one
  // equality gives baseCnt 4, and lInfoCnt 8 when sres is set.
  size_t baseCnt = clen + eqCnt;
  lInfoCnt = sres ? 2 * baseCnt : baseCnt;
  lInfos.ensure(lInfoCnt);

  size_t next = 0;
  for (int groundPass = 1; groundPass >= 0; groundPass--) {
    for (unsigned i = 0; i < clen; i++) {
      Literal* l = (*query)[i];
      if (isGroundLiteral(l) != (groundPass == 1)) {
        continue;
      }
      lInfos[next] = LitInfo(query, i);
      lInfos[next].liIndex = static_cast<unsigned>(next);
      next++;
      if (l->isEquality()) {
        lInfos[next] = LitInfo::getReversed(lInfos[next - 1]);
        lInfos[next].liIndex = static_cast<unsigned>(next);
        next++;
      }
    }
  }
  ASS_EQ(next, baseCnt);
  if (sres) {
    // The opposites fill the upper half. enterLiteral() depends on this layout when it halves the
    // count, and so does recordMatch() when it judges by the first match.
    for (size_t i = 0; i < baseCnt; i++) {
      lInfos[baseCnt + i] = LitInfo::getOpposite(lInfos[i]);
      lInfos[baseCnt + i].liIndex = static_cast<unsigned>(baseCnt + i);
    }
  }

  tree->incTimeStamp();
  enterLiteral(tree->getEntryPoint(), clen == 0);
}

// Must also be called when next() was not run to its end, since matchers may then still be on the
// stack.
void ClauseCodeTree::ClauseMatcher::deinit()
{
  for (size_t i = 0; i < lInfoCnt; i++) {
    lInfos[i].dispose();
  }
  lInfoCnt = 0;
  while (!lms.isEmpty()) {
    Recycler::recycle(lms.pop());
  }
}

// Opens a level behind the current literal end and marks that end as visited, which keeps next()
// from entering it twice for one query.
void ClauseCodeTree::ClauseMatcher::enterLiteral(CodeOp* entry, bool seekOnlySuccess)
{
  if (!lms.isEmpty()) {
    lms.top()->getILS()->visited = true;
  }
  size_t linfoCnt = lInfoCnt;
  // Some level below is matched by opposite literals only, and a clause may use just one of those,
  // so deeper levels are offered the plain half.
  if (sres && sresLiteral != -1) {
    linfoCnt = lInfoCnt / 2;
  }
  LiteralMatcher* lm;
  Recycler::obtain(lm);
  lm->init(tree, entry, lInfos.array(), linfoCnt, seekOnlySuccess);
  lms.push(lm);
}

// Closes the top level. The literal end of the level below has then been searched completely and
// is marked finished. If that level is the one noted in sresLiteral, the note is cleared, because
// its matcher now moves on to another literal end.
void ClauseCodeTree::ClauseMatcher::leaveLiteral()
{
  ASS(!lms.isEmpty());
  Recycler::recycle(lms.pop());
  if (!lms.isEmpty()) {
    lms.top()->getILS()->finished = true;
    if (sres && static_cast<int>(lms.size()) == sresLiteral + 1) {
      sresLiteral = -1;
    }
  }
}

// Searches depth first for the next candidate. The whole state is in lms, so a later call goes on
// where the last one returned; null means the tree is exhausted and lms is empty.
Clause* ClauseCodeTree::ClauseMatcher::next(int& resolvedLit)
{
  while (!lms.isEmpty()) {
    LiteralMatcher* lm = lms.top();
    if (!lm->next()) {
      leaveLiteral();
      continue;
    }
    if (lm->op->isSuccess()) {
      Clause* candidate = static_cast<Clause*>(lm->op->getSuccessResult());
      if (checkCandidate(candidate, resolvedLit)) {
        return candidate;
      }
      continue;
    }
    ILStruct* ils = lm->getILS();
    if (ils->timestamp == tree->currentTimeStamp() && ils->visited) {
      continue;
    }
    // Matches of a two-variable equality with the wrong sort were never recorded.
    if (ils->matchCnt == 0) {
      continue;
    }
    if (lms.size() >= 2) {
      // Matches are compared only once both sides are complete, since a match not yet found could
      // be the compatible one. This filter looks at pairs of levels only and just prunes;
      // matchGlobalVars() makes the final decision.
      if (ils->varCnt && !lm->eagerlyMatched()) {
        lm->doEagerMatching();
      }
      size_t lowerCnt = lms.size() - 1;
      for (size_t i = 0; i < lowerCnt && ils->matchCnt; i++) {
        LiteralMatcher* lower = lms[i];
        ILStruct* lils = lower->getILS();
        if (lils->varCnt && !lower->eagerlyMatched()) {
          lower->doEagerMatching();
        }
        // Counting down keeps the indices still to be tested valid when the current match is
        // deleted.
        for (unsigned mi = ils->matchCnt; mi > 0; mi--) {
          if (!existsCompatibleMatch(ils, ils->getMatch(mi - 1), lils)) {
            ils->deleteMatch(mi - 1);
          }
        }
      }
      if (ils->matchCnt == 0) {
        continue;
      }
    }
    if (sres && sresLiteral == -1 && ils->noNonOppositeMatches) {
      sresLiteral = static_cast<int>(lms.size()) - 1;
    }
    // Each index literal needs a query literal of its own. When as many levels are matched as the
    // query has literals, only success ops can still be used.
    enterLiteral(lm->op + 1, lms.size() == query->length());
  }
  return nullptr;
}

bool ClauseCodeTree::ClauseMatcher::checkCandidate(Clause* cl, int& resolvedLitIndex)
{
  unsigned clen = cl->length();
  if (clen > 1) {
    for (unsigned i = clen; i > 0; i--) {
      LiteralMatcher* lm = lms[i - 1];
      // Levels below an eagerly matched one need no work: next() completed those with variables
      // before it let the search go deeper.
      if (lm->eagerlyMatched()) {
        break;
      }
      if (lm->getILS()->varCnt == 0) {
        continue;
      }
      lm->doEagerMatching();
    }
    return matchGlobalVars(resolvedLitIndex);
  }

  resolvedLitIndex = -1;
  if (clen == 0 || !sres) {
    return true;
  }
  // With a single literal, any plain match means subsumption without resolving, reported as -1. If
  // all matches are opposite, the literal of the last one is reported.
  ILStruct* ils = lms[0]->getILS();
  for (unsigned i = 0; i < ils->matchCnt; i++) {
    MatchInfo* mi = ils->getMatch(i);
    const LitInfo& li = lInfos[mi->liIndex];
    if (!li.opposite) {
      resolvedLitIndex = -1;
      return true;
    }
    resolvedLitIndex = static_cast<int>(li.litIndex);
  }
  return true;
}

// Backtracks over one match per level until all chosen matches are pairwise compatible. Row v of
// remaining counts, for each level k, the matches that fit the choices made below v, and these
// stand at the front of the match array of k. With 3 levels, if the choice at level 0 leaves 2 of
// 5 matches at level 2, remaining[1 * 3 + 2] is 2 and level 1 tests only those two.
bool ClauseCodeTree::ClauseMatcher::matchGlobalVars(int& resolvedLitIndex)
{
  size_t levels = lms.size() - 1;
  if (levels == 0) {
    resolvedLitIndex = -1;
    return true;
  }
  static DArray<ILStruct*> ils;
  static DArray<unsigned> remaining;
  static DArray<unsigned> chosen;
  ils.ensure(levels);
  remaining.ensure(levels * levels);
  chosen.ensure(levels);
  for (size_t k = 0; k < levels; k++) {
    ils[k] = lms[k]->getILS();
    remaining[k] = ils[k]->matchCnt;
  }

  size_t v = 0;
  chosen[0] = 0;
  for (;;) {
    if (chosen[v] >= remaining[v * levels + v]) {
      if (v == 0) {
        return false;
      }
      v--;
      chosen[v]++;
      continue;
    }
    MatchInfo* cand = ils[v]->getMatch(chosen[v]);
    bool ok = true;
    for (size_t k = v + 1; k < levels; k++) {
      unsigned cnt = remaining[v * levels + k];
      unsigned j = 0;
      while (j < cnt) {
        if (compatible(ils[v], cand, ils[k], ils[k]->getMatch(j))) {
          j++;
        } else {
          // Incompatible matches are swapped behind the front part instead of being deleted. Going
          // back to a lower level brings them back, because its row still holds the larger count.
          cnt--;
          std::swap(ils[k]->getMatch(j), ils[k]->getMatch(cnt));
        }
      }
      remaining[(v + 1) * levels + k] = cnt;
      if (cnt == 0) {
        ok = false;
        break;
      }
    }
    if (!ok) {
      chosen[v]++;
      continue;
    }
    if (v + 1 == levels) {
      break;
    }
    v++;
    chosen[v] = 0;
  }

  resolvedLitIndex = -1;
  if (sres) {
    // compatible() rejects two opposite matches, so at most one can be among the chosen and the
    // first found is the answer.
    for (size_t k = 0; k < levels; k++) {
      const LitInfo& li = lInfos[ils[k]->getMatch(chosen[k])->liIndex];
      if (li.opposite) {
        resolvedLitIndex = static_cast<int>(li.litIndex);
        break;
      }
    }
  }
  return true;
}

// Two matches fit when they use different query literals, are not both opposite and bind shared
// variables equally. Both number arrays are sorted, so one parallel pass finds the shared
// variables: for 1, 3, 4 and 2, 3 only the bindings of 3 are compared.
bool ClauseCodeTree::ClauseMatcher::compatible(ILStruct* bi, MatchInfo* bq, ILStruct* ni, MatchInfo* nq)
{
  const LitInfo& bl = lInfos[bq->liIndex];
  const LitInfo& nl = lInfos[nq->liIndex];
  if (bl.litIndex == nl.litIndex || (bl.opposite && nl.opposite)) {
    return false;
  }
  unsigned bv = 0;
  unsigned nv = 0;
  TermList* bb = bq->bindings();
  TermList* nb = nq->bindings();
  while (bv < bi->varCnt && nv < ni->varCnt) {
    unsigned bg = bi->sortedGlobalVarNumbers[bv];
    unsigned ng = ni->sortedGlobalVarNumbers[nv];
    if (bg < ng) {
      bv++;
    } else if (ng < bg) {
      nv++;
    } else {
      if (bb[bv] != nb[nv]) {
        return false;
      }
      bv++;
      nv++;
    }
  }
  return true;
}

// Also false when the other record has no matches.
bool ClauseCodeTree::ClauseMatcher::existsCompatibleMatch(ILStruct* si, MatchInfo* sq, ILStruct* oi)
{
  for (unsigned i = 0; i < oi->matchCnt; i++) {
    if (compatible(si, sq, oi, oi->getMatch(i))) {
      return true;
    }
  }
  return false;
}

} // namespace Indexing
