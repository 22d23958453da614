// Kernel/Inference.cpp
//
// Premise iteration, premise release and the printed rule names. The names are
// what proofs show, so they are kept in one switch, exactly as printed.
#include "Lib/Allocator.hpp"

#include "Kernel/Inference.hpp"

#include "Kernel/Unit.hpp"

namespace Kernel {

void Inference::destroy()
{
  delete this;
}

Inference::Iterator Inference::iterator()
{
  Iterator it;
  it.integer = 0;
  return it;
}

bool Inference::hasNext(Iterator&)
{
  return false;
}

Unit* Inference::next(Iterator&)
{
  return nullptr;
}

Inference1::Inference1(Rule rule, Unit* premise) : Inference(rule), _premise1(premise)
{
  premise->incRefCnt();
}

void Inference1::destroy()
{
  _premise1->decRefCnt();
  delete this;
}

Inference::Iterator Inference1::iterator()
{
  Iterator it;
  it.integer = 1;
  return it;
}

bool Inference1::hasNext(Iterator& it)
{
  return it.integer != 0;
}

Unit* Inference1::next(Iterator& it)
{
  it.integer = 0;
  return _premise1;
}

Inference2::Inference2(Rule rule, Unit* premise1, Unit* premise2)
  : Inference(rule), _premise1(premise1), _premise2(premise2)
{
  premise1->incRefCnt();
  premise2->incRefCnt();
}

void Inference2::destroy()
{
  _premise1->decRefCnt();
  _premise2->decRefCnt();
  delete this;
}

Inference::Iterator Inference2::iterator()
{
  Iterator it;
  it.integer = 0;
  return it;
}

bool Inference2::hasNext(Iterator& it)
{
  return it.integer <= 1;
}

Unit* Inference2::next(Iterator& it)
{
  Unit* result = it.integer == 0 ? _premise1 : _premise2;
  it.integer++;
  return result;
}

InferenceMany::InferenceMany(Rule rule, UnitList* premises) : Inference(rule), _premises(premises)
{
  for (UnitList* cell = premises; cell; cell = cell->tail()) {
    cell->head()->incRefCnt();
  }
}

InferenceMany::~InferenceMany()
{
  UnitList::destroy(_premises);
}

void InferenceMany::destroy()
{
  for (UnitList* cell = _premises; cell; cell = cell->tail()) {
    cell->head()->decRefCnt();
  }
  delete this;
}

Inference::Iterator InferenceMany::iterator()
{
  Iterator it;
  it.pointer = _premises;
  return it;
}

bool InferenceMany::hasNext(Iterator& it)
{
  return it.pointer != nullptr;
}

Unit* InferenceMany::next(Iterator& it)
{
  UnitList* cell = static_cast<UnitList*>(it.pointer);
  it.pointer = cell->tail();
  return cell->head();
}

vstring Inference::ruleName(Rule rule)
{
  switch (rule) {
  case INPUT:
    return "input";
  case NEGATED_CONJECTURE:
    return "negated conjecture";
  case ANSWER_LITERAL:
    return "answer literal";
  case RECTIFY:
    return "rectify";
  case CLOSURE:
    return "closure";
  case FLATTENING:
    return "flattening";
  case LITERAL_REORDERING:
    return "literal reordering";
  case ENNF_TRANSFORMATION:
    return "ennf transformation";
  case NNF_TRANSFORMATION:
    return "nnf transformation";
  case SKOLEMISATION:
    return "skolemisation";
  case CNF_TRANSFORMATION:
    return "cnf transformation";
  case FORMULIFY:
    return "formulify";
  case DUPLICATE_LITERAL_REMOVAL:
    return "duplicate literal removal";
  case RESOLUTION:
    return "resolution";
  case EQUALITY_PROXY_REPLACEMENT:
    return "equality proxy replacement";
  case EQUALITY_PROXY_DEFINITION:
    return "equality proxy definition";
  case EQUALITY_PROXY_AXIOM:
    return "equality proxy axiom";
  case DEFINITION_UNFOLDING:
    return "definition unfolding";
  case DEFINITION_FOLDING:
    return "definition folding";
  case SKOLEM_PREDICATE_INTRODUCTION:
    return "skolem predicate introduction";
  case PREDICATE_SKOLEMIZATION:
    return "predicate skolemization";
  case PREDICATE_DEFINITION_INTRODUCTION:
    return "predicate definition introduction";
  case PREDICATE_DEFINITION_UNFOLDING:
    return "predicate definition unfolding";
  case PREDICATE_DEFINITION_MERGING:
    return "predicate definition merging";
  case EQUIVALENCE_DISCOVERY:
    return "equivalence discovery";
  case FORMULA_SHARING:
    return "formula sharing";
  case TRUE_AND_FALSE_ELIMINATION:
    return "true and false elimination";
  case LOCAL_SIMPLIFICATION:
    return "local simplification";
  case NORMALIZATION:
    return "normalization";
  case EQUALITY_PROPAGATION:
    return "equality propagation";
  case TRIVIAL_INEQUALITY_REMOVAL:
    return "trivial inequality removal";
  case FACTORING:
    return "factoring";
  case SUBSUMPTION_RESOLUTION:
    return "subsumption resolution";
  case SUPERPOSITION:
    return "superposition";
  case EQUALITY_FACTORING:
    return "equality factoring";
  case EQUALITY_RESOLUTION:
    return "equality resolution";
  case EXTENSIONALITY_RESOLUTION:
    return "extensionality resolution";
  case FORWARD_DEMODULATION:
    return "forward demodulation";
  case BACKWARD_DEMODULATION:
    return "backward demodulation";
  case FORWARD_LITERAL_REWRITING:
    return "forward literal rewriting";
  case CONDENSATION:
    return "condensation";
  case EVALUATION:
    return "evaluation";
  case INTERPRETED_SIMPLIFICATION:
    return "interpreted simplification";
  case UNUSED_PREDICATE_DEFINITION_REMOVAL:
    return "unused predicate definition removal";
  case PURE_PREDICATE_REMOVAL:
    return "pure predicate removal";
  case INEQUALITY_SPLITTING:
    return "inequality splitting";
  case INEQUALITY_SPLITTING_NAME_INTRODUCTION:
    return "inequality splitting name introduction";
  case GROUNDING:
    return "grounding";
  case EQUALITY_AXIOM:
    return "equality axiom";
  case THEORY_AXIOM:
    return "theory axiom";
  case FOOL_AXIOM:
    return "fool axiom";
  case THEORY_FLATTENING:
    return "theory flattening";
  case BOOLEAN_TERM_ENCODING:
    return "boolean term encoding";
  case FOOL_ELIMINATION:
    return "FOOL elimination";
  case FOOL_ITE_ELIMINATION:
    return "FOOL $ite elimination";
  case FOOL_LET_ELIMINATION:
    return "FOOL $let elimination";
  case FOOL_PARAMODULATION:
    return "FOOL paramodulation";
  case SAT_SPLITTING_COMPONENT:
    return "sat splitting component";
  case SAT_SPLITTING_REFUTATION:
    return "sat splitting refutation";
  case SAT_COLOR_ELIMINATION:
    return "sat color elimination";
  case GENERAL_SPLITTING:
    return "general splitting";
  case GENERAL_SPLITTING_COMPONENT_INTRODUCTION:
    return "general splitting component introduction";
  case MERGE:
    return "merge";
  case PROP_REDUCE:
    return "prop reduce";
  case CLAUSE_NAMING:
    return "clause naming";
  case BDDZATION:
    return "bddzation";
  case TAUTOLOGY_INTRODUCTION:
    return "tautology introduction";
  case PROGRAM_ANALYSIS:
    return "program analysis";
  case COLOR_UNBLOCKING:
    return "color unblocking";
  case INSTANCE_GENERATION:
    return "instance generation";
  case UNIT_RESULTING_RESOLUTION:
    return "unit resulting resolution";
  case HYPER_SUPERPOSITION:
    return "hyper superposition";
  case GLOBAL_SUBSUMPTION:
    return "global subsumption";
  case SAT_INSTGEN_REFUTATION:
    return "sat instgen refutation";
  case DISTINCT_EQUALITY_REMOVAL:
    return "distinct equality removal";
  case EXTERNAL:
    return "external";
  case CLAIM_DEFINITION:
    return "claim definition";
  case BNFT_FLATTENING:
    return "BNFT flattening";
  case BNFT_DISTINCT:
    return "BNFT distinct";
  case BNFT_TOTALITY:
    return "BNFT totality";
  case FLATTENING_FINITE_MODEL_BUILDING:
    return "flattening (finite model building)";
  case FUNCTIONAL_DEFINITION_FINITE_MODEL_BUILDING:
    return "functional definition (finite model building)";
  case DEFINITION_INTRODUCTION_FINITE_MODEL_BUILDING:
    return "definition introduction (finite model building)";
  case INSTANTIATION:
    return "Instantiation";
  case FINITE_MODEL_NOT_FOUND:
    return "Finite model not found";
  }
  return "!UNKNOWN INFERENCE RULE!";
}

} // namespace Kernel
