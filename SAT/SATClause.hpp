// SAT/SATClause.hpp
//
// The variable-length SAT clause: one allocator block holding the header and
// the literals inline, so that a clause costs one allocation and its literals
// are read without an indirection. A clause owns its inference; one that has
// become the premise of another clause's propositional inference is marked
// non-destroyable and lives to the end of the process, so that derivations
// never point at freed clauses. The kept flag is the learnt-clause disposer's
// mark. The naming context turns ground first-order literals into SAT literals
// for the grounding mode and the DIMACS writer.
#ifndef SAT_SATCLAUSE_HPP
#define SAT_SATCLAUSE_HPP

#include <cstddef>
#include <ostream>

#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

#include "SAT/SATLiteral.hpp"

namespace Kernel {
class Clause;
class Literal;
} // namespace Kernel

namespace SAT {

class SATInference;
class SATClause;

typedef Lib::List<SATClause*> SATClauseList;
typedef Lib::VirtualIterator<SATClause*> SATClauseIterator;
typedef Lib::Stack<SATLiteral> SATLiteralStack;
typedef Lib::Stack<SATClause*> SATClauseStack;

class SATClause {
public:
  /** The names given to ground first-order atoms: a literal maps to +v or -v for variable v. */
  struct NamingContext {
    NamingContext() : nextVar(1) {}
    Lib::DHMap<Kernel::Literal*, int> map;
    int nextVar;
  };

  /** A block for the header and max(@b length, 1) literals. */
  void* operator new(size_t, unsigned length);
  /** Only for a constructor that throws; clauses are released with destroy(). */
  void operator delete(void* ptr, unsigned length);

  /** Activity 0, no inference, the literals left to the caller; counted in the statistics. */
  SATClause(unsigned length, bool kept = true);

  static SATClause* fromStack(const SATLiteralStack& lits);
  static SATClause* copy(SATClause* cl);

  /** Frees the clause and its inference, unless it is a premise of another clause. */
  void destroy();
  /** Attaches @b inf; the premises of a propositional inference become non-destroyable. */
  void setInference(SATInference* inf);
  SATInference* inference() const { return _inference; }

  /** Orders the literals by their words, the greatest first. */
  void sort();
  bool hasUniqueVariables() const;

  unsigned length() const { return _length; }
  unsigned size() const { return _length; }
  SATLiteral& operator[](unsigned i) { return _literals[i]; }
  const SATLiteral& operator[](unsigned i) const { return _literals[i]; }
  SATLiteral* literals() { return _literals; }

  bool kept() const { return _kept; }
  void setKept(bool kept) { _kept = kept; }
  bool nonDestroyable() const { return _nonDestroyable; }
  void setNonDestroyable() { _nonDestroyable = 1; }
  double& activity() { return _activity; }
  double activity() const { return _activity; }

  vstring toString() const;
  vstring toDIMACSString() const;

  static SATLiteral litToSAT(NamingContext& context, Kernel::Literal* lit);
  static SATClause* fromFOClause(NamingContext& context, Kernel::Clause* cl);
  static SATClauseList* fromFOClauses(NamingContext& context, Lib::VirtualIterator<Kernel::Clause*> clauses);
  static SATClauseList* fromFOClauses(Lib::VirtualIterator<Kernel::Clause*> clauses);

private:
  static size_t blockSize(unsigned length);

  double _activity;
  unsigned _length : 30;
  unsigned _kept : 1;
  unsigned _nonDestroyable : 1;
  SATInference* _inference;
  SATLiteral _literals[1];
};

std::ostream& operator<<(std::ostream& out, const SATClause& cl);

} // namespace SAT

#endif
