// Terms and literals: the tagged word, header facts, creation and sharing rules,
// equalities, hashing, destruction-safe copies, the text form and the queries
// that look into whole terms.
#include <gtest/gtest.h>

#include <sstream>

#include "Lib/Exception.hpp"
#include "Lib/List.hpp"
#include "Kernel/Signature.hpp"
#include "Kernel/SortHelper.hpp"
#include "Kernel/Sorts.hpp"
#include "Kernel/Term.hpp"
#include "Shell/Options.hpp"

#include "TermBuilders.hpp"

using namespace Kernel;
using namespace TermBuilders;
using Lib::env;

// The two low bits of the word hold the tag and the number sits above them: X5 is 5 * 4 + 1 = 21
// and S3 is 3 * 4 + 3 = 15.
TEST(TermList, TagsOfVariablesTermsAndInfoWord)
{
  EXPECT_EQ(X(0).content(), 1u);
  EXPECT_EQ(X(5).content(), 5u * 4 + 1);
  EXPECT_EQ(S(3).content(), 3u * 4 + 3);
  EXPECT_TRUE(X(2).isVar() && X(2).isOrdinaryVar() && !X(2).isSpecialVar());
  EXPECT_TRUE(S(2).isVar() && S(2).isSpecialVar());
  EXPECT_EQ(S(7).var(), 7u);

  TermList fa = t("f", {t("a")});
  EXPECT_EQ(fa.tag(), TermList::TAG_TERM);
  // The walk over f's arguments ends at the info word, whose tag is the empty one.
  const TermList* after = fa.term()->args()->next();
  EXPECT_TRUE(after->isEmpty());
  EXPECT_EQ(after->tag(), TermList::TAG_EMPTY);
  // The hash is the word itself cut down to unsigned. Equal shared terms are one pointer, so they
  // hash alike.
  EXPECT_EQ(TermListHash::hash(fa), static_cast<unsigned>(fa.content()));
}

// sameTop compares variables as whole words, so X1 and S1 differ although their numbers agree, and
// compares terms by functor only, so f(a) and f(b) agree. sameTopFunctor is false for variables,
// even for a variable and itself.
TEST(TermList, SameTopAndSafety)
{
  TermList fa = t("f", {t("a")});
  TermList fb = t("f", {t("b")});
  EXPECT_TRUE(TermList::sameTop(X(1), X(1)));
  EXPECT_FALSE(TermList::sameTop(X(1), S(1)));
  EXPECT_FALSE(TermList::sameTop(fa, X(1)));
  EXPECT_TRUE(TermList::sameTop(fa, fb));
  EXPECT_FALSE(TermList::sameTopFunctor(X(1), X(1)));
  EXPECT_TRUE(TermList::sameTopFunctor(fa, fb));

  EXPECT_TRUE(X(0).isSafe());
  EXPECT_TRUE(S(0).isSafe());
  Term* nonShared = Term::cloneNonShared(fa.term());
  EXPECT_FALSE(TermList(nonShared).isSafe());

  // A single non-shared argument is enough to keep the new term out of the sharing structure.
  TermList args[2] = { X(0), TermList(nonShared) };
  Term* g = Term::create(fn("g", 2), 2, args);
  EXPECT_FALSE(g->shared());
  EXPECT_FALSE(TermList::allShared(g->args()));
  // A constant has no arguments, so the condition holds for its empty list.
  EXPECT_TRUE(TermList::allShared(t("a").term()->args()));
  // This releases the nested non-shared copy along with g, so the copy gets no destroy call of its
  // own.
  g->destroyNonShared();
}

// Creation with the same functor and arguments returns the stored object, so pointer comparison
// decides equality of shared terms. For arity 0 the argument pointer may be null.
TEST(TermCreation, EqualTermsAreOneObject)
{
  TermList a = t("a");
  Term* first = Term::create1(fn("f", 1), a);
  Term* second = Term::create1(fn("f", 1), a);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first->shared());
  EXPECT_EQ(Term::create(fn("a", 0), 0, nullptr), a.term());
  EXPECT_EQ(Term::createConstant("a"), a.term());
}

