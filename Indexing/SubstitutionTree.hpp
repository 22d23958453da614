// Indexing/SubstitutionTree.hpp
//
// The substitution tree under every literal and term index. Entries are
// normalised terms (variables numbered 0, 1, ... by first occurrence); a path
// from a root to a leaf is a chain of partial substitutions for special
// variables S0, S1, ..., and substituting the node terms along it, from the
// root down, spells the normalised term of every entry in the leaf. Owners pick
// the root position of an entry and the bindings of the root special
// variables; the tree does insertion (with postponed splits and reordering of
// single-child nodes), removal (with pruning) and variant lookup.
//
// Nodes are of four kinds: array intermediate nodes and list leaves for few
// children or entries, skip-list kinds for many; a node is converted once it
// passes a fixed size and never back. The retrieval walks are nested here too:
// backtracking walks over a Robinson substitution (unification, instances,
// generalisations), the fast generalisation and instance walks over their own
// matchers, and the leaf iterator.
#ifndef INDEXING_SUBSTITUTIONTREE_HPP
#define INDEXING_SUBSTITUTIONTREE_HPP

#include <ostream>

#include "Lib/Array.hpp"
#include "Lib/ArrayMap.hpp"
#include "Lib/Backtrackable.hpp"
#include "Lib/Comparison.hpp"
#include "Lib/DArray.hpp"
#include "Lib/DHMap.hpp"
#include "Lib/List.hpp"
#include "Lib/SkipList.hpp"
#include "Lib/Stack.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Renaming.hpp"
#include "Kernel/RobSubstitution.hpp"
#include "Kernel/Term.hpp"

#include "Indexing/ResultSubstitution.hpp"

namespace Kernel {
class Clause;
}

namespace Indexing {

struct FastWalk;

class SubstitutionTree {
public:
  enum NodeAlgorithm { ALGORITHM_UNSORTED = 1, ALGORITHM_SKIP_LIST = 2 };

  /** One stored occurrence; the tree never owns what it points to. */
  struct LeafData {
    LeafData() : clause(nullptr), literal(nullptr), term(Kernel::TermList::makeEmpty()) {}
    LeafData(Kernel::Clause* c, Kernel::Literal* l, Kernel::TermList t) : clause(c), literal(l), term(t) {}
    LeafData(Kernel::Clause* c, Kernel::Literal* l) : clause(c), literal(l), term(Kernel::TermList::makeEmpty()) {}

    bool operator==(const LeafData& o) const { return clause == o.clause && literal == o.literal && term == o.term; }
    bool operator!=(const LeafData& o) const { return !(*this == o); }

    Kernel::Clause* clause;
    Kernel::Literal* literal;
    Kernel::TermList term;
  };
  typedef Lib::VirtualIterator<LeafData&> LDIterator;

  /** The order of the entries of a skip-list leaf (and of the term tree's variable entries). */
  struct LDComparator {
    static Lib::Comparison compare(const LeafData& a, const LeafData& b);
  };

  /** A stored entry and the substitution relating it to the query (null when none is wanted). */
  struct RetrievalResult {
    RetrievalResult() : data(nullptr) {}
    RetrievalResult(LeafData* d, ResultSubstitutionSP s) : data(d), substitution(s) {}
    LeafData* data;
    ResultSubstitutionSP substitution;
  };

  /** Bindings of special variables by number. */
  typedef Lib::DHMap<unsigned, Kernel::TermList> SpecialVarMap;

  class Node;
  class IntermediateNode;
  class Leaf;
  typedef Lib::VirtualIterator<Node**> NodeIterator;

  class Node {
  public:
    Node() : term(Kernel::TermList::makeEmpty()) {}
    explicit Node(Kernel::TermList t) : term(t) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    virtual bool isLeaf() const = 0;
    virtual bool isEmpty() const = 0;
    /** The number of children or entries; the skip-list leaf does not provide it. */
    virtual int size() const;
    virtual NodeAlgorithm algorithm() const = 0;
    /** Forgets the term (and children) without freeing them. */
    virtual void makeEmpty() { term = Kernel::TermList::makeEmpty(); }

