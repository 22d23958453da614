// Indexing/CodeTree.cpp
//
// Code-tree ops, blocks, search structures and literal records; compilation of
// terms and literals, incorporation of code with compression of alternative
// chains, the matcher and the removing matcher, freeing of code that can no
// longer succeed, and the per-query time stamp.
#include "Indexing/CodeTree.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Lib/Exception.hpp"

#include "Kernel/Clause.hpp"
#include "Kernel/TermIterators.hpp"

namespace Indexing {

using namespace Lib;

// ---------------------------------------------------------------- ops

CodeTree::CodeOp CodeTree::CodeOp::getSuccess(void* item)
{
  CodeOp res;
  res._info = reinterpret_cast<uintptr_t>(item);
  res._alternative = nullptr;
  ASS(res.isResultOp());
  return res;
}

CodeTree::CodeOp CodeTree::CodeOp::getLitEnd(ILStruct* ils)
{
  CodeOp res;
  // The tag is added to the address; the two can be taken apart again as long as the record's
  // alignment leaves the tag bits zero.
  res._info = reinterpret_cast<uintptr_t>(ils) + LIT_END;
  res._alternative = nullptr;
  return res;
}

CodeTree::CodeOp CodeTree::CodeOp::getTermOp(InstructionSuffix s, unsigned arg)
{
  CodeOp res;
  res._info = (static_cast<uint64_t>(arg) << ARG_SHIFT) + (static_cast<uint64_t>(s) << SUFFIX_SHIFT) + TERM_OP;
  res._alternative = nullptr;
  return res;
}

CodeTree::CodeOp CodeTree::CodeOp::getGroundTermCheck(Term* t)
{
  ASS(t->ground());
  CodeOp res;
  res._info = reinterpret_cast<uintptr_t>(t) + CHECK_GROUND_TERM;
  res._alternative = nullptr;
  return res;
}

bool CodeTree::CodeOp::equalsForOpMatching(const CodeOp& o) const
{
  if (kind() != o.kind()) {
    return false;
  }
  // Two compilations create two records at different addresses, so literal ends are compared by
  // content. Other ops compare by _info, hence a success op matches for the same item only. The
  // alternative plays no part.
  if (kind() == LIT_END) {
    return getILS()->equalsForOpMatching(*o.getILS());
  }
  return _info == o._info;
}

CodeTree::CodeBlock* CodeTree::CodeBlock::allocate(size_t length)
{
  CodeBlock* res = static_cast<CodeBlock*>(ALLOC_KNOWN(sizeof(CodeBlock) + length * sizeof(CodeOp), "CodeBlock"));
  res->_length = length;
  return res;
}

void CodeTree::CodeBlock::deallocate()
{
  DEALLOC_KNOWN(this, sizeof(CodeBlock) + _length * sizeof(CodeOp), "CodeBlock");
}

// ---------------------------------------------------------------- search structures

namespace {

/** The index at which the binary search for @b val stops. */
template<typename T>
size_t searchTarget(const T* values, size_t length, T val)
{
  // The index returned need not hold val. For the values 3, 5, 9 and val 6, the middle 5 is
  // smaller, left becomes 2 and the result is the index of 9. Insertion and matching both land
  // there, so the chain at that target is where an op for 6 is filed and found.
  ASS_G(length, 0u);
  size_t left = 0;
  size_t right = length - 1;
  while (left < right) {
    size_t mid = (left + right) / 2;
    if (val < values[mid]) {
      right = mid;
    } else if (values[mid] < val) {
      left = mid + 1;
    } else {
      return mid;
    }
  }
  return left;
}

CodeTree::SearchStruct* makeSearchStruct(CodeTree::SearchStruct::Kind kind, size_t length)
{
  CodeTree::SearchStruct* res =
      static_cast<CodeTree::SearchStruct*>(ALLOC_KNOWN(sizeof(CodeTree::SearchStruct), "CodeTree::SearchStruct"));
  res->landingOp = CodeTree::CodeOp::getTermOp(CodeTree::SEARCH_STRUCT, 0);
  res->kind = kind;
  res->length = length;
  res->targets = static_cast<CodeTree::CodeOp**>(ALLOC_KNOWN(length * sizeof(CodeTree::CodeOp*), "CodeTree::SearchStruct"));
  size_t valSize = kind == CodeTree::SearchStruct::FN_STRUCT ? sizeof(unsigned) : sizeof(Term*);
  res->values = ALLOC_KNOWN(length * valSize, "CodeTree::SearchStruct");
  return res;
}

} // namespace

CodeTree::CodeOp* CodeTree::SearchStruct::getTargetOp(const FlatTerm::Entry* e)
{
  // A query variable matches neither a functor nor a ground term, so no target applies. A target
  // returned below may stand for another value, or be null after a removal; the op at the target
  // still makes its own check.
  if (!e->isFun()) {
    return nullptr;
  }
  if (kind == FN_STRUCT) {
    return targets[searchTarget(static_cast<unsigned*>(values), length, e->number())];
  }
  return targets[searchTarget(static_cast<Term**>(values), length, e[1].ptr())];
}

bool CodeTree::SearchStruct::getTargetOpPtr(const CodeOp& op, CodeOp**& slot)
{
  if (kind == FN_STRUCT) {
    if (!op.isCheckFun()) {
      return false;
    }
    slot = &targets[searchTarget(static_cast<unsigned*>(values), length, op.arg())];
    return true;
  }
  if (!op.isGroundTermCheck()) {
    return false;
  }
  slot = &targets[searchTarget(static_cast<Term**>(values), length, op.getTargetTerm())];
  return true;
}

// Frees the structure with its landing op, but not the code its targets point to. Whoever still
// needs the targets or the alternative must read them first.
void CodeTree::SearchStruct::destroy()
{
  size_t valSize = kind == FN_STRUCT ? sizeof(unsigned) : sizeof(Term*);
  DEALLOC_KNOWN(values, length * valSize, "CodeTree::SearchStruct");
  DEALLOC_KNOWN(targets, length * sizeof(CodeOp*), "CodeTree::SearchStruct");
  DEALLOC_KNOWN(this, sizeof(SearchStruct), "CodeTree::SearchStruct");
}

// ---------------------------------------------------------------- records

CodeTree::MatchInfo* CodeTree::MatchInfo::alloc(unsigned bindCnt)
{
  return static_cast<MatchInfo*>(ALLOC_KNOWN(sizeof(MatchInfo) + bindCnt * sizeof(TermList), "CodeTree::MatchInfo"));
}

void CodeTree::MatchInfo::destroy(unsigned bindCnt)
{
  DEALLOC_KNOWN(this, sizeof(MatchInfo) + bindCnt * sizeof(TermList), "CodeTree::MatchInfo");
}

void CodeTree::MatchInfo::init(ILStruct* ils, unsigned liIdx, DArray<TermList>& bindingArray)
{
  liIndex = liIdx;
  TermList* b = bindings();
  for (unsigned i = 0; i < ils->varCnt; i++) {
    // Stores the binding of local variable i at the rank of its global number, so b[k] belongs to
    // sortedGlobalVarNumbers[k]. putIntoSequence must have run for ils before.
    b[ils->globalVarPermutation[i]] = bindingArray[i];
  }
}

CodeTree::ILStruct* CodeTree::ILStruct::create(Literal* lit, unsigned varCnt_, Stack<unsigned>& globalNumbers)
{
  void* mem = ALLOC_KNOWN(allocationSize(varCnt_), "CodeTree::ILStruct");
  return ::new (mem) ILStruct(lit, varCnt_, globalNumbers);
}

void CodeTree::ILStruct::destroy()
{
  size_t size = allocationSize(varCnt);
  this->~ILStruct();
  DEALLOC_KNOWN(this, size, "CodeTree::ILStruct");
}

CodeTree::ILStruct::ILStruct(Literal* lit, unsigned varCnt_, Stack<unsigned>& globalNumbers)
    : varEqInfo(0), varCnt(varCnt_), globalVarNumbers(nullptr), sortedGlobalVarNumbers(nullptr),
      globalVarPermutation(nullptr), timestamp(0), matchCnt(0), visited(false), finished(false),
      noNonOppositeMatches(false), matches(nullptr), matchesCapacity(0)
{
  ASS_LE(varCnt, globalNumbers.size());
  if (lit->isTwoVarEquality()) {
    // Bit 0 marks an equality of two variables and the sort sits above it: sort 3 gives 7, and 0
    // means any other literal.
    varEqInfo = 1 | (lit->twoVarEqSort() << 1);
  }
  if (varCnt) {
    // The sorted numbers and the permutation, read by every match, come first.
    unsigned* numbers = reinterpret_cast<unsigned*>(inlineMatches() + INLINE_MATCHES);
    // Three arrays of varCnt numbers follow the inline matches: the sorted numbers, the
    // permutation, then the numbers in local order. Only the last is filled now; putIntoSequence
    // sets the other two. The numbers are copied because compileTerm reuses its stack for the next
    // literal.
    globalVarNumbers = numbers + 2 * varCnt;
    for (unsigned i = 0; i < varCnt; i++) {
      globalVarNumbers[i] = globalNumbers[i];
    }
  }
}

CodeTree::ILStruct::~ILStruct()
{
  for (size_t i = 0; i < matchesCapacity && matches[i]; i++) {
    matches[i]->destroy(varCnt);
  }
  if (matches && matches != inlineMatches()) {
    DEALLOC_KNOWN(matches, matchesCapacity * sizeof(MatchInfo*), "CodeTree::ILStruct");
  }
}

// With the global numbers 4, 1 the sorted pairs are (1,1) and (4,0): the sorted numbers become 1,
// 4 and the permutation 1, 0, so local variable 0 goes to place 1. Runs once per record, from
// buildBlock, that is for records that enter the tree.
void CodeTree::ILStruct::putIntoSequence(ILStruct* /*prev*/)
{
  if (!varCnt) {
    return;
  }
  ASS(!sortedGlobalVarNumbers);
  static DArray<std::pair<unsigned, unsigned>> pairs;
  pairs.ensure(varCnt);
  for (unsigned i = 0; i < varCnt; i++) {
    pairs[i] = std::make_pair(globalVarNumbers[i], i);
  }
  std::sort(pairs.array(), pairs.array() + varCnt);
  sortedGlobalVarNumbers = globalVarNumbers - 2 * varCnt;
  globalVarPermutation = globalVarNumbers - varCnt;
  for (unsigned i = 0; i < varCnt; i++) {
    sortedGlobalVarNumbers[i] = pairs[i].first;
    globalVarPermutation[pairs[i].second] = i;
  }
}

bool CodeTree::ILStruct::equalsForOpMatching(const ILStruct& o) const
{
  if (isVarEqLit() != o.isVarEqLit() || (isVarEqLit() && varEqLitSort() != o.varEqLitSort())) {
    return false;
  }
  if (varCnt != o.varCnt) {
    return false;
  }
  // The global numbers tell apart literals whose own code is equal: after p(X), the literal q(X)
  // has number 0 and q(Y) has 1, so p(X)|q(X) and p(X)|q(Y) cannot share the end of q.
  for (unsigned i = 0; i < varCnt; i++) {
    if (globalVarNumbers[i] != o.globalVarNumbers[i]) {
      return false;
    }
  }
  return true;
}

// Resets a record on its first use under a new stamp, so that a query need not visit the whole
// tree. Match records beyond matchCnt stay allocated and are reused by addMatch.
void CodeTree::ILStruct::ensureFreshness(unsigned stamp)
{
  if (timestamp != stamp) {
    timestamp = stamp;
    matchCnt = 0;
    visited = false;
    finished = false;
    noNonOppositeMatches = false;
  }
}

void CodeTree::ILStruct::addMatch(unsigned liIndex, DArray<TermList>& bindingArray)
{
  // The first match switches to the inline slots; when they are full, the capacity doubles on the
  // heap. New slots are set to null, which is read below as not yet allocated and by the
  // destructor as the end.
  if (matchCnt == matchesCapacity) {
    size_t newCap = matchCnt ? 2 * matchCnt : INLINE_MATCHES;
    MatchInfo** newArr = matchCnt ? static_cast<MatchInfo**>(ALLOC_KNOWN(newCap * sizeof(MatchInfo*), "CodeTree::ILStruct"))
                                  : inlineMatches();
    for (size_t i = 0; i < matchesCapacity; i++) {
      newArr[i] = matches[i];
    }
    for (size_t i = matchesCapacity; i < newCap; i++) {
      newArr[i] = nullptr;
    }
    if (matches && matches != inlineMatches()) {
      DEALLOC_KNOWN(matches, matchesCapacity * sizeof(MatchInfo*), "CodeTree::ILStruct");
    }
    matches = newArr;
    matchesCapacity = newCap;
  }
  if (!matches[matchCnt]) {
    matches[matchCnt] = MatchInfo::alloc(varCnt);
  }
  matches[matchCnt]->init(this, liIndex, bindingArray);
  matchCnt++;
}

void CodeTree::ILStruct::deleteMatch(unsigned i)
{
  ASS_L(i, matchCnt);
  matchCnt--;
  // The last match takes the place of the deleted one, so a loop that deletes at i must look at i
  // again. The deleted record moves behind the live ones for reuse.
  std::swap(matches[i], matches[matchCnt]);
}

CodeTree::LitInfo::LitInfo(Clause* cl, unsigned litIdx)
    : liIndex(0), litIndex(litIdx), ft(FlatTerm::create((*cl)[litIdx])), opposite(false)
{
}

void CodeTree::LitInfo::dispose()
{
  ft->destroy();
  ft = nullptr;
}

CodeTree::LitInfo CodeTree::LitInfo::getReversed(const LitInfo& li)
{
  LitInfo res = li;
  // The plain copy shares li's flat term; without a term of its own, disposing of both records
  // would destroy the same term twice.
  res.ft = FlatTerm::copy(li.ft);
  res.ft->swapCommutativePredicateArguments();
  return res;
}

CodeTree::LitInfo CodeTree::LitInfo::getOpposite(const LitInfo& li)
{
  LitInfo res = li;
  res.ft = FlatTerm::copy(li.ft);
  FlatTerm::Entry& head = (*res.ft)[0];
  ASS(head.isFun());
  // Complementary literals have headers that differ in the lowest bit, so 6 becomes 7. The
  // arguments stay as they are.
  head = FlatTerm::Entry(FlatTerm::FUNCTOR, head.number() ^ 1u);
  res.opposite = true;
  return res;
}

// ---------------------------------------------------------------- the tree

CodeTree::CodeTree()
    : _onCodeOpDestroying(nullptr), _clauseCodeTree(false), _curTimeStamp(0), _maxVarCnt(1), _entryPoint(nullptr)
{
}

template<class Fn, class BlockFn>
void CodeTree::visitAllOps(Fn fn, BlockFn blockDone)
{
  static Stack<CodeOp*> toDo;
  toDo.reset();
  if (_entryPoint) {
    toDo.push(_entryPoint);
  }
  while (!toDo.isEmpty()) {
    CodeOp* x = toDo.pop();
    if (x->isSearchStruct()) {
      SearchStruct* ss = x->getSearchStruct();
      if (x->alternative()) {
        toDo.push(x->alternative());
      }
      for (size_t i = 0; i < ss->length; i++) {
        if (ss->targets[i]) {
          toDo.push(ss->targets[i]);
        }
      }
      fn(x, true);
      continue;
    }
    CodeBlock* cb = firstOpToCodeBlock(x);
    for (size_t i = 0; i < cb->length(); i++) {
      CodeOp* op = &(*cb)[i];
      if (op->alternative()) {
        toDo.push(op->alternative());
      }
      fn(op, false);
    }
    blockDone(cb);
  }
}

CodeTree::~CodeTree()
{
  visitAllOps(
      [this](CodeOp* op, bool isSearchStruct) {
        if (isSearchStruct) {
          op->getSearchStruct()->destroy();
        } else if (_onCodeOpDestroying) {
          _onCodeOpDestroying(op);
        }
      },
      [](CodeBlock* cb) { cb->deallocate(); });
}

void CodeTree::incTimeStamp()
{
  _curTimeStamp++;
  // Zero is kept for records that have not met a query: new records start with it, so the stamp
  // moves on to 1 after a wrap.
  if (_curTimeStamp == 0) {
    // The stamp wrapped: forget every record's query state and start again.
    visitAllOps([](CodeOp* op, bool isSearchStruct) {
      if (!isSearchStruct && op->isLitEnd()) {
        op->getILS()->timestamp = 0;
      }
    }, [](CodeBlock*) {});
    _curTimeStamp = 1;
  }
}

// ---------------------------------------------------------------- compilation

void CodeTree::CompileContext::init()
{
  nextVarNum = 0;
  nextGlobalVarNum = 0;
  varMap.reset();
  globalVarMap.reset();
}

void CodeTree::CompileContext::nextLit()
{
  nextVarNum = 0;
  varMap.reset();
}

void CodeTree::CompileContext::deinit(CodeTree* tree, bool discarded)
{
  if (discarded) {
    return;
  }
  // Matchers size their bindings by _maxVarCnt, so it must cover this code before the code is
  // matched. nextVarNum holds the last literal's count alone; in code with literal ends each local
  // variable also has a global number, so nextGlobalVarNum covers the earlier literals.
  if (tree->_maxVarCnt < nextVarNum) {
    tree->_maxVarCnt = nextVarNum;
  }
  if (tree->_maxVarCnt < nextGlobalVarNum) {
    tree->_maxVarCnt = nextGlobalVarNum;
  }
}

// Walks the term left to right and numbers variables by first occurrence. p(X,f(X),Y) becomes
// CHECK_FUN p, ASSIGN_VAR 0, CHECK_FUN f, CHECK_VAR 0, ASSIGN_VAR 1. Slots start at 0 again for
// each literal, while global numbers run on until the context's init.
void CodeTree::compileTerm(Term* trm, CodeStack& code, CompileContext& cctx, bool addLitEnd)
{
  static Stack<unsigned> globalCounterparts;
  cctx.nextLit();
  globalCounterparts.reset();

  unsigned head = trm->isLiteral() ? FlatTerm::literalHeader(static_cast<Literal*>(trm)) : trm->functor();
  code.push(CodeOp::getTermOp(CHECK_FUN, head & CodeOp::ARG_MASK));

  Kernel::SubtermIterator sti(trm);
  while (sti.hasNext()) {
    TermList s = sti.next();
    if (s.isVar()) {
      unsigned var = s.var();
      unsigned* slot;
      if (cctx.varMap.getValuePtr(var, slot)) {
        *slot = cctx.nextVarNum++;
        code.push(CodeOp::getTermOp(ASSIGN_VAR, *slot));
        if (addLitEnd) {
          unsigned* gslot;
          if (cctx.globalVarMap.getValuePtr(var, gslot)) {
            *gslot = cctx.nextGlobalVarNum++;
          }
          globalCounterparts.push(*gslot);
        }
      } else {
        code.push(CodeOp::getTermOp(CHECK_VAR, *slot));
      }
    } else {
      code.push(CodeOp::getTermOp(CHECK_FUN, s.term()->functor() & CodeOp::ARG_MASK));
    }
  }

  if (addLitEnd) {
    ASS(trm->isLiteral());
    ILStruct* ils = ILStruct::create(static_cast<Literal*>(trm), cctx.nextVarNum, globalCounterparts);
    code.push(CodeOp::getLitEnd(ils));
  }
}

// Copies the last cnt ops of code into a new block and returns its first op. The literal records
// in that part now belong to the tree; code itself is left unchanged.
CodeTree::CodeOp* CodeTree::buildBlock(CodeStack& code, size_t cnt, ILStruct* prev)
{
  size_t clen = code.size();
  ASS_LE(cnt, clen);
  CodeBlock* cb = CodeBlock::allocate(cnt);
  size_t start = clen - cnt;
  for (size_t i = 0; i < cnt; i++) {
    CodeOp op = code[start + i];
    ASS(!op.alternative());
    if (op.isLitEnd()) {
      op.getILS()->putIntoSequence(prev);
      prev = op.getILS();
    }
    (*cb)[i] = op;
  }
  return cb->ops();
}

// Follows the tree for as long as its ops equal those of code, then hangs the remaining ops as a
// new block at the place where no alternative matched. Each block is thus the tail of some code
// and ends in a success op when built. Takes over the records of code and leaves it empty.
void CodeTree::incorporate(CodeStack& code)
{
  ASS(!code.isEmpty());
  ASS(code.top().isSuccess());

  if (isEmpty()) {
    _entryPoint = buildBlock(code, code.size(), nullptr);
    code.reset();
    return;
  }

  // The counts are of alternatives passed, without the chain's first op: the sixth CHECK_FUN or
  // the fourth ground term check met at one position triggers the compression.
  static const unsigned checkFunOpThreshold = 5;
  static const unsigned checkGroundTermOpThreshold = 3;

  size_t clen = code.size();
  CodeOp** attachAt = nullptr;
  size_t matchedCnt = 0;
  ILStruct* lastILS = nullptr;
  CodeOp* treeOp = _entryPoint;
  bool allMatched = true;

  for (size_t i = 0; i < clen && allMatched; i++) {
    unsigned checkFunOps = 0;
    unsigned checkGroundTermOps = 0;
    CodeOp* sop = treeOp;
    for (;;) {
      if (sop->isSearchStruct()) {
        CodeOp** slot;
        // The slot found may stand for another value; the walk then goes on along that target's
        // chain and a new op is added at its end. An empty slot takes the new block directly.
        if (sop->getSearchStruct()->getTargetOpPtr(code[i], slot)) {
          if (!*slot) {
            attachAt = slot;
            matchedCnt = i;
            allMatched = false;
            break;
          }
          sop = *slot;
          continue;
        }
      } else if (code[i].equalsForOpMatching(*sop)) {
        if (code[i].isLitEnd()) {
          lastILS = sop->getILS();
        }
        // The op for the next step lies in the same block. After the final success op, treeOp may
        // point past the block and is used just to step back.
        treeOp = sop + 1;
        break;
      }
      CodeOp* alt = sop->alternative();
      if (!alt) {
        attachAt = &sop->alternativeRef();
        matchedCnt = i;
        allMatched = false;
        break;
      }
      if (alt->isCheckFun()) {
        checkFunOps++;
        if (checkFunOps > checkFunOpThreshold) {
          compressCheckOps(treeOp, SearchStruct::FN_STRUCT);
          checkFunOps = 0;
          checkGroundTermOps = 0;
          sop = treeOp;
          continue;
        }
      } else if (alt->isGroundTermCheck()) {
        checkGroundTermOps++;
        if (checkGroundTermOps > checkGroundTermOpThreshold) {
          compressCheckOps(treeOp, SearchStruct::GROUND_TERM_STRUCT);
          checkFunOps = 0;
          checkGroundTermOps = 0;
          sop = treeOp;
          continue;
        }
      }
      sop = alt;
    }
  }

  if (allMatched) {
    // The same item once more: its success op goes at the end of the chain of the one it matched.
    CodeOp* op = treeOp - 1;
    ASS(op->isSuccess());
    while (op->alternative()) {
      op = op->alternative();
    }
    attachAt = &op->alternativeRef();
    matchedCnt = clen - 1;
  }

  *attachAt = buildBlock(code, clen - matchedCnt, lastILS);

  // The shared part's records equal records already in the tree.
  for (size_t i = 0; i < matchedCnt; i++) {
    if (code[i].isLitEnd()) {
      code[i].getILS()->destroy();
    }
  }
  code.reset();
}

// Rebuilds the chain behind chainStart: all checks of the given kind go into one sorted search
// structure, placed first, and the other ops follow it. chainStart keeps its place and is not
// filed, as it is part of a block and reached by its address.
void CodeTree::compressCheckOps(CodeOp* chainStart, SearchStruct::Kind kind)
{
  ASS(!chainStart->isSearchStruct());
  static Stack<CodeOp*> toDo;
  static Stack<CodeOp*> chckOps;
  static Stack<CodeOp*> otherOps;
  toDo.reset();
  chckOps.reset();
  otherOps.reset();

  bool fn = kind == SearchStruct::FN_STRUCT;
  if (chainStart->alternative()) {
    toDo.push(chainStart->alternative());
  }
  while (!toDo.isEmpty()) {
    CodeOp* x = toDo.pop();
    if (x->alternative()) {
      toDo.push(x->alternative());
    }
    if (fn ? x->isCheckFun() : x->isGroundTermCheck()) {
      chckOps.push(x);
    } else if (x->isSearchStruct() && x->getSearchStruct()->kind == kind) {
      SearchStruct* ss = x->getSearchStruct();
      for (size_t i = 0; i < ss->length; i++) {
        if (ss->targets[i]) {
          toDo.push(ss->targets[i]);
        }
      }
      // An older structure of this kind is dissolved: its targets, and through them their chains,
      // go back into the collection. Its alternative was queued above, before the memory goes.
      ss->destroy();
    } else {
      otherOps.push(x);
    }
  }

  size_t len = chckOps.size();
  ASS_G(len, 0u);
  if (fn) {
    std::sort(&chckOps[0], &chckOps[0] + len, [](CodeOp* a, CodeOp* b) { return a->arg() < b->arg(); });
  } else {
    std::sort(&chckOps[0], &chckOps[0] + len,
              [](CodeOp* a, CodeOp* b) { return a->getTargetTerm() < b->getTargetTerm(); });
  }
  SearchStruct* res = makeSearchStruct(kind, len);
  for (size_t i = 0; i < len; i++) {
    CodeOp* op = chckOps[i];
    res->targets[i] = op;
    if (fn) {
      static_cast<unsigned*>(res->values)[i] = op->arg();
    } else {
      static_cast<Term**>(res->values)[i] = op->getTargetTerm();
    }
    op->setAlternative(nullptr);
  }
  chainStart->setAlternative(&res->landingOp);
  CodeOp* chainEnd = &res->landingOp;
  while (!otherOps.isEmpty()) {
    CodeOp* op = otherOps.pop();
    chainEnd->setAlternative(op);
    chainEnd = op;
  }
  chainEnd->setAlternative(nullptr);
}

// ---------------------------------------------------------------- matching

void CodeTree::Matcher::init(CodeTree* tree_, CodeOp* entry_)
{
  tree = tree_;
  entry = entry_;
  fresh = true;
  matched = false;
  btStack.reset();
  curLInfo = 0;
  // Sets no query records: they must be filled in and prepareLiteral called before the first
  // execute, which starts from op, tp and ft as they stand.
  linfos = nullptr;
  linfoCnt = 0;
  bindings.ensure(tree->_maxVarCnt);
}

namespace {

/** Both matchers: start at the entry on the current query record; false when none is left. */
template<class M>
inline bool startOnCurrentRecord(M& m)
{
  if (m.curLInfo >= m.linfoCnt) {
    return false;
  }
  m.op = m.entry;
  m.tp = 0;
  m.ft = m.linfos[m.curLInfo].ft;
  return true;
}

} // namespace

bool CodeTree::Matcher::prepareLiteral()
{
  return startOnCurrentRecord(*this);
}

bool CodeTree::Matcher::backtrack()
{
  if (btStack.isEmpty()) {
    curLInfo++;
    return prepareLiteral();
  }
  std::pair<size_t, CodeOp*> bp = btStack.pop();
  tp = bp.first;
  op = bp.second;
  return true;
}

namespace {

using CodeOp = CodeTree::CodeOp;
using Entry = FlatTerm::Entry;

/**
 * The instruction loop of both matchers, from the fresh-or-backtrack start to
 * the next success (the op and position are then written back to the matcher)
 * or to exhaustion. The position, the op and the query stay in registers.
 * Steps supplies what the two differ in, inlined: its set-up once the start
 * is known, saving an alternative,
 * whether a result op counts, binding and comparing a slot, entering a search
 * structure's target, and backtracking after a failed check.
 */
template <class Steps>
inline bool runCode(Steps steps)
{
  auto& m = steps.m;
  // The first call starts at the prepared op; a later one resumes by backtracking from the last
  // hit, so that repeated calls yield the hits one by one.
  if (m.fresh) {
    m.fresh = false;
  } else if (!m.backtrack()) {
    return false;
  }

  steps.start();
  CodeOp* o = m.op;
  size_t p = m.tp;
  const Entry* query = &(*m.ft)[0];
  for (;;) {
    // The alternative is saved with the position before the op is tried, because it checks the
    // same place in the query. The stack hands back the latest one first, giving a depth-first
    // search.
    if (o->alternative()) {
      steps.pushAlternative(p, o->alternative());
    }
    bool success = false;
    const Entry* e = query + p;
    switch (o->kind()) {
    case CodeTree::SUCCESS_OR_FAIL:
      if (o->isSuccess() && steps.resultCounts()) {
        m.op = o;
        m.tp = p;
        return true;
      }
      break;
    case CodeTree::LIT_END:
      m.op = o;
      m.tp = p;
      return true;
    case CodeTree::CHECK_GROUND_TERM:
      // Entry 1 holds the term and entry 2 the number of entries it takes, so the whole subterm is
      // skipped: at position 4 with 9 entries, matching resumes at 13. CHECK_FUN moves by
      // FUNCTION_ENTRIES instead, to what follows the functor.
      if (e->isFun() && e[1].ptr() == o->getTargetTerm()) {
        p += e[2].number();
        success = true;
      }
      break;
    case CodeTree::TERM_OP:
      switch (o->instrSuffix()) {
      case CodeTree::CHECK_FUN:
        if (e->isFun(o->arg())) {
          p += FlatTerm::FUNCTION_ENTRIES;
          success = true;
        }
        break;
      case CodeTree::ASSIGN_VAR:
        success = steps.assignVar(o->arg(), e, p);
        break;
      case CodeTree::CHECK_VAR:
        success = steps.checkVar(o->arg(), e, p);
        break;
      case CodeTree::SEARCH_STRUCT: {
        CodeOp* target = o->getSearchStruct()->getTargetOp(e);
        if (target) {
          steps.enterTarget(target);
          o = target;
          continue;
        }
        break;
      }
      }
      break;
    }
    if (success) {
      o++;
      continue;
    }
    if (!steps.backtrack(o, p, query)) {
      return false;
    }
  }
}

/** The matcher binds a slot to a variable or a shared subterm and compares by identity. */
struct MatcherSteps {
  CodeTree::Matcher& m;
  TermList* bound;