TEST(TermCreation, NonSharedArgumentKeepsTermNonShared)
{
  Term* copy = Term::cloneNonShared(t("f", {t("a")}).term());
  Term* g = Term::create2(fn("g", 2), TermList(copy), X(0));
  EXPECT_FALSE(g->shared());
  EXPECT_EQ(g->weight(), 0u);
  // X0 occurs in g, yet the count of a non-shared term is 0. Groundness therefore has to be asked
  // through ground(), which is false here, and not read off vars().
  EXPECT_EQ(g->vars(), 0u);
  EXPECT_FALSE(g->ground());
  g->destroyNonShared();

  // Given only a term, createNonShared copies the symbol and fills the argument places with S0, to
  // be overwritten by the caller. The arguments a and b are not taken over.
  Term* placeholders = Term::createNonShared(t("g", {t("a"), t("b")}).term());
  EXPECT_EQ(*placeholders->nthArgument(0), S(0));
  EXPECT_EQ(*placeholders->nthArgument(1), S(0));
  EXPECT_FALSE(placeholders->shared());
  placeholders->destroy();
}

TEST(TermCreation, CachedFactsOfSharedTerms)
{
  Term* fxa = t("f", {X(0), t("a")}).term();
  // The weight counts symbols and variable occurrences: f, X0 and a make 3.
  EXPECT_EQ(fxa->weight(), 3u);
  EXPECT_EQ(fxa->vars(), 1u);
  EXPECT_EQ(X(0).weigth(), 1u);
  EXPECT_EQ(t("a").weigth(), 1u);
  EXPECT_FALSE(fxa->ground());
  EXPECT_TRUE(t("f", {t("a"), t("a")}).term()->ground());

  Term* deep = t("h", {X(0), t("g", {X(0), X(1)})}).term();
  // vars() counts occurrences, X0 twice and X1 once, while distinctVars() counts each number once.
  EXPECT_EQ(deep->vars(), 3u);
  EXPECT_EQ(deep->distinctVars(), 2u);
  EXPECT_EQ(deep->computeDistinctVars(), 2u);
  // Special variables count by number too: S0 and X0 are one number.
  EXPECT_EQ(t("g", {X(0), S(0)}).term()->computeDistinctVars(), 1u);
}

// The fact travels from argument to parent at creation: the numeral 3 has it, so fint(3) and
// p(fint(3)) have it too, while f(a) does not.
TEST(TermCreation, InterpretedConstantsPropagateUpwards)
{
  unsigned three = env.signature->addIntegerConstant(IntegerConstantType(3));
  Term* numeral = Term::create(three, 0, nullptr);
  EXPECT_TRUE(numeral->hasInterpretedConstants());
  // The type is set before the term is built, because fint takes an integer and an untyped symbol
  // would expect the individual sort.
  typeFunction("fint", {Sorts::SORT_INTEGER}, Sorts::SORT_INDIVIDUAL);
  Term* above = t("fint", {TermList(numeral)}).term();
  EXPECT_TRUE(above->hasInterpretedConstants());
  EXPECT_TRUE(lit("p", true, {TermList(above)})->hasInterpretedConstants());
  EXPECT_FALSE(t("f", {t("a")}).term()->hasInterpretedConstants());
}

