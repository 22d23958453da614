// Indexing/CodeTree.hpp
//
// The shared base of the term and clause code trees. A stored item is compiled
// into a straight sequence of matching instructions (ops) that succeeds exactly
// when the item generalises a flat query; the sequences of all items share
// their common prefixes, and the first op that differs gets the rest as an
// alternative. Long chains of alternative functor (or ground-term) checks are
// folded into sorted search structures. Ops live in code blocks allocated with
// their exact size and never move. In a clause tree each literal's code ends
// with a LITERAL_END op whose record collects the literal's matches during one
// query; the records' per-query state is invalidated by advancing a time stamp.
// This header holds the ops, blocks, search structures, records, compilation,
// incorporation, the two executors and the freeing of code after a removal.
#ifndef INDEXING_CODETREE_HPP
#define INDEXING_CODETREE_HPP

#include <cstddef>
#include <cstdint>

#include "Lib/Allocator.hpp"
#include "Lib/Assertion.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/Stack.hpp"

#include "Kernel/FlatTerm.hpp"
#include "Kernel/Term.hpp"

namespace Kernel {
class Clause;
}

namespace Indexing {

using Kernel::Clause;
using Kernel::FlatTerm;
using Kernel::Literal;
using Kernel::Term;
using Kernel::TermList;

class CodeTree
{
public:
  enum OpKind {
    SUCCESS_OR_FAIL = 0,
    CHECK_GROUND_TERM = 1,
    LIT_END = 2,
    TERM_OP = 3
  };

  enum InstructionSuffix {
    CHECK_FUN = 0,
    ASSIGN_VAR = 1,
    CHECK_VAR = 2,
    SEARCH_STRUCT = 3
  };

  struct SearchStruct;
  struct ILStruct;

  /**
   * One instruction: the info word and an alternative. The info word's two low
   * bits are its OpKind; the rest depends on the kind:
   * - SUCCESS_OR_FAIL: the address of the stored item (0 for a fail op);
   * - CHECK_GROUND_TERM: the address of the shared ground term, plus 1;
   * - LIT_END: the address of the literal's ILStruct, plus 2;
   * - TERM_OP: bits 2-3 the InstructionSuffix, bits 4-31 the argument
   *   (a functor, literal header or variable slot), the high half zero.
   * Items, terms and records are aligned, so an address leaves the kind bits free.
   */
  struct CodeOp {
    static constexpr uint64_t KIND_MASK = 3;
    static constexpr unsigned SUFFIX_SHIFT = 2;
    static constexpr uint64_t SUFFIX_MASK = 3;
    static constexpr unsigned ARG_SHIFT = 4;
    /** The kind and suffix bits of a TERM_OP. */
    static constexpr uint64_t TERM_OP_HEAD_MASK = (1u << ARG_SHIFT) - 1;
    /** Arguments are 28 bits wide; higher bits of a functor number are dropped. */
    static constexpr unsigned ARG_MASK = (1u << 28) - 1;

    /** The low bits of a TERM_OP with suffix @b s. */
    static constexpr uint64_t termOpHead(InstructionSuffix s)
    {
      return (static_cast<uint64_t>(s) << SUFFIX_SHIFT) + TERM_OP;
    }

    static CodeOp getSuccess(void* item);
    static CodeOp getLitEnd(ILStruct* ils);
    static CodeOp getTermOp(InstructionSuffix s, unsigned arg);
    static CodeOp getGroundTermCheck(Term* t);

    bool equalsForOpMatching(const CodeOp& o) const;

    OpKind kind() const { return static_cast<OpKind>(_info & KIND_MASK); }
    bool isSuccess() const { return kind() == SUCCESS_OR_FAIL && _info != 0; }
    bool isFail() const { return _info == 0; }
    bool isResultOp() const { return kind() == SUCCESS_OR_FAIL; }
    bool isLitEnd() const { return kind() == LIT_END; }
    bool isGroundTermCheck() const { return kind() == CHECK_GROUND_TERM; }
    bool isTermOp() const { return kind() == TERM_OP; }
    bool isTermOp(InstructionSuffix s) const { return (_info & TERM_OP_HEAD_MASK) == termOpHead(s); }
    bool isCheckFun() const { return isTermOp(CHECK_FUN); }
    bool isSearchStruct() const { return isTermOp(SEARCH_STRUCT); }