  void start() { bound = m.bindings.array(); }
  void pushAlternative(size_t p, CodeOp* alt) { m.btStack.push(std::make_pair(p, alt)); }
  /** A stored item reached without further checks is reported for the first query record only. */
  bool resultCounts() const { return m.curLInfo == 0; }
  // Bindings are not undone on backtracking: compiled code assigns a slot before it checks it, so
  // a stale value is overwritten on the way to its check.
  bool assignVar(unsigned slot, const Entry* e, size_t& p)
  {
    ASS_L(slot, m.bindings.size());
    if (e->isVar()) {
      bound[slot] = TermList::makeVar(e->number());
      p++;
    } else {
      bound[slot] = TermList(e[1].ptr());
      p += e[2].number();
    }
    return true;
  }
  bool checkVar(unsigned slot, const Entry* e, size_t& p)
  {
    ASS_L(slot, m.bindings.size());
    bool same;
    if (e->isVar()) {
      same = bound[slot] == TermList::makeVar(e->number());
      p++;
    } else {
      // Compares addresses, so equal subterms must be shared to match. The position moves even on
      // a mismatch, which has no effect because backtracking reloads it.
      same = bound[slot] == TermList(e[1].ptr());
      p += e[2].number();
    }
    return same;
  }
  void enterTarget(CodeOp*) {}
  bool backtrack(CodeOp*& o, size_t& p, const Entry*& query)
  {
    if (!m.btStack.isEmpty()) {
      std::pair<size_t, CodeOp*> bp = m.btStack.pop();
      p = bp.first;
      o = bp.second;
      return true;
    }
    // Every alternative of this query literal is tried: on to the next one.
    m.curLInfo++;
    if (!m.prepareLiteral()) {
      return false;
    }
    o = m.op;
    p = m.tp;
    query = &(*m.ft)[0];
    return true;
  }
};

/**
 * The removing matcher matches variables only, variable for variable, and
 * records the first op of every block and search target on its path.
 */
struct RemovingSteps {
  CodeTree::RemovingMatcher& m;

