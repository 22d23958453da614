// Indexing/RewriteRuleIndex.hpp
//
// The rewrite rules of forward literal rewriting. Among the two-literal
// clauses of the simplifying container the index finds equivalences between
// two literals: a pair of clauses L | M and ~L' | ~M' (the second the first
// with both literals complemented, up to renaming), or one clause whose two
// literals are one atom up to renaming with opposite polarities and the same
// variables. Each equivalence gives oriented rules: a positive literal, stored
// with its clause in the rule structure, whose instances may be replaced by the
// other side; the literal of a rule holds every variable of the other side.
// Every clause of an equivalence knows the clause that completes it (its
// counterpart), the second premise of a rewriting step.
//
// A two-literal clause whose greater literal exists and that has no partner
// yet waits in the partial tree under that literal; adding its complemented
// variant pairs the two, and removing one of a pair sends the other back to
// waiting.
#ifndef INDEXING_REWRITERULEINDEX_HPP
#define INDEXING_REWRITERULEINDEX_HPP

#include "Lib/DHMap.hpp"

#include "Indexing/LiteralIndex.hpp"

namespace Kernel {
class Ordering;
}

namespace Indexing {

class LiteralSubstitutionTree;

class RewriteRuleIndex : public LiteralIndex
{
public:
  /** @b is becomes the (owned) rule structure; @b ordering orients the rules. */
  RewriteRuleIndex(LiteralIndexingStructure* is, Kernel::Ordering& ordering);
  ~RewriteRuleIndex() override;

  /** The clause that completes @b c's equivalence (@b c itself when it is one alone), null when none. */
  Kernel::Clause* getCounterpart(Kernel::Clause* c);

  /**
   * The greater of the two literals of @b c up to renaming and polarity; of
   * two equal ones of one polarity the one at the higher address; null for
   * two equal ones of opposite polarities.
   */
  static Kernel::Literal* getGreater(Kernel::Clause* c);

protected:
  void handleClause(Kernel::Clause* c, bool adding) override;

private:
  /** Stores or removes the rules of the equivalence of @b c and @b d and links or unlinks them. */
  void handleEquivalence(Kernel::Clause* c, Kernel::Literal* cgr, Kernel::Clause* d, Kernel::Literal* dgr,
                         bool adding);

  LiteralSubstitutionTree* _partialIndex;
  Lib::DHMap<Kernel::Clause*, Kernel::Clause*> _counterparts;
  Kernel::Ordering& _ordering;
};

} // namespace Indexing

#endif // INDEXING_REWRITERULEINDEX_HPP