    InstructionSuffix instrSuffix() const { return static_cast<InstructionSuffix>((_info >> SUFFIX_SHIFT) & SUFFIX_MASK); }
    unsigned arg() const { return static_cast<unsigned>(_info >> ARG_SHIFT); }
    void* getSuccessResult() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(_info)); }
    Term* getTargetTerm() const { return reinterpret_cast<Term*>(static_cast<uintptr_t>(_info - CHECK_GROUND_TERM)); }
    ILStruct* getILS() const { return reinterpret_cast<ILStruct*>(static_cast<uintptr_t>(_info - LIT_END)); }
    SearchStruct* getSearchStruct() { return reinterpret_cast<SearchStruct*>(this); }
    const SearchStruct* getSearchStruct() const { return reinterpret_cast<const SearchStruct*>(this); }

    void makeFail() { _info = 0; }
    uint64_t info() const { return _info; }

    CodeOp* alternative() const { return _alternative; }
    CodeOp*& alternativeRef() { return _alternative; }
    void setAlternative(CodeOp* op) { _alternative = op; }

    uint64_t _info;
    CodeOp* _alternative;
  };

  /** A block: the op count followed by that many ops, in one allocation. */
  struct CodeBlock {
    static CodeBlock* allocate(size_t length);
    void deallocate();
    size_t length() const { return _length; }
    CodeOp* ops() { return reinterpret_cast<CodeOp*>(this + 1); }
    CodeOp& operator[](size_t i) { return ops()[i]; }

    size_t _length;
  };
  static CodeBlock* firstOpToCodeBlock(CodeOp* op) { return reinterpret_cast<CodeBlock*>(op) - 1; }

  /** A sorted dispatch table; its first member is the op that alternatives point to. */
  struct SearchStruct {
    enum Kind { FN_STRUCT = 0, GROUND_TERM_STRUCT = 1 };

    CodeOp* getTargetOp(const FlatTerm::Entry* e);
    bool getTargetOpPtr(const CodeOp& op, CodeOp**& slot);
    void destroy();

    CodeOp landingOp;
    Kind kind;
    size_t length;
    CodeOp** targets;
    /** unsigned[] for FN_STRUCT, Term*[] for GROUND_TERM_STRUCT; ascending. */
    void* values;
  };

  /** One recorded match of a literal: the query record index and the bindings in sorted order. */
  struct MatchInfo {
    static MatchInfo* alloc(unsigned bindCnt);
    void destroy(unsigned bindCnt);
    void init(ILStruct* ils, unsigned liIndex, Lib::DArray<TermList>& bindingArray);
    TermList* bindings() { return reinterpret_cast<TermList*>(this + 1); }

    uint64_t liIndex;
  };

  /**
   * The record at the end of a literal's code in a clause tree. One allocation
   * holds the record, its first four match entries and its three number arrays,
   * so that recording and comparing matches touches few cache lines; create and
   * destroy it with create() and destroy().
   */
  struct ILStruct {
    static ILStruct* create(Literal* lit, unsigned varCnt, Lib::Stack<unsigned>& globalNumbers);
    void destroy();
    ILStruct(const ILStruct&) = delete;
    ILStruct& operator=(const ILStruct&) = delete;

    void putIntoSequence(ILStruct* prev);
    bool equalsForOpMatching(const ILStruct& o) const;
    void ensureFreshness(unsigned stamp);
    void addMatch(unsigned liIndex, Lib::DArray<TermList>& bindingArray);
    void deleteMatch(unsigned i);
    MatchInfo*& getMatch(unsigned i)
    {
      ASS_L(i, matchCnt);
      return matches[i];
    }
    bool isVarEqLit() const { return (varEqInfo & 1) != 0; }
    unsigned varEqLitSort() const { return varEqInfo >> 1; }

    unsigned varEqInfo;
    unsigned varCnt;
    unsigned* globalVarNumbers;
    unsigned* sortedGlobalVarNumbers;
    unsigned* globalVarPermutation;

    unsigned timestamp;
    unsigned matchCnt;
    bool visited;
    bool finished;
    bool noNonOppositeMatches;
    /** Allocated match records; the first null entry ends them. */
    MatchInfo** matches;
    size_t matchesCapacity;

  private:
    static const size_t INLINE_MATCHES = 4;
    ILStruct(Literal* lit, unsigned varCnt, Lib::Stack<unsigned>& globalNumbers);
    ~ILStruct();
    static size_t allocationSize(unsigned varCnt)
    {
      return sizeof(ILStruct) + INLINE_MATCHES * sizeof(MatchInfo*) + 3 * varCnt * sizeof(unsigned);
    }
    /** The first match entries, right behind the record. */
    MatchInfo** inlineMatches() { return reinterpret_cast<MatchInfo**>(this + 1); }
  };

  /** One query literal (or its reversed or opposite variant) offered to the matchers. */
  struct LitInfo {
    LitInfo() : liIndex(0), litIndex(0), ft(nullptr), opposite(false) {}
    LitInfo(Clause* cl, unsigned litIndex);
    void dispose();
    static LitInfo getReversed(const LitInfo& li);
    static LitInfo getOpposite(const LitInfo& li);

    unsigned liIndex;
    unsigned litIndex;
    FlatTerm* ft;
    bool opposite;
  };

  typedef Lib::Stack<CodeOp> CodeStack;

  struct CompileContext {
    void init();
    void nextLit();
    void deinit(CodeTree* tree, bool discarded = false);

    unsigned nextVarNum;
    unsigned nextGlobalVarNum;
    Lib::DHMap<unsigned, unsigned> varMap;
    Lib::DHMap<unsigned, unsigned> globalVarMap;
  };

  /** Runs code against flat query terms, stopping at every success. */
  struct Matcher {
    void init(CodeTree* tree, CodeOp* entry);
    bool prepareLiteral();
    bool execute();
    bool backtrack();

    CodeOp* op;
    size_t tp;
    FlatTerm* ft;
    Lib::DArray<TermList> bindings;
    bool fresh;
    bool matched;
    Lib::Stack<std::pair<size_t, CodeOp*>> btStack;
    CodeOp* entry;
    CodeTree* tree;
    LitInfo* linfos;
    size_t linfoCnt;
    size_t curLInfo;

  private:
  };

  /** Finds the code path of an item being removed, matching variables exactly. */
  struct RemovingMatcher {
    void init(CodeOp* entry, LitInfo* linfos, size_t linfoCnt, CodeTree* tree, Lib::Stack<CodeOp*>* firstsInBlocks);
    bool prepareLiteral();
    bool next();
    bool backtrack();

    CodeOp* op;
    size_t tp;
    FlatTerm* ft;
    Lib::DArray<unsigned> bindings;
    struct BTPoint {
      size_t tp;
      CodeOp* op;
      size_t fibDepth;
    };
    Lib::Stack<BTPoint> btStack;
    CodeOp* entry;
    LitInfo* linfos;
    size_t linfoCnt;
    size_t curLInfo;
    Lib::Stack<CodeOp*>* firstsInBlocks;
    size_t initFIBDepth;
    bool fresh;
    bool matchingClauses;
    CodeTree* tree;
  };

  typedef void (*CodeOpDestroyingFn)(CodeOp*);

  CodeTree();
  virtual ~CodeTree();
  CodeTree(const CodeTree&) = delete;
  CodeTree& operator=(const CodeTree&) = delete;

  bool isEmpty() const { return _entryPoint == nullptr; }
  CodeOp* getEntryPoint() { return _entryPoint; }
  unsigned maxVarCount() const { return _maxVarCnt; }
  unsigned currentTimeStamp() const { return _curTimeStamp; }

  static void compileTerm(Term* trm, CodeStack& code, CompileContext& cctx, bool addLitEnd);
  void incorporate(CodeStack& code);
  static CodeOp* buildBlock(CodeStack& code, size_t cnt, ILStruct* prev);
  void compressCheckOps(CodeOp* chainStart, SearchStruct::Kind kind);
  void optimizeMemoryAfterRemoval(Lib::Stack<CodeOp*>* firstsInBlocks, CodeOp* removedOp);
  void incTimeStamp();

  /** Presets the time stamp, so that a test can reach its wrap-around. */
  void setTimeStampForTesting(unsigned stamp) { _curTimeStamp = stamp; }

protected:
  /**
   * Calls @b fn(op, isSearchStruct) for every reachable search structure and
   * every op of every reachable block, in no particular order, and then
   * @b blockDone(block) for each block; both may free what they are given, as
   * the alternatives and targets are taken before.
   */
  template<class Fn, class BlockFn>
  void visitAllOps(Fn fn, BlockFn blockDone);

  CodeOpDestroyingFn _onCodeOpDestroying;
  bool _clauseCodeTree;
  unsigned _curTimeStamp;
  unsigned _maxVarCnt;
  CodeOp* _entryPoint;
};

} // namespace Indexing

#endif // INDEXING_CODETREE_HPP