  void start() {}
  void pushAlternative(size_t p, CodeOp* alt)
  {
    m.btStack.push(CodeTree::RemovingMatcher::BTPoint{p, alt, m.firstsInBlocks->size()});
  }
  /** In a clause tree only literal ends count. */
  bool resultCounts() const { return !m.matchingClauses; }
  bool assignVar(unsigned slot, const Entry* e, size_t& p)
  {
    ASS_L(slot, m.bindings.size());
    // A stored clause is looked up by its own literals, so a variable must stand where the code
    // has one: p(a) does not lead to a stored p(X).
    if (!e->isVar()) {
      return false;
    }
    m.bindings[slot] = e->number();
    p++;
    return true;
  }
  bool checkVar(unsigned slot, const Entry* e, size_t& p)
  {
    ASS_L(slot, m.bindings.size());
    if (!e->isVar() || m.bindings[slot] != e->number()) {
      return false;
    }
    p++;
    return true;
  }
  void enterTarget(CodeOp* target) { m.firstsInBlocks->push(target); }
  bool backtrack(CodeOp*& o, size_t& p, const Entry*& query)
  {
    if (!m.backtrack()) {
      return false;
    }
    o = m.op;
    p = m.tp;
    query = &(*m.ft)[0];
    return true;
  }
};

} // namespace

bool CodeTree::Matcher::execute()
{
  return runCode(MatcherSteps{*this, nullptr});
}

// ---------------------------------------------------------------- the removing matcher

void CodeTree::RemovingMatcher::init(CodeOp* entry_, LitInfo* linfos_, size_t linfoCnt_, CodeTree* tree_,
                                     Stack<CodeOp*>* firstsInBlocks_)
{
  fresh = true;
  entry = entry_;
  linfos = linfos_;
  linfoCnt = linfoCnt_;
  curLInfo = 0;
  tree = tree_;
  firstsInBlocks = firstsInBlocks_;
  initFIBDepth = firstsInBlocks->size();
  matchingClauses = tree->_clauseCodeTree;
  bindings.ensure(tree->_maxVarCnt);
  btStack.reset();
}

bool CodeTree::RemovingMatcher::prepareLiteral()
{
  while (firstsInBlocks->size() > initFIBDepth) {
    firstsInBlocks->pop();
  }
  return startOnCurrentRecord(*this);
}

bool CodeTree::RemovingMatcher::backtrack()
{
  if (btStack.isEmpty()) {
    curLInfo++;
    return prepareLiteral();
  }
  BTPoint bp = btStack.pop();
  tp = bp.tp;
  op = bp.op;
  while (firstsInBlocks->size() > bp.fibDepth) {
    firstsInBlocks->pop();
  }
  // If an op in block A has the alternative B, the path [A] was saved with depth 1 and now becomes
  // [A, B]. The entry below B is then the block, or the search structure, whose link leads to B;
  // optimizeMemoryAfterRemoval depends on that.
  firstsInBlocks->push(op);
  return true;
}

bool CodeTree::RemovingMatcher::next()
{
  return runCode(RemovingSteps{*this});
}

// ---------------------------------------------------------------- freeing code after a removal

void CodeTree::optimizeMemoryAfterRemoval(Stack<CodeOp*>* firstsInBlocks, CodeOp* removedOp)
{
  // removedOp must lie in the block on top of firstsInBlocks. From there the loop frees code that
  // can no longer reach a success, block by block towards the entry, and stops at the first part
  // still in use.
  ASS(removedOp->isFail());
  ASS(!firstsInBlocks->isEmpty());
  CodeOp* first = firstsInBlocks->pop();
  CodeOp* op = removedOp;

  for (;;) {
    ASS(!first->isSearchStruct());
    // Ops after the first one: an op with an alternative becomes a fail op and keeps it.
    while (op > first) {
      if (op->alternative()) {
        // Failing at this op keeps its alternative reachable and cuts off the dead ops behind it.
        op->makeFail();
        return;
      }
      op--;
    }
    ASS_EQ(op, first);
    CodeOp* alt = first->alternative();
    if (alt && alt->isSearchStruct() && firstsInBlocks->isEmpty()) {
      // The entry must stay a block.
      first->makeFail();
      return;
    }

    // Kept for getTargetOpPtr below, which needs the op's value after the block is freed.
    CodeOp firstCopy = *first;
    CodeBlock* cb = firstOpToCodeBlock(first);
    if (_clauseCodeTree) {
      for (size_t i = 0; i < cb->length(); i++) {
        if ((*cb)[i].isLitEnd()) {
          (*cb)[i].getILS()->destroy();
        }
      }
    }
    cb->deallocate();

    if (firstsInBlocks->isEmpty()) {
      ASS_EQ(_entryPoint, first);
      _entryPoint = alt;
      return;
    }

    CodeOp* prev = firstsInBlocks->pop();
    CodeOp* gone;
    if (prev->isSearchStruct()) {
      SearchStruct* ss = prev->getSearchStruct();
      // The block hangs on the structure either as its alternative or as the head of a target's
      // chain; the second is found by repeating the search that filed it.
      if (prev->alternative() == first) {
        prev->setAlternative(alt);
        return;
      }
      CodeOp** slot;
      bool found = ss->getTargetOpPtr(firstCopy, slot);
      ASS(found);
      (void)found;
      ASS_EQ(*slot, first);
      *slot = alt;
      if (alt) {
        return;
      }
      // While one target is left the structure stays, with empty slots in it. Otherwise its own
      // alternative replaces it in the chain, and is read before the memory is freed.
      for (size_t i = 0; i < ss->length; i++) {
        if (ss->targets[i]) {
          return;
        }
      }
      alt = prev->alternative();
      ss->destroy();
      gone = prev;
      ASS(!firstsInBlocks->isEmpty());
      prev = firstsInBlocks->pop();
    } else {
      gone = first;
    }

    ASS(!prev->isSearchStruct());
    CodeBlock* pcb = firstOpToCodeBlock(prev);
    size_t len = pcb->length();
    size_t oi = 0;
    while (oi < len && (*pcb)[oi].alternative() != gone) {
      oi++;
    }
    ASS_L(oi, len);
    CodeOp* o = &(*pcb)[oi];
    o->setAlternative(alt);

    // The block lives on if a success op or another alternative can be reached from o onwards.
    // Alternatives before o are not looked at here: the next round walks back from o, and the
    // first op with an alternative, o itself included when alt is not null, becomes a fail op.
    for (size_t i = oi; i < len; i++) {
      if ((*pcb)[i].isSuccess()) {
        return;
      }
      if (i > oi && (*pcb)[i].alternative()) {
        return;
      }
    }
    first = prev;
    op = o;
  }
}

} // namespace Indexing