    static Node** split(Node** pnode, Kernel::TermList* where, int var);

    Kernel::TermList term;
  };

  class IntermediateNode : public Node {
  public:
    explicit IntermediateNode(unsigned childVar) : childVar(childVar) {}
    IntermediateNode(Kernel::TermList t, unsigned childVar) : Node(t), childVar(childVar) {}

    bool isLeaf() const final { return false; }
    void makeEmpty() override
    {
      Node::makeEmpty();
      removeAllChildren();
    }

    virtual NodeIterator allChildren() = 0;
    virtual NodeIterator variableChildren() = 0;
    /** The slot of the child with the top of @b t; with @b canCreate a new null slot when none. */
    virtual Node** childByTop(Kernel::TermList t, bool canCreate) = 0;
    /** Drops the slot of the child with the top of @b t without deleting the child. */
    virtual void remove(Kernel::TermList t) = 0;
    virtual void removeAllChildren() = 0;

    void loadChildren(NodeIterator children);
    /** Deletes the subtree below this node, without recursion; the node stays, childless. */
    void destroyChildren();

    /** The special variable whose values the children's terms give. */
    unsigned childVar;
  };

  class Leaf : public Node {
  public:
    Leaf() {}
    explicit Leaf(Kernel::TermList t) : Node(t) {}

    bool isLeaf() const final { return true; }

    virtual LDIterator allChildren() = 0;
    virtual void insert(LeafData ld) = 0;
    virtual void remove(LeafData ld) = 0;

    void loadChildren(LDIterator children);
  };

  class UArrIntermediateNode : public IntermediateNode {
  public:
    USE_ALLOCATOR(UArrIntermediateNode);
    static const unsigned CAPACITY = 5;

    explicit UArrIntermediateNode(unsigned childVar) : IntermediateNode(childVar), childCount(0) { children[0] = nullptr; }
    UArrIntermediateNode(Kernel::TermList t, unsigned childVar) : IntermediateNode(t, childVar), childCount(0)
    {
      children[0] = nullptr;
    }
    ~UArrIntermediateNode() override;

    bool isEmpty() const override { return childCount == 0; }
    int size() const override { return static_cast<int>(childCount); }
    NodeAlgorithm algorithm() const override { return ALGORITHM_UNSORTED; }

    NodeIterator allChildren() override;
    NodeIterator variableChildren() override;
    Node** childByTop(Kernel::TermList t, bool canCreate) override;
    void remove(Kernel::TermList t) override;
    void removeAllChildren() override
    {
      childCount = 0;
      children[0] = nullptr;
    }

    unsigned childCount;
    /** The children, then a null slot. */
    Node* children[CAPACITY];
  };

  class SListIntermediateNode : public IntermediateNode {
  public:
    USE_ALLOCATOR(SListIntermediateNode);

    /** Variables before terms; variables by number, terms by functor. */
    struct NodePtrComparator {
      static Lib::Comparison compare(Kernel::TermList a, Kernel::TermList b);
      static Lib::Comparison compare(Node* a, Node* b) { return compare(a->term, b->term); }
      static Lib::Comparison compare(Node* a, Kernel::TermList b) { return compare(a->term, b); }
    };
    typedef Lib::SkipList<Node*, NodePtrComparator> NodeSkipList;

    explicit SListIntermediateNode(unsigned childVar) : IntermediateNode(childVar) {}
    SListIntermediateNode(Kernel::TermList t, unsigned childVar) : IntermediateNode(t, childVar) {}
    ~SListIntermediateNode() override;

    static SListIntermediateNode* assimilate(IntermediateNode* orig);

    bool isEmpty() const override { return children.isEmpty(); }
    int size() const override { return static_cast<int>(children.size()); }
    NodeAlgorithm algorithm() const override { return ALGORITHM_SKIP_LIST; }

    NodeIterator allChildren() override;
    NodeIterator variableChildren() override;
    Node** childByTop(Kernel::TermList t, bool canCreate) override;
    void remove(Kernel::TermList t) override;
    void removeAllChildren() override;