// Both argument orders must lead to one shared literal, so creation sorts the sides before looking
// the literal up. The text forms below show the order chosen in each case.
TEST(Equality, ArgumentsAreStoredInCanonicalOrder)
{
  Literal* x1x0 = Literal::createEquality(true, X(1), X(0), Sorts::SORT_INDIVIDUAL);
  EXPECT_EQ(x1x0->toString(), "X0 = X1");
  EXPECT_EQ(x1x0, Literal::createEquality(true, X(0), X(1), Sorts::SORT_INDIVIDUAL));

  TermList fa = t("f", {t("a")});
  Literal* xfa = Literal::createEquality(true, X(0), fa, Sorts::SORT_INDIVIDUAL);
  // A compound term goes before a variable, whichever side it was given on.
  EXPECT_EQ(xfa->toString(), "f(a) = X0");
  EXPECT_FALSE(xfa->isTwoVarEquality());

  // A special variable goes after an ordinary one.
  EXPECT_EQ(Literal::createEquality(true, S(0), X(3), Sorts::SORT_INDIVIDUAL)->toString(), "X3 = S0");

  // Functors first: f is numbered below gg.
  TermList ggb = t("gg", {t("b")});
  // Building fa first gives f its number before gg receives one, and the expected order rests on
  // that.
  EXPECT_EQ(Literal::createEquality(true, ggb, fa, 0)->toString(), "f(a) = gg(b)");
  // Same functor: the lighter side first, then the one with fewer variables.
  EXPECT_EQ(Literal::createEquality(true, t("f", {fa}), fa, 0)->toString(), "f(a) = f(f(a))");
  // Both sides weigh 2, so the variable count decides: f(a) has none and goes first.
  EXPECT_EQ(Literal::createEquality(true, t("f", {X(0)}), fa, 0)->toString(), "f(a) = f(X0)");
}

// Two variables carry no sort of their own, so the literal has to store it. X0 = X1 over integers
// and over rationals are therefore two objects, although predicate and arguments agree.
TEST(Equality, TwoVariableEqualitiesDifferBySort)
{
  Literal* ofInt = Literal::createEquality(true, X(0), X(1), Sorts::SORT_INTEGER);
  Literal* ofRat = Literal::createEquality(true, X(0), X(1), Sorts::SORT_RATIONAL);
  EXPECT_NE(ofInt, ofRat);
  EXPECT_EQ(ofInt, Literal::createEquality(true, X(1), X(0), Sorts::SORT_INTEGER));
  EXPECT_TRUE(ofInt->isTwoVarEquality());
  // The stored sort must not leak into the cached facts: the weight is still 3, for the equality
  // sign and two variables.
  EXPECT_EQ(ofInt->weight(), 3u);
  EXPECT_EQ(ofRat->weight(), 3u);
  EXPECT_EQ(ofInt->vars(), 2u);
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(ofInt), Sorts::SORT_INTEGER);
  EXPECT_EQ(SortHelper::getEqualityArgumentSort(ofRat), Sorts::SORT_RATIONAL);
  // Predicate and polarity agree here, so the sort alone makes the headers differ.
  EXPECT_FALSE(Literal::headersMatch(ofInt, ofRat, false));
  EXPECT_TRUE(Literal::headersMatch(ofInt, ofInt, false));
}

// Calling create2 with predicate 0 also builds an equality, but without the commutative flag and
// with the arguments left in the order given. Only createEquality sorts them and sets the flag.
TEST(Equality, CommutativeFlagOnlyFromEqualityCreation)
{
  // (Equal arguments would find whichever of the two was stored first.)
  EXPECT_FALSE(Literal::create2(0, true, t("cf1"), t("cf2"))->commutative());
  EXPECT_TRUE(Literal::createEquality(true, t("cf3"), t("cf4"), 0)->commutative());
  // A term of known sort makes the given sort irrelevant.
  Literal* l = Literal::createEquality(true, X(0), t("a"), Sorts::SORT_INTEGER);
  EXPECT_FALSE(l->isTwoVarEquality());
  // The sort of a decides, so asking with integer and with real finds the same literal.
  EXPECT_EQ(l, Literal::createEquality(true, X(0), t("a"), Sorts::SORT_REAL));
}

