// tests/unit/CASC/CMZRModeStrategyTest.cpp
//
// The process-pool batch mode's strategy table: the decision tree's leaves and
// category lists by size, the lists written out in full, the order of the pops,
// the form of every code, and what the option decoder makes of every code of
// the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CASC/CMZRMode.hpp"
#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"
#include "Shell/Options.hpp"
#include "Shell/Property.hpp"

namespace {

using CASC::CMZRMode;
using Shell::Property;

// Sets three protected fields of Property directly, so that getStrategy can be asked about a
// chosen category, property mask and atom count without any problem being parsed. Nothing else is
// set here, so these tests can check no more than what the table makes of these three values.
class TableProperty : public Property {
public:
  TableProperty(unsigned category, unsigned long long props, int atoms)
  {
    // The category comes as a plain number, so a value outside the enumeration below can be passed
    // too; ResultDependsOnThePropertyAlone does this with 9.
    _category = static_cast<Category>(category);
    _props = props;
    _atoms = atoms;
  }
};

// Empties the stack that getStrategy fills, so index 0 of the result is the code popped first. The
// leaf's codes therefore stand at the front and the category list behind them, and the other
// helpers cut results by position on that basis.
std::vector<std::string> strategiesFor(unsigned category, unsigned long long props, int atoms)
{
  TableProperty property(category, props, atoms);
  Lib::Stack<vstring> stack;
  CMZRMode::getStrategy(property, stack);
  std::vector<std::string> res;
  // Pop order: the first code to try first.
  while (!stack.isEmpty()) {
    vstring code = stack.pop();
    res.push_back(std::string(code.c_str()));
  }
  return res;
}

// Precondition: from + count is at most v.size(), as the iterators are not checked. A caller that
// is unsure of the size has to assert it first, as the test of all leaves does.
std::vector<std::string> slice(const std::vector<std::string>& v, size_t from, size_t count)
{
  return std::vector<std::string>(v.begin() + from, v.begin() + from + count);
}

// The 17 codes in pop order. The order of the array matters: one test compares it as a whole,
// another takes elements 0 and 16 as the results of pops 1 and 17.
const char* const kNeqMask20003Leaf[] = {
    "dis+2_64_bs=off:cond=fast:drc=off:fsr=off:lcm=reverse:nwc=4:ptb=off:sos=on:spl=sat:sser=off:ssfp=100000:ssfq=1.4:ssnc=none_4",
    "dis+10_14_bs=off:cond=fast:drc=off:gs=on:nwc=2.5:nicw=on:sd=1:ss=axioms:st=3.0:sac=on:spo=on:sp=occurrence_4",
    "dis+1011_24_cond=fast:drc=off:nwc=10:nicw=on:ptb=off:ssec=off:spl=sat_14",
    "dis-1010_5_bs=off:bsr=unit_only:cond=fast:ep=on:gsp=input_only:lcm=reverse:nwc=1:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=backtracking:sp=occurrence_54",
    "dis+1011_28_bs=off:cond=fast:drc=off:gs=on:nwc=1.1:ptb=off:ssec=off:spl=sat_8",
    "dis-1002_2:1_bs=off:drc=off:ep=on:fde=none:gsp=input_only:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=all:sp=occurrence_16",
    "dis+4_128_bs=off:drc=off:fde=none:nwc=1:ptb=off:ssec=off:sos=on:sio=off:spl=backtracking:sp=reverse_arity_1",
    "dis+1011_7_bs=off:drc=off:ep=RS:fde=none:gsp=input_only:nwc=10:ptb=off:ssec=off:spl=sat:sser=off:ssfp=40000:ssfq=1.2:ssnc=none_6",
    "ott+10_50_bs=off:br=off:cond=fast:drc=off:flr=on:gs=on:nwc=4:nicw=on:ptb=off:ssec=off:sio=off:spl=sat:ssfq=2.0:ssnc=all:sp=reverse_arity:urr=on_2",
    "dis+11_4_ep=on:fde=none:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sos=on:spo=on:spl=sat_42",
    "ins-11_24_bs=off:cond=fast:ep=RSTC:flr=on:gsp=input_only:gs=on:igbrr=0.7:igrr=1/4:igrpq=1.3:igwr=on:lcm=reverse:nwc=2.5:ptb=off:ssec=off:sio=off:spl=off:urr=on_3",
    "dis+11_24_bs=off:cond=on:drc=off:ep=on:gsp=input_only:lcm=predicate:nwc=1.7:ptb=off:ssec=off:spl=sat:sp=reverse_arity_26",
    "ott+2_40_bsr=unit_only:drc=off:fsr=off:fde=none:nwc=1:nicw=on:ptb=off:ssec=off:sio=off:urr=on_46",
    "dis+1011_128_bs=unit_only:cond=fast:lcm=reverse:nwc=3:ptb=off:ssec=off:sos=on:spl=sat:sfv=off_244",
    "dis+11_5:1_bs=off:drc=off:lcm=predicate:nwc=1.1:ptb=off:ssec=off:sos=all:sgo=on:sio=off:spo=on:spl=sat:sp=occurrence_213",
    "dis-1010_3:2_bs=off:bsr=unit_only:drc=off:ep=RST:fde=none:lcm=predicate:nwc=1.5:nicw=on:ptb=off:ssec=off:sos=on:sgo=on:spo=on:spl=backtracking:sp=reverse_arity_262",
    "ott+1011_6_bs=off:drc=off:ep=on:fde=none:nwc=1.1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spo=on:spl=sat_4",
};

// Six of these seven codes stand again in kFneList with another time. For example, the
// ott-1010_1024 code ends in 100 here and in 300 there, so the two are different strings and the
// result still holds no code twice.
const char* const kFneMaskNonZeroLeaf[] = {
    "ott+11_4_bs=off:nwc=1.2:nicw=on:ptb=off:sd=10:ss=axioms:st=2.0:sos=all:sac=on:sio=off:spo=on:spl=sat:ssfp=1000:ssfq=1.4:ssnc=none:updr=off_43",
    "ott-1010_1024_bs=off:drc=off:fde=none:nwc=2:sos=on_100",
    "dis+10_7_bd=off:bs=off:cond=fast:drc=off:ep=R:flr=on:fde=none:nwc=10:nicw=on:ptb=off:ssec=off:sswn=on:sd=10:ss=included:st=1.5:spo=on:spl=backtracking_272",
    "tab+10_1_bms=on:sd=3:ss=axioms:st=1.2:sio=off:tbsr=off:tgawr=1/32:tglr=1/10:tipr=off:tlawr=3/1_47",
    "ott+11_14_bs=off:drc=off:ep=RS:flr=on:fde=none:lcm=reverse:nwc=1.2:ptb=off:ssec=off:sio=off:spo=on_69",
    "dis-1002_2:3_bd=off:bs=off:cond=fast:drc=off:fde=none:nwc=3:nicw=on:ptb=off:ssec=off:sac=on:sgo=on:sio=off:spl=backtracking_280",
    "dis+11_64_bs=off:cond=fast:gs=on:nwc=3:nicw=on:ptb=off:ss=axioms:st=1.2:sac=on:spl=sat:sser=off:ssfp=1000:ssfq=1.2:ssnc=none_88",
};

// The 21 codes that follow whichever FNE leaf was reached, in pop order. Their times are multiples
// of 100, a rule TableFacts checks for all the category lists.
const char* const kFneList[] = {
    "dis-1002_2:3_bd=off:bs=off:cond=fast:drc=off:fde=none:nwc=3:nicw=on:ptb=off:ssec=off:sac=on:sgo=on:sio=off:spl=backtracking_300",
    "dis-1002_4_bs=off:bsr=unit_only:gsp=input_only:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:spl=sat:urr=on:updr=off_300",
    "dis+11_64_bs=off:cond=fast:gs=on:nwc=3:nicw=on:ptb=off:ss=axioms:st=1.2:sac=on:spl=sat:sser=off:ssfp=1000:ssfq=1.2:ssnc=none_100",
    "dis+11_40_bs=off:bsr=on:cond=on:fsr=off:lcm=reverse:nwc=2.5:ptb=off:ssec=off:sio=off:spl=sat:updr=off_300",
    "ins+1011_128_bs=off:cond=fast:gs=on:igbrr=0.3:igrr=1/64:igrpq=1.3:igwr=on:nwc=5:ptb=off:sos=all:sio=off:spl=off_300",
    "dis+10_7_bd=off:bs=off:cond=fast:drc=off:ep=R:flr=on:fde=none:nwc=10:nicw=on:ptb=off:ssec=off:sswn=on:sd=10:ss=included:st=1.5:spo=on:spl=backtracking_300",
    "dis+1011_64_bs=off:gs=on:nwc=3:nicw=on:ptb=off:ssec=off:sos=on:sac=on:sio=off:spl=sat_300",
    "dis+3_7_bs=off:bms=on:cond=fast:ecs=on:fsr=off:lcm=reverse:nwc=1.1:ssec=off_300",
    "ott-1010_1024_bs=off:drc=off:fde=none:nwc=2:sos=on_300",
    "ott+10_2:1_bs=off:bsr=on:cond=fast:lcm=predicate:nwc=1:nicw=on:ptb=off:ssec=off:sac=on:sio=off:spl=sat:sp=occurrence:urr=on_300",
    "dis+1004_6_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sagn=off:spl=backtracking_300",
    "ott+1_10_bs=off:bsr=unit_only:fsr=off:gsp=input_only:nwc=2.5:ptb=off:ssec=off_600",
    "tab+10_1_bms=on:sd=3:ss=axioms:st=1.2:sio=off:tbsr=off:tgawr=1/32:tglr=1/10:tipr=off:tlawr=3/1_100",
    "ott+1_40_bsr=on:cond=fast:gs=on:nwc=1.5:ptb=off:ssec=off:sio=off:spo=on:spl=sat:urr=on_300",
    "ott+10_4_bs=off:gsp=input_only:gs=on:lcm=reverse:nwc=10:nicw=on:ptb=off:ssec=off:sp=occurrence:urr=on_300",
    "ott+11_14_bs=off:drc=off:ep=RS:flr=on:fde=none:lcm=reverse:nwc=1.2:ptb=off:ssec=off:sio=off:spo=on_300",
    "dis+1010_10_bs=off:nwc=1.1:ptb=off:ssec=off:sio=off_300",
    "dis+1011_7_bs=off:nwc=4:nicw=on:ptb=off:ssec=off:sos=all:sio=off:spo=on:spl=sat:ssfq=1.4:ssnc=none:updr=off_300",
    "tab+10_1_spl=off:tfsr=off:tgawr=4/1:tglr=1/20:tipr=off:tlawr=8/1_300",
    "dis+1011_7_bs=off:cond=on:fsr=off:gs=on:nwc=1:ptb=off:ssec=off:sos=all:spl=sat_300",
    "ott-1010_128_bs=off:cond=on:nwc=1.3:ssec=off:urr=on_600",
};

// The one code of the FEQ leaf for mask 0x1 above 2000000 atoms. At exactly 2000000 atoms the
// result starts with a leaf of 17 codes instead.
const char* const kFeqHugeMask1Code =
    "dis+2_24_bs=off:ep=RSTC:flr=on:lcm=reverse:nwc=5:nicw=on:ssec=off:sac=on:sgo=on:spo=on:sfv=off_1179";

// TableProperty casts these numbers to Property's Category, so they must keep the values of that
// enumeration; a shifted number would silently ask for another category's codes.
enum : unsigned { NEQ = 0, HEQ = 1, PEQ = 2, HNE = 3, NNE = 4, FEQ = 5, FNE = 6, EPR = 7, UEQ = 8 };

// One input for every leaf of the tree, with the sizes of its leaf list and of
// the category list after it; bounds of the atom-count rows on both sides.
struct Leaf {
  unsigned category;
  // Goes into _props unchanged; getStrategy takes its decision from the low 32 bits.
  unsigned long long mask;
  int atoms;
  // Also the index at which the category list begins in a result of strategiesFor.
  size_t leafCodes;
  // The same number in all rows of one list group, for instance 41 for HEQ, PEQ and EPR.
  size_t listCodes;
};
// Two rows may reach one leaf. With FEQ and mask 0x2000f, 240000 and 140001 atoms both give the
// same 16 codes, being the two ends of one range, while 240001 gives 19 and 140000 gives 28. Code
// that must count each leaf once skips the later row through leafSeenBefore. A new row changes the
// totals in DecodingTheWholeTable and TableFacts if it reaches a new leaf.
const Leaf kLeaves[] = {
  {NEQ, 0x20003, 0, 17, 68}, {NEQ, 0x3, 2500, 15, 68}, {NEQ, 0x3, 2499, 26, 68},
  {NEQ, 0x20007, 0, 19, 68}, {NEQ, 0x1, 0, 29, 68}, {NEQ, 0x100, 0, 14, 68},
  {HEQ, 0x2, 0, 4, 41}, {HEQ, 0, 0, 4, 41}, {HEQ, 0x1, 0, 9, 41},
  {PEQ, 0x1, 0, 7, 41}, {PEQ, 0x2, 0, 4, 41}, {PEQ, 0, 15, 3, 41}, {PEQ, 0, 16, 7, 41}, {PEQ, 0x4, 0, 4, 41},
  {HNE, 0x2000, 6, 4, 30}, {HNE, 0x2000, 7, 10, 30}, {HNE, 0, 0, 8, 30},
  {NNE, 0x8000, 0, 7, 30}, {NNE, 0, 0, 11, 30},
  {FEQ, 0x1, 2000000, 17, 125}, {FEQ, 0x1, 2000001, 1, 125}, {FEQ, 0x2, 19, 10, 125}, {FEQ, 0x2, 20, 9, 125},
  {FEQ, 0x2000f, 240001, 19, 125}, {FEQ, 0x2000f, 240000, 16, 125}, {FEQ, 0x2000f, 140001, 16, 125},
  {FEQ, 0x2000f, 140000, 28, 125}, {FEQ, 0x2000f, 20001, 28, 125}, {FEQ, 0x2000f, 20000, 23, 125},
  {FEQ, 0x2000f, 5001, 23, 125}, {FEQ, 0x2000f, 5000, 22, 125}, {FEQ, 0, 71, 15, 125}, {FEQ, 0, 70, 13, 125},
  {FEQ, 0x20003, 3000, 29, 125}, {FEQ, 0x20003, 3001, 13, 125}, {FEQ, 0x20001, 200, 19, 125},
  {FEQ, 0x20001, 201, 59, 125}, {FEQ, 0x20000, 0, 17, 125}, {FEQ, 0x20009, 0, 17, 125}, {FEQ, 0x3, 0, 30, 125},
  {FEQ, 0xff, 0, 30, 125}, {FEQ, 0x100, 0, 11, 125},
  {FNE, 0x1, 0, 7, 21}, {FNE, 0, 401, 8, 21}, {FNE, 0, 400, 10, 21},
  {EPR, 0, 0, 8, 41}, {EPR, 0x20003, 100000, 8, 41},
  {UEQ, 0x2, 18, 7, 18}, {UEQ, 0x2, 19, 4, 18}, {UEQ, 0, 11, 4, 18}, {UEQ, 0, 12, 5, 18}, {UEQ, 0x1, 0, 4, 18},
};

// The category list of a category group, shared by its categories.
int listGroup(unsigned category)
{
  switch (category) {
  case HEQ:
  case PEQ:
  case EPR:
    return 1;
  case HNE:
  case NNE:
    return 2;
  default:
    // Adding 10 keeps these keys apart from the shared keys 1 and 2: NEQ gives 10 and UEQ gives
    // 18, whereas the bare number of HEQ would collide with the first shared key.
    return 10 + static_cast<int>(category);
  }
}

// Checks sizes against kLeaves, and checks that the part behind the leaf codes is identical in all
// rows of a list group. The contents of most lists are compared with each other here, not with
// written-out text.
TEST(CMZRStrategy, EveryLeafGivesItsListThenTheCategoryList)
{
  std::map<int, std::vector<std::string>> lists;
  for (const Leaf& l : kLeaves) {
    std::vector<std::string> codes = strategiesFor(l.category, l.mask, l.atoms);
    SCOPED_TRACE(testing::Message() << l.category << " " << std::hex << l.mask << std::dec << " " << l.atoms);
    // Must be an ASSERT: the slice below would run past the end of a result that is too short.
    ASSERT_EQ(codes.size(), l.leafCodes + l.listCodes);
    std::vector<std::string> list = slice(codes, l.leafCodes, l.listCodes);
    // emplace stores the list for the first row of a group and leaves the stored one alone for
    // later rows. In both cases the returned iterator points to the first row's list, so the first
    // row compares with itself and the others with it.
    auto known = lists.emplace(listGroup(l.category), list);
    EXPECT_EQ(known.first->second, list);
    // No result holds a code twice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  }
  // Masks 0x20000 and 0x20009 share one leaf; so do EPR problems of any kind.
  EXPECT_EQ(strategiesFor(FEQ, 0x20000, 0), strategiesFor(FEQ, 0x20009, 5));
  // Neither the mask nor the atom count matters for EPR, so two unrelated inputs must give equal
  // results.
  EXPECT_EQ(strategiesFor(EPR, 0, 0), strategiesFor(EPR, 0x8000, 99999));
}

TEST(CMZRStrategy, WrittenOutListsAreExact)
{
  std::vector<std::string> neq = strategiesFor(NEQ, 0x20003, 0);
  EXPECT_EQ(slice(neq, 0, 17), std::vector<std::string>(std::begin(kNeqMask20003Leaf), std::end(kNeqMask20003Leaf)));

  std::vector<std::string> feq = strategiesFor(FEQ, 0x1, 2000001);
  EXPECT_EQ(feq[0], kFeqHugeMask1Code);
  // One atom fewer than the call above falls on the other side of the bound: 17 leaf codes and the
  // 125 of the FEQ list.
  EXPECT_EQ(strategiesFor(FEQ, 0x1, 2000000).size(), 17u + 125u);

  // This mask differs from the 0x1 of the FNE row in kLeaves but reaches the same seven codes.
  std::vector<std::string> fne = strategiesFor(FNE, 0x20000, 0);
  EXPECT_EQ(slice(fne, 0, 7), std::vector<std::string>(std::begin(kFneMaskNonZeroLeaf), std::end(kFneMaskNonZeroLeaf)));
  EXPECT_EQ(slice(fne, 7, 21), std::vector<std::string>(std::begin(kFneList), std::end(kFneList)));
}

// Works on the raw stack instead of strategiesFor, since the order of the pops is the point. A
// stack returns the last push first, so the category list has to be pushed before the leaf's
// codes, each in reverse.
TEST(CMZRStrategy, PopsGiveTheLeafListFirstThenTheCategoryList)
{
  TableProperty property(NEQ, 0x20003, 0);
  Lib::Stack<vstring> stack;
  CMZRMode::getStrategy(property, stack);
  // Takes the NEQ list from behind another leaf, the one with 14 codes, so that pop 18 is compared
  // with a list obtained independently of this stack.
  std::vector<std::string> neqList = slice(strategiesFor(NEQ, 0x100, 0), 14, 68);
  // 85 is the 17 leaf codes plus the 68 of the NEQ list; the stack must be empty right after.
  for (unsigned pop = 1; pop <= 85; pop++) {
    ASSERT_FALSE(stack.isEmpty()) << pop;
    std::string code = stack.pop().c_str();
    if (pop == 1) {
      EXPECT_EQ(code, kNeqMask20003Leaf[0]);
    } else if (pop == 17) {
      EXPECT_EQ(code, kNeqMask20003Leaf[16]);
    } else if (pop == 18) {
      EXPECT_EQ(code, neqList[0]);
    }
  }
  EXPECT_TRUE(stack.isEmpty());
}

TEST(CMZRStrategy, EprResultIsTheTailOfEveryHeqAndPeqResult)
{
  std::vector<std::string> epr = strategiesFor(EPR, 0x1, 7);
  // 8 leaf codes plus the shared list of 41. The size is asserted because the slice below relies
  // on it.
  ASSERT_EQ(epr.size(), 49u);
  std::vector<std::string> tail = slice(epr, 8, 41);
  for (const Leaf& l : kLeaves) {
    if (l.category == HEQ || l.category == PEQ) {
      std::vector<std::string> codes = strategiesFor(l.category, l.mask, l.atoms);
      EXPECT_EQ(slice(codes, codes.size() - 41, 41), tail);
    }
  }
}

TEST(CMZRStrategy, ResultDependsOnThePropertyAlone)
{
  TableProperty ueq(UEQ, 0x2, 18);
  Lib::Stack<vstring> stack;
  // Stands for what an earlier call left behind. If getStrategy kept it, the size below would be
  // 26 instead of 7 leaf codes plus 18 list codes.
  stack.push("left over");
  CMZRMode::getStrategy(ueq, stack);
  EXPECT_EQ(stack.size(), 25u);
  // Bits above bit 31 take no part.
  EXPECT_EQ(strategiesFor(NEQ, 0x3ull | (1ull << 33), 2499), strategiesFor(NEQ, 0x3, 2499));
  // A category above UEQ has no codes, whatever the stack held.
  TableProperty unknown(9, 0, 0);
  // The stack still holds the 25 UEQ codes at this point, so this shows that they are discarded
  // even when there is nothing to put in their place.
  CMZRMode::getStrategy(unknown, stack);
  EXPECT_TRUE(stack.isEmpty());
}

// The option names of the table that the option table does not have.
const std::set<std::string> kUnknownNames = {"bms", "ecs", "ptb", "sagn", "sgo", "sio",
                                             "spo", "ssec", "sswn", "sswsr", "swb"};

// What decoding a code into fresh options ends with: "ok", "tab" (an algorithm
// the decoder does not know) or "name" (an option the table lacks, one of
// kUnknownNames).
std::string decode(const std::string& code)
{
  // Fresh options for each code, so that no value set by an earlier code carries over.
  Shell::Options options;
  try {
    options.readFromEncodedOptions(code.c_str());
  } catch (Lib::UserErrorException& e) {
    std::string msg = e.msg().c_str();
    if (msg == "bad test id " + code) {
      return "tab";
    }
    // The number 17 is the length of "option " (7) plus that of " not known" (10); what lies
    // between is the name. "option ptb not known" has 20 characters, so the name is the 3
    // characters from position 7, "ptb". Requiring more than 17 characters keeps the name from
    // being empty and the subtractions from wrapping around.
    if (msg.rfind("option ", 0) == 0 && msg.size() > 17 && msg.substr(msg.size() - 10) == " not known" &&
        kUnknownNames.count(msg.substr(7, msg.size() - 17))) {
      return "name";
    }
    // Any other message is returned as it is. It then becomes a key of its own in
    // DecodingTheWholeTable, where the number of different endings no longer comes to 3.
    return msg;
  }
  return "ok";
}

// Whether an earlier row of kLeaves reaches the same leaf (both sides of a
// bound, or a second mask of one leaf).
bool leafSeenBefore(const Leaf& l)
{
  std::vector<std::string> codes = strategiesFor(l.category, l.mask, l.atoms);
  // The loop stops at the address of l, so l must be a reference to an element of kLeaves. With a
  // copy the end would never be met and the loop would leave the array.
  for (const Leaf* k = kLeaves; k != &l; k++) {
    if (k->category == l.category && strategiesFor(k->category, k->mask, k->atoms) == codes) {
      return true;
    }
  }
  return false;
}

// Every code of the table once: each category list once, then the leaf lists.
std::vector<std::string> wholeTable(std::vector<std::string>* leafCodes)
{
  // The order of the result is relied on: the category lists come first and the leaf codes last,
  // so the first all.size() - leafCodes->size() entries are exactly the list codes. leafCodes is
  // appended to and must be empty on entry.
  std::vector<std::string> all;
  std::set<int> listsSeen;
  for (const Leaf& l : kLeaves) {
    // Skipping the row loses no list, because an earlier row of the same category has already
    // supplied it.
    if (leafSeenBefore(l)) {
      continue;
    }
    std::vector<std::string> codes = strategiesFor(l.category, l.mask, l.atoms);
    leafCodes->insert(leafCodes->end(), codes.begin(), codes.begin() + l.leafCodes);
    // insert reports true for the first row of a group and false afterwards, so a list shared by
    // several categories, such as that of HEQ, PEQ and EPR, is added once.
    if (listsSeen.insert(listGroup(l.category)).second) {
      all.insert(all.end(), codes.begin() + l.leafCodes, codes.end());
    }
  }
  all.insert(all.end(), leafCodes->begin(), leafCodes->end());
  return all;
}

unsigned timeOf(const std::string& code)
{
  // Searches from the end because option values may hold underscores themselves: a code ending in
  // "sp=reverse_arity_26" gives 26.
  return static_cast<unsigned>(std::stoul(code.substr(code.rfind('_') + 1)));
}

TEST(CMZRStrategy, DecodingTheWholeTable)
{
  std::vector<std::string> leafCodes;
  std::vector<std::string> all = wholeTable(&leafCodes);
  // The six category lists have 68 + 41 + 30 + 125 + 21 + 18 = 303 codes, and with the 610 leaf
  // codes this makes 913.
  ASSERT_EQ(all.size(), 913u);
  ASSERT_EQ(leafCodes.size(), 610u);

  std::map<std::string, unsigned> endings;
  std::map<std::string, std::string> endingOf;
  for (const std::string& code : all) {
    endingOf[code] = decode(code);
    // Counts places in the table, not different codes, so a code that stands in two places is
    // counted twice and the three endings below add up to 913.
    endings[endingOf[code]]++;
  }
  EXPECT_EQ(endings["ok"], 48u);
  EXPECT_EQ(endings["tab"], 4u);
  EXPECT_EQ(endings["name"], 861u);
  // The three lookups above create their keys if they are missing, so a size over 3 means that
  // some code ended with a message decode does not recognise.
  EXPECT_EQ(endings.size(), 3u);

  // Codes that decode, per result: none for HNE and NNE, 20 to 24 for UEQ, one
  // or two for the others.
  for (const Leaf& l : kLeaves) {
    unsigned ok = 0;
    for (const std::string& code : strategiesFor(l.category, l.mask, l.atoms)) {
      ok += endingOf[code] == "ok";
    }
    SCOPED_TRACE(testing::Message() << l.category << " " << std::hex << l.mask << std::dec << " " << l.atoms);
    if (l.category == HNE || l.category == NNE) {
      EXPECT_EQ(ok, 0u);
    } else if (l.category == UEQ) {
      EXPECT_GE(ok, 20u);
      EXPECT_LE(ok, 24u);
    } else {
      EXPECT_GE(ok, 1u);
      EXPECT_LE(ok, 2u);
    }
  }
}

// The six fields of a code: algorithm, sign, selection, age-weight ratio, option
// list and time; empty when the code does not have that form.
struct Fields {
  std::string algorithm;
  // Holds the sign as well: "dis-1002" gives -1002.
  int selection = 0;
  // Kept as text, either "128" or "2:1".
  std::string ratio;
  std::vector<std::pair<std::string, std::string>> pairs;
  unsigned time = 0;
};

bool allDigits(const std::string& s)
{
  // At most eight digits, so that std::stoi cannot overflow an int, and at least one, since it
  // throws on an empty string.
  return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits a code at its first, second and last underscore. "dis-1002_2:1_bs=off:sos=all_16" gives
// algorithm "dis", selection -1002, ratio "2:1", two pairs and time 16. Pass a fresh f: pairs are
// appended to it, and on a false return it may be partly filled.
bool parse(const std::string& code, Fields& f)
{
  size_t first = code.find('_');
  size_t second = first == std::string::npos ? first : code.find('_', first + 1);
  size_t last = code.rfind('_');
  // The first underscore must be at position 5 or later, which leaves room for three letters, a
  // sign and one digit; being tested first, it also makes code[3] a valid index. If the last
  // underscore is also the second, the option field is missing.
  if (second == std::string::npos || last <= second || first < 5 || (code[3] != '+' && code[3] != '-')) {
    return false;
  }
  f.algorithm = code.substr(0, 3);
  std::string number = code.substr(4, first - 4);
  std::string ratio = code.substr(first + 1, second - first - 1);
  // Reaches up to the last underscore, so that one inside a value, as in "bsr=unit_only", stays in
  // the option list.
  std::string options = code.substr(second + 1, last - second - 1);
  std::string time = code.substr(last + 1);
  if (!allDigits(number) || !allDigits(time)) {
    return false;
  }
  f.selection = (code[3] == '-' ? -1 : 1) * std::stoi(number);
  f.time = static_cast<unsigned>(std::stoul(time));
  // The age and the weight joined by ":", or the weight alone when the age is 1.
  size_t colon = ratio.find(':');
  // "128" and "3:2" pass. "1:4" is refused, because an age of 1 is written by leaving it out,
  // which gives each ratio with that age a single spelling.
  if (colon == std::string::npos ? !allDigits(ratio)
                                 : !allDigits(ratio.substr(0, colon)) || !allDigits(ratio.substr(colon + 1)) ||
                                       ratio.substr(0, colon) == "1") {
    return false;
  }
  f.ratio = ratio;
  size_t start = 0;
  // With <= instead of <, an empty option list and a trailing colon both lead to one more round
  // with an empty pair, which the check for "=" refuses.
  while (start <= options.size()) {
    size_t end = options.find(':', start);
    std::string pair = options.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t eq = pair.find('=');
    // Both the name and the value must be non-empty.
    if (eq == std::string::npos || eq == 0 || eq + 1 == pair.size()) {
      return false;
    }
    f.pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return true;
}

TEST(CMZRStrategy, EveryCodeHasTheSixFields)
{
  std::vector<std::string> leafCodes;
  std::vector<std::string> all = wholeTable(&leafCodes);
  const std::set<std::string> algorithms = {"dis", "ott", "lrs", "ins", "tab"};
  const std::set<int> selections = {1,  2,  3,  4,  10,  11,  1002,  1003,  1004,  1010, 1011,
                                    -1, -2, -3, -4, -10, -11, -1002, -1003, -1004, -1010};
  std::set<int> used;
  for (const std::string& code : all) {
    Fields f;
    ASSERT_TRUE(parse(code, f)) << code;
    EXPECT_EQ(algorithms.count(f.algorithm), 1u) << code;
    EXPECT_EQ(selections.count(f.selection), 1u) << code;
    // Collected so that the comparison after the loop can show the converse too: each selection in
    // the set is really used by some code.
    used.insert(f.selection);
    EXPECT_TRUE(f.time >= 1 && f.time <= 1800) << code;
    std::set<std::string> names;
    for (const auto& p : f.pairs) {
      EXPECT_TRUE(names.insert(p.first).second) << "twice " << p.first << " in " << code;
    }
  }
  EXPECT_EQ(used, selections);
}

TEST(CMZRStrategy, TableFacts)
{
  std::vector<std::string> leafCodes;
  std::vector<std::string> all = wholeTable(&leafCodes);
  std::map<std::string, unsigned> algorithms;
  std::map<char, unsigned> signs;
  std::set<std::string> names;
  for (const std::string& code : all) {
    algorithms[code.substr(0, 3)]++;
    signs[code[3]]++;
    // Cuts out the option field by the same underscores as parse, without its checks.
    size_t second = code.find('_', code.find('_') + 1);
    std::string options = code.substr(second + 1, code.rfind('_') - second - 1);
    size_t start = 0;
    while (start < options.size()) {
      size_t colon = options.find(':', start);
      std::string pair = options.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      names.insert(pair.substr(0, pair.find('=')));
      start = colon == std::string::npos ? options.size() : colon + 1;
    }
  }
  // The five counts add up to 913, as do the two sign counts below.
  EXPECT_EQ(algorithms, (std::map<std::string, unsigned>{
                            {"dis", 455}, {"ott", 328}, {"lrs", 93}, {"ins", 33}, {"tab", 4}}));
  EXPECT_EQ(signs['+'], 707u);
  EXPECT_EQ(signs['-'], 206u);
  EXPECT_EQ(names.size(), 55u);
  // Four fewer than the table has places, so a few codes do stand in more than one list, though
  // never twice in the result of one row of kLeaves.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 909u);

  std::set<std::string> leafSet(leafCodes.begin(), leafCodes.end());
  unsigned minLeaf = UINT_MAX, maxLeaf = 0;
  for (const std::string& code : leafCodes) {
    minLeaf = std::min(minLeaf, timeOf(code));
    maxLeaf = std::max(maxLeaf, timeOf(code));
  }
  EXPECT_EQ(minLeaf, 1u);
  EXPECT_EQ(maxLeaf, 1255u);
  // The bound leaves out the leaf codes at the end of all; their times, from 1 to 1255, need not
  // be multiples of 100.
  for (size_t i = 0; i < all.size() - leafCodes.size(); i++) {
    unsigned t = timeOf(all[i]);
    EXPECT_TRUE(t % 100 == 0 && t >= 100 && t <= 1800) << all[i];
  }

  // Leaf codes that stand again in the category list after their leaf, up to
  // the time.
  unsigned again = 0;
  for (const Leaf& l : kLeaves) {
    if (leafSeenBefore(l)) {
      continue;
    }
    std::vector<std::string> codes = strategiesFor(l.category, l.mask, l.atoms);
    std::set<std::string> listStems;
    for (size_t i = l.leafCodes; i < codes.size(); i++) {
      // The stem is the code without its last underscore and time, so codes that differ in nothing
      // but the time compare equal.
      listStems.insert(codes[i].substr(0, codes[i].rfind('_')));
    }
    for (size_t i = 0; i < l.leafCodes; i++) {
      // count on a set gives 0 or 1, so each leaf code adds at most one; the total of 446 is out
      // of 610 leaf codes.
      again += listStems.count(codes[i].substr(0, codes[i].rfind('_')));
    }
  }
  EXPECT_EQ(again, 446u);
}

} // namespace