    NodeSkipList children;
  };

  class UListLeaf : public Leaf {
  public:
    USE_ALLOCATOR(UListLeaf);
    typedef Lib::List<LeafData> LDList;

    UListLeaf() : entries(nullptr), entryCount(0) {}
    explicit UListLeaf(Kernel::TermList t) : Leaf(t), entries(nullptr), entryCount(0) {}
    ~UListLeaf() override;

    bool isEmpty() const override { return entries == nullptr; }
    int size() const override { return static_cast<int>(entryCount); }
    NodeAlgorithm algorithm() const override { return ALGORITHM_UNSORTED; }

    LDIterator allChildren() override;
    void insert(LeafData ld) override;
    void remove(LeafData ld) override;

    /** Newest first. */
    LDList* entries;
    unsigned entryCount;
  };

  class SListLeaf : public Leaf {
  public:
    USE_ALLOCATOR(SListLeaf);
    typedef Lib::SkipList<LeafData, LDComparator> LDSkipList;

    SListLeaf() {}
    explicit SListLeaf(Kernel::TermList t) : Leaf(t) {}

    static SListLeaf* assimilate(Leaf* orig);

    bool isEmpty() const override { return entries.isEmpty(); }
    NodeAlgorithm algorithm() const override { return ALGORITHM_SKIP_LIST; }

    LDIterator allChildren() override;
    void insert(LeafData ld) override { entries.insert(ld); }
    void remove(LeafData ld) override { entries.remove(ld); }

    LDSkipList entries;
  };

  /** Holds for a child slot whose child's term is a variable. */
  struct IsPtrToVarNodeFn {
    bool operator()(Node** n) const { return (*n)->term.isVar(); }
  };

  explicit SubstitutionTree(int nodes);
  ~SubstitutionTree();
  SubstitutionTree(const SubstitutionTree&) = delete;
  SubstitutionTree& operator=(const SubstitutionTree&) = delete;

  /** Binds S_i to argument i of @b t, unless S_i is bound already, and raises nextSpecialVar. */
  void getBindings(Kernel::Term* t, SpecialVarMap& bindings);

  void insert(Node** pnode, SpecialVarMap& bindings, LeafData ld);
  void remove(Node** pnode, SpecialVarMap& bindings, LeafData ld);
  /** The leaf of exactly the normalised term the bindings give, or null. */
  Leaf* findLeaf(Node* root, SpecialVarMap& bindings);

  static Leaf* createLeaf();
  static Leaf* createLeaf(Kernel::TermList term);
  static IntermediateNode* createIntermediateNode(unsigned childVar);
  static IntermediateNode* createIntermediateNode(Kernel::TermList term, unsigned childVar);
  static void ensureLeafEfficiency(Leaf** pleaf);
  static void ensureIntermediateNodeEfficiency(IntermediateNode** pnode);

  /** The number of root positions (null ones included). */
  size_t rootCount() const { return roots.capacity(); }
  /** The root at @b index, or null; never grows the root array. */
  Node* rootAt(size_t index) { return index < roots.capacity() ? roots[index] : nullptr; }

  // ---- retrieval walks ----

  class UnificationsIterator;
  class InstancesIterator;
  class GeneralizationsIterator;
  class LeafIterator;
  class GenMatcher;
  class FastGeneralizationsIterator;
  class InstMatcher;
  class FastInstancesIterator;

  /** The next free special-variable number. */
  unsigned nextSpecialVar;
  /** The root positions; grown only by insertion. */
  Lib::ZIArray<Node*> roots;
};

// ---------------------------------------------------------------- backtracking walks

class SubstitutionTree::UnificationsIterator : public Lib::IteratorCore<RetrievalResult> {
public:
  static const int QUERY_BANK = 0;
  static const int RESULT_BANK = 1;
  static const int NORMALIZED_QUERY_BANK = 2;
  static const int NORMALIZED_RESULT_BANK = 3;