TEST(Literals, ComplementsAndHeaders)
{
  Literal* pa = lit("p", true, {t("zz1")});
  // The complement is shared as well, so asking twice gives one object, and the complement of the
  // complement is the literal it started from.
  EXPECT_EQ(Literal::complementaryLiteral(pa), Literal::complementaryLiteral(pa));
  Literal* npa = Literal::complementaryLiteral(pa);
  EXPECT_TRUE(npa->isNegative());
  EXPECT_TRUE(npa->shared());
  EXPECT_EQ(Literal::complementaryLiteral(npa), pa);
  // Polarity is the lowest bit of the header, so a negative literal's header is one above that of
  // its positive form.
  EXPECT_EQ(npa->header(), pa->header() + 1);
  EXPECT_EQ(npa->complementaryHeader(), pa->header());
  // The last argument asks for opposite polarity, so a literal does not match itself under it.
  EXPECT_TRUE(Literal::headersMatch(pa, npa, true));
  EXPECT_FALSE(Literal::headersMatch(pa, pa, true));

  // The positive literal's hash is the negative one's opposite hash, also with a stored sort.
  EXPECT_EQ(pa->hash(), npa->oppositeHash());
  Literal* eq = Literal::createEquality(true, X(0), X(1), Sorts::SORT_REAL);
  Literal* neq = Literal::createEquality(false, X(0), X(1), Sorts::SORT_REAL);
  EXPECT_EQ(eq->hash(), neq->oppositeHash());
  // The sort of a two-variable equality enters the hash, which keeps equalities over different
  // sorts apart in lookups.
  EXPECT_NE(eq->hash(), Literal::createEquality(true, X(0), X(1), Sorts::SORT_INTEGER)->hash());
}

TEST(Literals, NonSharedLiteralStaysNonSharedUnderPolarityChange)
{
  Term* copy = Term::cloneNonShared(t("f", {t("a")}).term());
  TermList arg(copy);
  Literal* l = Literal::create(pred("q", 1), 1, true, false, &arg);
  EXPECT_FALSE(l->shared());
  // Changing the polarity makes a new literal holding the same argument pointer as l, not a copy
  // of the argument.
  Literal* m = Literal::create(l, false);
  EXPECT_FALSE(m->shared());
  EXPECT_TRUE(m->isNegative());
  EXPECT_EQ(*m->nthArgument(0), arg);
  // l and m both point to copy. Each is released with destroy(), which frees just the literal, and
  // copy is freed once at the end. destroyNonShared() on both would release copy twice.
  m->destroy();
  l->destroy();
  copy->destroy();
}

// The argument at index 1, f(b,c), is replaced by its own arguments, so the arity goes from 3 to 3
// - 1 + 2 = 4. The new predicate's name joins the old name, the index and the functor name, and is
// quoted in the text.
TEST(Literals, FlattenOnArgument)
{
  Literal* l = lit("p", true, {t("a"), t("f", {t("b"), t("c")}), t("d")});
  Literal* flat = Literal::flattenOnArgument(l, 1);
  EXPECT_TRUE(flat->shared());
  EXPECT_EQ(flat->arity(), 4u);
  EXPECT_FALSE(flat->commutative());
  EXPECT_EQ(env.signature->predicateArity(flat->functor()), 4u);
  EXPECT_EQ(flat->toString(), "'p%1%f'(a,b,c,d)");
}

TEST(TermText, TermsAndLiterals)
{
  // Each row holds text that is already computed, so terms, literals, variables and the empty word
  // can share one loop. The create2 row keeps X0 on the left, while the createEquality row shows a
  // moved to the front.
  struct Case {
    vstring text;
    vstring expected;
  };
  // Calling the Term version of toString by its qualified name leaves out the sign that the
  // Literal version prints.
  Literal* npx = lit("p", false, {X(0)});
  for (const Case& c : std::initializer_list<Case>{
         { t("f", {X(0), t("g", {t("a")}), X(1)}).toString(), "f(X0,g(a),X1)" },
         { t("a").toString(), "a" },
         { npx->toString(), "~p(X0)" },
         { npx->Term::toString(), "p(X0)" },
         { Literal::create2(0, false, X(0), t("a"))->toString(), "X0 != a" },
         { Literal::create2(0, true, X(0), t("a"))->toString(), "X0 = a" },
         { Literal::createEquality(false, X(0), t("a"), 0)->toString(), "a != X0" },
         { lit("r", false)->toString(), "~r" },
         { S(3).toString(), "S3" },
         { TermList::makeEmpty().toString(), "<empty TermList>" },
         { Term::variableToString(7u), "X7" },
       }) {
    EXPECT_EQ(c.text, c.expected);
  }
  // The static type of the operand picks the output form: *npx is a Literal, so the sign is
  // printed.
  std::ostringstream out;
  out << X(2) << " " << *t("g", {t("a")}).term() << " " << *npx;
  EXPECT_EQ(out.str(), "X2 g(a) ~p(X0)");
}

