// Kernel/Inference.hpp
//
// Inference records: the rule by which a unit was obtained and the units it was
// obtained from. Every unit owns exactly one record; together they form the
// derivation graph that proofs, answers, interpolants and unit priorities read.
//
// Records with at most two premises keep them inline, so the common inferences
// allocate nothing beyond the record; only InferenceMany holds a list. Premise
// iteration goes through a one-word iterator value that the record interprets,
// so that several walks over one record may run at once without allocating.
// A record holds one reference on every premise clause (formula units are not
// counted); a clause being destroyed releases those references itself, through
// a work stack, and then deletes the record with its plain destructor, so long
// derivation chains are freed without recursion.
#ifndef KERNEL_INFERENCE_HPP
#define KERNEL_INFERENCE_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/VString.hpp"

namespace Kernel {

class Unit;

class Inference
{
public:
  USE_ALLOCATOR(Inference);

  /** Rule numbers; proofs print them by ruleName, other code stores and compares them. */
  enum Rule : unsigned {
    INPUT = 0,
    NEGATED_CONJECTURE = 1,
    ANSWER_LITERAL = 2,
    RECTIFY = 3,
    CLOSURE = 4,
    FLATTENING = 5,
    LITERAL_REORDERING = 6,
    ENNF_TRANSFORMATION = 7,
    NNF_TRANSFORMATION = 8,
    SKOLEMISATION = 9,
    CNF_TRANSFORMATION = 10,
    FORMULIFY = 11,
    DUPLICATE_LITERAL_REMOVAL = 12,
    RESOLUTION = 13,
    EQUALITY_PROXY_REPLACEMENT = 14,
    EQUALITY_PROXY_DEFINITION = 15,
    EQUALITY_PROXY_AXIOM = 16,
    DEFINITION_UNFOLDING = 17,
    DEFINITION_FOLDING = 18,
    SKOLEM_PREDICATE_INTRODUCTION = 19,
    PREDICATE_SKOLEMIZATION = 20,
    PREDICATE_DEFINITION_INTRODUCTION = 21,
    PREDICATE_DEFINITION_UNFOLDING = 22,
    PREDICATE_DEFINITION_MERGING = 23,
    EQUIVALENCE_DISCOVERY = 24,
    FORMULA_SHARING = 25,
    TRUE_AND_FALSE_ELIMINATION = 26,
    LOCAL_SIMPLIFICATION = 27,
    NORMALIZATION = 28,
    EQUALITY_PROPAGATION = 29,
    TRIVIAL_INEQUALITY_REMOVAL = 30,
    FACTORING = 31,
    SUBSUMPTION_RESOLUTION = 32,
    SUPERPOSITION = 33,
    EQUALITY_FACTORING = 34,
    EQUALITY_RESOLUTION = 35,
    EXTENSIONALITY_RESOLUTION = 36,
    FORWARD_DEMODULATION = 37,
    BACKWARD_DEMODULATION = 38,
    FORWARD_LITERAL_REWRITING = 39,
    CONDENSATION = 40,
    EVALUATION = 41,
    INTERPRETED_SIMPLIFICATION = 42,
    UNUSED_PREDICATE_DEFINITION_REMOVAL = 43,
    PURE_PREDICATE_REMOVAL = 44,
    INEQUALITY_SPLITTING = 45,
    INEQUALITY_SPLITTING_NAME_INTRODUCTION = 46,
    GROUNDING = 47,
    EQUALITY_AXIOM = 48,
    THEORY_AXIOM = 49,
    FOOL_AXIOM = 50,
    THEORY_FLATTENING = 51,
    BOOLEAN_TERM_ENCODING = 52,
    FOOL_ELIMINATION = 53,
    FOOL_ITE_ELIMINATION = 54,
    FOOL_LET_ELIMINATION = 55,
    FOOL_PARAMODULATION = 56,
    SAT_SPLITTING_COMPONENT = 57,
    SAT_SPLITTING_REFUTATION = 58,
    SAT_COLOR_ELIMINATION = 59,
    GENERAL_SPLITTING = 60,
    GENERAL_SPLITTING_COMPONENT_INTRODUCTION = 61,
    MERGE = 62,
    PROP_REDUCE = 63,
    CLAUSE_NAMING = 64,
    BDDZATION = 65,
    TAUTOLOGY_INTRODUCTION = 66,
    PROGRAM_ANALYSIS = 67,
    COLOR_UNBLOCKING = 68,
    INSTANCE_GENERATION = 69,
    UNIT_RESULTING_RESOLUTION = 70,
    HYPER_SUPERPOSITION = 71,
    GLOBAL_SUBSUMPTION = 72,
    SAT_INSTGEN_REFUTATION = 73,
    DISTINCT_EQUALITY_REMOVAL = 74,
    EXTERNAL = 75,
    CLAIM_DEFINITION = 76,
    BNFT_FLATTENING = 77,
    BNFT_DISTINCT = 78,
    BNFT_TOTALITY = 79,
    FLATTENING_FINITE_MODEL_BUILDING = 80,
    FUNCTIONAL_DEFINITION_FINITE_MODEL_BUILDING = 81,
    DEFINITION_INTRODUCTION_FINITE_MODEL_BUILDING = 82,
    INSTANTIATION = 83,
    FINITE_MODEL_NOT_FOUND = 84
  };

  /** Position of a premise walk; its meaning belongs to the record kind. */
  union Iterator {
    void* pointer;
    int integer;
  };

  typedef Lib::List<Unit*> UnitList;

  /** A record without premises. */
  explicit Inference(Rule rule) : _rule(rule) {}

  Inference(const Inference&) = delete;
  Inference& operator=(const Inference&) = delete;

  /** Releases the premises (decRefCnt, which may free a clause) and deletes the record. */
  virtual void destroy();
  /** Frees the record only; premise counts are not touched. */
  virtual ~Inference() {}
  /** Lets a record shrink its premises before they are read; nothing here. */
  virtual void minimizePremises() {}
  virtual Iterator iterator();
  virtual bool hasNext(Iterator& it);
  /** The next premise; null for a record without premises. */
  virtual Unit* next(Iterator& it);

  Rule rule() const { return _rule; }

  /** The printed name of a rule; "!UNKNOWN INFERENCE RULE!" outside 0 to 84. */
  static vstring ruleName(Rule rule);

protected:
  Rule _rule;
};

/** An inference from exactly one premise. */
class Inference1 : public Inference
{
public:
  USE_ALLOCATOR(Inference1);

  Inference1(Rule rule, Unit* premise);

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  Unit* _premise1;
};

/** An inference from exactly two premises, in this order; they may be the same unit. */
class Inference2 : public Inference
{
public:
  USE_ALLOCATOR(Inference2);

  Inference2(Rule rule, Unit* premise1, Unit* premise2);

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  Unit* _premise1;
  Unit* _premise2;
};

/** An inference from any number of premises, in list order; the record owns the cells. */
class InferenceMany : public Inference
{
public:
  USE_ALLOCATOR(InferenceMany);

  InferenceMany(Rule rule, UnitList* premises);
  ~InferenceMany() override;

  void destroy() override;
  Iterator iterator() override;
  bool hasNext(Iterator& it) override;
  Unit* next(Iterator& it) override;

protected:
  UnitList* _premises;
};

} // namespace Kernel

#endif // KERNEL_INFERENCE_HPP