  UnificationsIterator(SubstitutionTree* tree, Node* root, Kernel::Term* query, bool wantSubstitution,
                       bool reversed = false, bool withoutTop = false);
  ~UnificationsIterator() override;

  bool hasNext() override;
  RetrievalResult next() override;

protected:
  virtual bool associate(Kernel::TermList s, Kernel::TermList nodeTerm);
  virtual NodeIterator getNodeIterator(IntermediateNode* n);
  /** Whether the entries of a reached leaf are results; every leaf for unification. */
  virtual bool acceptLeaf(Leaf*) { return true; }

  void createInitialBindings(Kernel::Term* t);
  void createReversedInitialBindings(Kernel::Term* t);
  bool findNextLeaf();
  bool enter(Node* n, Lib::BacktrackData& bd);

  Kernel::RobSubstitution substitution;
  Lib::Stack<unsigned> specialVarStack;
  bool literalQuery;
  bool wantSubstitution;
  bool atLeaf;
  LDIterator leafEntries;
  Lib::Stack<NodeIterator> childStreams;
  Lib::Stack<Lib::BacktrackData> undoStack;
  bool resultRecording;
  Lib::BacktrackData resultUndo;
  Kernel::Renaming queryRenaming;
  /** Normalises the entry of the last result. */
  Kernel::Renaming resultRenaming;
  /** The normalised copy of a non-shared query, freed with the iterator. */
  Kernel::Term* ownedQuery;
  /** The query as given, and how its values were bound. */
  Kernel::Term* query;
  bool reversed;
  bool withoutTop;
};

class SubstitutionTree::InstancesIterator : public SubstitutionTree::UnificationsIterator {
public:
  InstancesIterator(SubstitutionTree* tree, Node* root, Kernel::Term* query, bool wantSubstitution,
                    bool reversed = false, bool withoutTop = false)
    : UnificationsIterator(tree, root, query, wantSubstitution, reversed, withoutTop) {}

protected:
  bool associate(Kernel::TermList s, Kernel::TermList nodeTerm) override;
  NodeIterator getNodeIterator(IntermediateNode* n) override;
  bool acceptLeaf(Leaf* leaf) override;
};

class SubstitutionTree::GeneralizationsIterator : public SubstitutionTree::UnificationsIterator {
public:
  GeneralizationsIterator(SubstitutionTree* tree, Node* root, Kernel::Term* query, bool wantSubstitution,
                          bool reversed = false, bool withoutTop = false)
    : UnificationsIterator(tree, root, query, wantSubstitution, reversed, withoutTop) {}

protected:
  bool associate(Kernel::TermList s, Kernel::TermList nodeTerm) override;
  NodeIterator getNodeIterator(IntermediateNode* n) override;
};

/** Every leaf under the tree's root positions, by index, each subtree depth first. */
class SubstitutionTree::LeafIterator : public Lib::IteratorCore<Leaf*> {
public:
  explicit LeafIterator(SubstitutionTree* tree) : tree(tree), single(nullptr), nextRoot(0), current(nullptr) {}
  /** The leaves under one root position an owner keeps itself (may be null). */
  explicit LeafIterator(Node* root) : tree(nullptr), single(root), nextRoot(0), current(nullptr) {}

  /** May be asked any number of times before next. */
  bool hasNext() override;
  Leaf* next() override;

private:
  SubstitutionTree* tree;
  Node* single;
  /** Root positions are read by index, so the stream never holds a pointer into the root array. */
  size_t nextRoot;
  Leaf* current;
  Lib::Stack<NodeIterator> childStreams;
};

// ---------------------------------------------------------------- fast generalisations

class SubstitutionTree::GenMatcher {
public:
  GenMatcher(Kernel::Term* query, unsigned specVarCount);
  ~GenMatcher();
  GenMatcher(const GenMatcher&) = delete;
  GenMatcher& operator=(const GenMatcher&) = delete;

  bool matchNext(unsigned specVar, Kernel::TermList nodeTerm, bool separate);
  void backtrack();
  bool tryBacktrack();
  ResultSubstitutionSP getSubstitution(Kernel::Renaming* resultNormalizer);