TEST(TermText, LetTerms)
{
  unsigned h = fn("hlet", 0);
  // The function defined by the let has arity 0, so there are no bound variables and the list may
  // be null.
  Term* let = Term::createLet(h, nullptr, t("a"), X(0));
  EXPECT_EQ(let->toString(), "$let(hlet := a, X0)");

  unsigned k = fn("klet", 2);
  // The type supplies the sorts shown for the parameters: X2 is printed with $int, and X1, being
  // of the default individual sort, without one.
  typeFunction("klet", {Sorts::SORT_INDIVIDUAL, Sorts::SORT_INTEGER}, Sorts::SORT_INDIVIDUAL);
  Lib::List<int>* params = new Lib::List<int>(1, new Lib::List<int>(2));
  Term* let2 = Term::createLet(k, params, t("f", {X(1)}), t("g", {X(0)}));
  EXPECT_EQ(let2->toString(), "$let(klet(X1, X2 : $int) := f(X1), g(X0))");
  // Inside an argument list.
  TermList arg(let);
  Term* outer = Term::create(fn("f", 1), 1, &arg);
  // A special term is not shared, so an ordinary term around it is not shared either.
  EXPECT_FALSE(outer->shared());
  EXPECT_EQ(outer->toString(), "f($let(hlet := a, X0))");
  // The first let is an argument of outer and goes with it. let2 stands alone and is released by
  // its own call.
  outer->destroyNonShared();
  let2->destroyNonShared();
  // The variable list is not freed with the let term, so the test frees it once let2 is gone.
  Lib::List<int>::destroy(params);
}

// Pointer comparison does not work for non-shared terms. equals() compares structure, so a shared
// term equals its copy, and two separate copies of a equal each other.
TEST(TermQueries, StructuralEquality)
{
  TermList fa = t("f", {t("a")});
  Term* copy = Term::cloneNonShared(fa.term());
  EXPECT_TRUE(TermList::equals(fa, TermList(copy)));
  EXPECT_FALSE(TermList::equals(fa, t("f", {t("b")})));
  Term* c1 = Term::cloneNonShared(t("a").term());
  Term* c2 = Term::cloneNonShared(t("a").term());
  EXPECT_TRUE(TermList::equals(TermList(c1), TermList(c2)));
  EXPECT_TRUE(TermList::equals(X(1), X(1)));
  EXPECT_FALSE(TermList::equals(X(1), S(1)));
  EXPECT_FALSE(TermList::equals(X(1), fa));
  // Unequal after a deep mismatch, then equal again: the walk state is cleared.
  Term* deep = Term::cloneNonShared(t("g", {t("f", {t("a")}), t("b")}).term());
  EXPECT_FALSE(TermList::equals(TermList(deep), t("g", {t("f", {t("a")}), t("c")})));
  EXPECT_TRUE(TermList::equals(TermList(deep), t("g", {t("f", {t("a")}), t("b")})));
  // The arguments of all four copies are shared terms, so destroy() on the top object is enough.
  for (Term* x : {copy, c1, c2, deep}) {
    x->destroy();
  }
}

