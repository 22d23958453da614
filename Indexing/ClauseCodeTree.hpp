// Indexing/ClauseCodeTree.hpp
//
// A code tree of clauses for forward subsumption and subsumption resolution.
// A stored clause is the code of its literals one after another, each ended by
// a LITERAL_END op with the literal's record, followed by a RESULT op holding the
// clause. Insertion first chooses a literal order that shares as much code with
// the tree as it can. Retrieval runs one literal matcher per level (literal of
// the stored clause) against all query literals, collects the matches at each
// literal end, prunes them against the earlier levels, and at a stored clause
// picks one mutually compatible match per level: distinct query literals, agreed
// bindings of the clause's variables, at most one match in complement.
#ifndef INDEXING_CLAUSECODETREE_HPP
#define INDEXING_CLAUSECODETREE_HPP

#include "Indexing/CodeTree.hpp"

namespace Indexing {

class ClauseCodeTree : public CodeTree
{
public:
  ClauseCodeTree();

  void insert(Clause* cl);
  /** Removes one stored copy of @b cl; throws when it is not stored. */
  void remove(Clause* cl);

  void optimizeLiteralOrder(Lib::DArray<Literal*>& lits);
  void evalSharing(Literal* lit, CodeOp* startOp, size_t& sharedLen, size_t& unsharedLen, CodeOp*& nextOp);
  static void matchCode(CodeStack& code, CodeOp* startOp, size_t& matchedCnt, CodeOp*& nextOp);

  /** Runs the code of one level against all query records. */
  struct LiteralMatcher : public Matcher {
    void init(CodeTree* tree, CodeOp* entry, LitInfo* linfos, size_t linfoCnt, bool seekOnlySuccess = false);
    bool next();
    bool doEagerMatching();
    void recordMatch();

    bool eagerlyMatched() const { return _eagerlyMatched; }
    ILStruct* getILS()
    {
      ASS(op->isLitEnd());
      return op->getILS();
    }

  private:
    bool _eagerlyMatched;
    Lib::Stack<CodeOp*> eagerResults;
  };

  /** Finds the stored clauses that subsume or subsumption-resolve one query clause. */
  struct ClauseMatcher {
    void init(ClauseCodeTree* tree, Clause* query, bool sres);
    void deinit();
    /** The next clause, or null; @b resolvedLit is -1 or the resolved query literal's position. */
    Clause* next(int& resolvedLit);

  private:
    void enterLiteral(CodeOp* entry, bool seekOnlySuccess);
    void leaveLiteral();
    bool checkCandidate(Clause* cl, int& resolvedLitIndex);
    bool matchGlobalVars(int& resolvedLitIndex);
    bool compatible(ILStruct* bi, MatchInfo* bq, ILStruct* ni, MatchInfo* nq);
    bool existsCompatibleMatch(ILStruct* si, MatchInfo* sq, ILStruct* oi);

    Clause* query;
    ClauseCodeTree* tree;
    bool sres;
    int sresLiteral;
    Lib::DArray<LitInfo> lInfos;
    size_t lInfoCnt;
    Lib::Stack<LiteralMatcher*> lms;
  };

private:
  struct RemovingLiteralMatcher : public RemovingMatcher {
    void init(CodeOp* entry, LitInfo* linfos, size_t linfoCnt, ClauseCodeTree* tree,
              Lib::Stack<CodeOp*>* firstsInBlocks);
  };

  bool removeOneOfAlternatives(CodeOp* op, Clause* cl, Lib::Stack<CodeOp*>* firstsInBlocks);
  static void onCodeOpDestroying(CodeOp* op);
};

} // namespace Indexing

#endif // INDEXING_CLAUSECODETREE_HPP