  struct Binder {
    Binder(GenMatcher* m) : matcher(m), varLimit(m->varLimit) {}
    bool bind(unsigned var, Kernel::TermList term);
    void bindSpecial(unsigned var, Kernel::TermList term) { (*matcher->specVarValues)[var] = term; }
    GenMatcher* matcher;
    unsigned varLimit;
  };

  class Applicator {
  public:
    Applicator(GenMatcher* m, Kernel::Renaming* r) : matcher(m), renaming(r) {}
    Kernel::TermList apply(unsigned var);

  private:
    GenMatcher* matcher;
    Kernel::Renaming* renaming;
    Lib::DHMap<unsigned, Kernel::TermList> varCache;
  };

  class Substitution : public ResultSubstitution {
  public:
    USE_ALLOCATOR(Substitution);
    Substitution(GenMatcher* m, Kernel::Renaming* r) : matcher(m), renaming(r), applicator(nullptr) {}
    ~Substitution() override;

    Kernel::TermList applyToBoundResult(Kernel::TermList t) override;
    Kernel::Literal* applyToBoundResult(Kernel::Literal* l) override;
    bool isIdentityOnQueryWhenResultBound() override { return true; }

  private:
    Applicator* getApplicator();

    GenMatcher* matcher;
    Kernel::Renaming* renaming;
    Applicator* applicator;
  };

  /** Marks a backtrack point in the trail. */
  static const unsigned BACKTRACK_SEPARATOR = 0xFFFFFFFF;

  Lib::Stack<unsigned> trail;
  Lib::DArray<Kernel::TermList>* specVarValues;
  unsigned varLimit;
  Lib::ArrayMap<Kernel::TermList>* varBindings;

private:
  /** Binds stored variable @b var to query subterm @b q, or checks an existing binding. */
  bool bindVar(unsigned var, Kernel::TermList q)
  {
    if (var > varLimit) {
      return false;
    }
    Kernel::TermList old;
    if (varBindings->find(var, old)) {
      return old == q;
    }
    varBindings->set(var, q);
    trail.push(var);
    return true;
  }
};

class SubstitutionTree::FastGeneralizationsIterator : public Lib::IteratorCore<RetrievalResult> {
public:
  FastGeneralizationsIterator(SubstitutionTree* tree, Node* root, Kernel::Term* query, bool retrieveSubstitution,
                              bool reversed = false, bool withoutTop = false);
  ~FastGeneralizationsIterator() override;

  bool hasNext() override;
  RetrievalResult next() override;

private:
  void createInitialBindings(Kernel::Term* t);
  void createReversedInitialBindings(Kernel::Term* t);
  bool enterNode(Node*& node);
  bool findNextLeaf();
  friend struct FastWalk;
  /** Past the child picked by top symbol, only variable siblings can hold generalisations. */
  static constexpr bool onlyVariableSiblings = true;
  void leafReached() {}

  bool literalQuery;
  bool wantSubstitution;
  bool atLeaf;
  GenMatcher* matcher;
  LDIterator leafEntries;
  Kernel::Renaming resultRenaming;
  Node* startNode;
  Lib::Stack<void*> pending;
  Lib::Stack<unsigned> pendingVars;
  Lib::Stack<int> pendingKinds;
};

// ---------------------------------------------------------------- fast instances

class SubstitutionTree::InstMatcher {
public:
  /** A term tagged with its side: the query's, or the tree's (stored variables). */
  struct TermSpec {
    TermSpec() : fromQuery(false), term(Kernel::TermList::makeEmpty()) {}
    TermSpec(bool q, Kernel::TermList t) : fromQuery(q), term(t) {}
    bool fromQuery;
    Kernel::TermList term;
  };

  struct DerefTask {
    DerefTask() {}
    DerefTask(Kernel::TermList v) : var(v) {}
    DerefTask(Kernel::TermList v, TermSpec s) : var(v), spec(s) {}
    bool isPending() const { return spec.term.isEmpty(); }
    Kernel::TermList var;
    TermSpec spec;
  };