// Containment takes in the term itself and applies to variables as well. containsAllVariablesOf
// asks for a superset of variables: outer has X0 and X1, which covers the X0 of fxa, but not the
// other way round.
TEST(TermQueries, ContainmentAndVariables)
{
  TermList a = t("a");
  TermList fxa = t("f", {X(0), a});
  Term* outer = t("g", {fxa, X(1)}).term();
  EXPECT_TRUE(outer->containsSubterm(fxa));
  EXPECT_TRUE(outer->containsSubterm(a));
  EXPECT_TRUE(outer->containsSubterm(X(0)));
  EXPECT_TRUE(outer->containsSubterm(TermList(outer)));
  EXPECT_FALSE(outer->containsSubterm(X(2)));
  EXPECT_FALSE(a.term()->containsSubterm(X(0)));
  EXPECT_FALSE(a.containsSubterm(t("b")));
  EXPECT_TRUE(X(3).containsSubterm(X(3)));

  TermList ground = t("f", {a, a});
  EXPECT_FALSE(ground.containsAllVariablesOf(fxa));
  // A ground term has no variables to look for, so the answer is true for it.
  EXPECT_TRUE(fxa.containsAllVariablesOf(ground));
  EXPECT_TRUE(TermList(outer).containsAllVariablesOf(fxa));
  EXPECT_FALSE(fxa.containsAllVariablesOf(TermList(outer)));
  EXPECT_TRUE(outer->containsAllVariablesOf(fxa.term()));
  EXPECT_FALSE(fxa.term()->containsAllVariablesOf(outer));
  EXPECT_TRUE(X(0).containsAllVariablesOf(X(0)));

  // Shallow means that the arguments are variables or constants: f(X0,a) is, f(g(a)) is not,
  // because g has an argument itself.
  EXPECT_TRUE(fxa.term()->isShallow());
  EXPECT_FALSE(t("f", {t("g", {a})}).term()->isShallow());
}

TEST(TermQueries, SkipNeedsEverySymbolMarked)
{
  // Marks are set on symbols of the global signature and outlast this test, so it uses names of
  // its own and leaves common ones such as f and a unmarked.
  env.signature->functionSymbol(fn("sk1", 1))->markSkip();
  env.signature->functionSymbol(fn("sk0", 0))->markSkip();
  env.signature->predicateSymbol(pred("skp", 1))->markSkip();
  TermList skipped = t("sk1", {t("sk0")});
  EXPECT_TRUE(skipped.term()->skip());
  EXPECT_TRUE(lit("skp", true, {skipped})->skip());
  EXPECT_TRUE(lit("skp", true, {X(0)})->skip());
  // One unmarked symbol at any depth is enough to refuse. Here it is a, below the marked skp and
  // sk1. Variables, as in the line above, do not count against it.
  EXPECT_FALSE(lit("skp", true, {t("sk1", {t("a")})})->skip());
  EXPECT_FALSE(lit("p", true, {skipped})->skip());
}

TEST(TermDestruction, SpecialTermsAndCopiesAreReleased)
{
  // Under the sanitizers these show that exactly the owned blocks are freed.
  Term::createFormula(nullptr)->destroyNonShared();
  Term::createITE(nullptr, X(0), t("a"))->destroy();
  Term* inner = Term::cloneNonShared(t("f", {t("a")}).term());
  TermList args[2] = { TermList(inner), t("b") };
  Term* outer = Term::create(fn("g", 2), 2, args);
  // The nested copy inner is freed with outer, while the shared b is left alone.
  outer->destroyNonShared();
  TermList shared = t("f", {t("b")});
  // On a shared term the call does nothing, so the term can still be printed afterwards.
  shared.term()->destroyNonShared();
  EXPECT_EQ(shared.toString(), "f(b)");
}

// A special term carries data besides its arguments, such as the condition of an if-then-else, and
// a copy made from functor and arguments would lose it. All three ways of copying therefore throw.
TEST(TermDestruction, PlainCopiesOfSpecialTermsAreRefused)
{
  Term* ite = Term::createITE(nullptr, X(0), X(1));
  TermList args[2] = { X(2), X(3) };
  EXPECT_THROW(Term::create(ite, args), Lib::InvalidOperationException);
  EXPECT_THROW(Term::createNonShared(ite, args), Lib::InvalidOperationException);
  EXPECT_THROW(Term::cloneNonShared(ite), Lib::InvalidOperationException);
  // The refused calls leave the term with the test, which still has to release it.
  ite->destroy();
}