  class DerefApplicator {
  public:
    DerefApplicator(InstMatcher* m, bool resolveOrdinary) : resolveOrdinary(resolveOrdinary), matcher(m) {}
    Kernel::TermList apply(unsigned var);
    Kernel::TermList applyToSpecVar(unsigned var);

  private:
    bool resolveOrdinary;
    InstMatcher* matcher;
  };

  class Substitution : public ResultSubstitution {
  public:
    USE_ALLOCATOR(Substitution);
    Substitution(InstMatcher* m, Kernel::Renaming* r) : matcher(m), renaming(r) {}

    Kernel::TermList applyToBoundQuery(Kernel::TermList t) override;
    bool isIdentityOnResultWhenQueryBound() override { return true; }

    /** The variable mapper used by applyToBoundQuery. */
    Kernel::TermList apply(unsigned var);

  private:
    InstMatcher* matcher;
    Kernel::Renaming* renaming;
  };

  InstMatcher() {}
  InstMatcher(const InstMatcher&) = delete;
  InstMatcher& operator=(const InstMatcher&) = delete;

  /** Empties the trail and both maps. */
  void reset()
  {
    trail.reset();
    bindings.reset();
    resolved.reset();
  }

  bool matchNext(unsigned specVar, Kernel::TermList nodeTerm, bool separate);
  void backtrack();
  bool tryBacktrack();
  TermSpec deref(Kernel::TermList var);
  Kernel::TermList derefQueryBinding(unsigned var);
  ResultSubstitutionSP getSubstitution(Kernel::Renaming* resultDenormalizer);

  /** Enters an initial value, not recorded on the trail. */
  void setInitial(unsigned specVar, Kernel::TermList value)
  {
    bindings.set(Kernel::TermList::makeSpecialVar(specVar), TermSpec(true, value));
  }

  Lib::Stack<Kernel::TermList> trail;
  Lib::DHMap<Kernel::TermList, TermSpec> bindings;
  Lib::DHMap<Kernel::TermList, Kernel::TermList> resolved;

private:
  bool isBound(Kernel::TermList v) const { return bindings.find(v); }
  void bind(Kernel::TermList v, TermSpec s)
  {
    bindings.set(v, s);
    trail.push(v);
  }
  static bool isBindable(const TermSpec& ts, Kernel::TermList t)
  {
    return t.isSpecialVar() || (t.isOrdinaryVar() && ts.fromQuery);
  }
  bool matchPair(TermSpec x, TermSpec y);
  static bool isFinal(const TermSpec& ts);
  void record(Kernel::TermList var, Kernel::TermList value) { resolved.insert(var, value); }
  void process(Kernel::TermList target, TermSpec spec, Lib::Stack<DerefTask>& toDo);
};

std::ostream& operator<<(std::ostream& out, SubstitutionTree::InstMatcher::TermSpec ts);

class SubstitutionTree::FastInstancesIterator : public Lib::IteratorCore<RetrievalResult> {
public:
  FastInstancesIterator(SubstitutionTree* tree, Node* root, Kernel::Term* query, bool retrieveSubstitution,
                        bool reversed = false, bool withoutTop = false);
  ~FastInstancesIterator() override;

  bool hasNext() override;
  RetrievalResult next() override;

private:
  void createInitialBindings(Kernel::Term* t);
  void createReversedInitialBindings(Kernel::Term* t);
  bool enterNode(Node*& node);
  bool findNextLeaf();
  friend struct FastWalk;
  static constexpr bool onlyVariableSiblings = false;
  void leafReached() { matcher->resolved.reset(); }

  bool literalQuery;
  bool wantSubstitution;
  bool atLeaf;
  LDIterator leafEntries;
  InstMatcher* matcher;
  Kernel::Renaming resultRenaming;
  Node* startNode;
  Lib::Stack<void*> pending;
  Lib::Stack<unsigned> pendingVars;
  Lib::Stack<int> pendingKinds;
};

} // namespace Indexing

#endif // INDEXING_SUBSTITUTIONTREE_HPP
