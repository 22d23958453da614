// Tests of backtrack records: undo order, committing into an outer record,
// dropping, and the undoable stack push.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Backtrackable.hpp"
#include "Lib/Stack.hpp"

using namespace Lib;

namespace {

// Logs its undo as "undo X" and its deletion as "del X".
class LoggingObject : public BacktrackObject {
public:
  // The log is borrowed and written to even by the destructor, so it must outlive the object. The
  // tests therefore declare it before the records.
  LoggingObject(std::string name, std::vector<std::string>* log) : _name(name), _log(log) {}
  ~LoggingObject() override { _log->push_back("del " + _name); }
  void backtrack() override { _log->push_back("undo " + _name); }

private:
  std::string _name;
  std::vector<std::string>* _log;
};

void record(BacktrackData& bd, const char* name, std::vector<std::string>* log)
{
  // The record takes ownership: the tests delete nothing themselves, and the "del" entries come
  // from the record's backtrack() or drop().
  bd.addBacktrackObject(new LoggingObject(name, log));
}

} // namespace

TEST(BacktrackData, EmptyRecordBacktracksToNothing)
{
  BacktrackData bd;
  EXPECT_TRUE(bd.isEmpty());
  bd.backtrack();
  EXPECT_TRUE(bd.isEmpty());
}

TEST(BacktrackData, UndoesNewestFirstAndDeletesEachAfterItsUndo)
{
  std::vector<std::string> log;
  BacktrackData bd;
  record(bd, "A", &log);
  record(bd, "B", &log);
  record(bd, "C", &log);
  EXPECT_FALSE(bd.isEmpty());
  bd.backtrack();
  EXPECT_TRUE(bd.isEmpty());
  EXPECT_EQ(log, (std::vector<std::string>{"undo C", "del C", "undo B", "del B", "undo A", "del A"}));
}

TEST(BacktrackData, CommitPutsTheInnerObjectsInFrontOfTheOuterOnes)
{
  std::vector<std::string> log;
  BacktrackData outer;
  record(outer, "A", &log);
  record(outer, "B", &log);
  BacktrackData inner;
  record(inner, "D", &log);
  record(inner, "E", &log);
  // Committing hands the objects over: inner ends up empty, and the log stays empty because
  // nothing is undone or deleted yet.
  inner.commitTo(outer);
  EXPECT_TRUE(inner.isEmpty());
  EXPECT_TRUE(log.empty());

  BacktrackData nothing;
  nothing.commitTo(outer);

  outer.backtrack();
  std::vector<std::string> undos;
  for (const std::string& s : log) {
    // A prefix test that keeps the undo entries, so this test fixes their order but not when the
    // deletions happen.
    if (s.rfind("undo ", 0) == 0) {
      undos.push_back(s);
    }
  }
  // The committed objects count as newer than those already in outer, so E and D are undone before
  // B and A.
  EXPECT_EQ(undos, (std::vector<std::string>{"undo E", "undo D", "undo B", "undo A"}));
}

TEST(BacktrackData, CommitIntoAnEmptyRecord)
{
  std::vector<std::string> log;
  BacktrackData outer;
  BacktrackData inner;
  record(inner, "D", &log);
  record(inner, "E", &log);
  inner.commitTo(outer);
  outer.backtrack();
  EXPECT_EQ(log, (std::vector<std::string>{"undo E", "del E", "undo D", "del D"}));
}

TEST(BacktrackData, DropDeletesWithoutUndoing)
{
  std::vector<std::string> log;
  BacktrackData bd;
  record(bd, "A", &log);
  record(bd, "B", &log);
  bd.drop();
  EXPECT_TRUE(bd.isEmpty());
  // Deletion runs newest first here too, with no undo entry in between.
  EXPECT_EQ(log, (std::vector<std::string>{"del B", "del A"}));
}

TEST(StackPushUndoable, BacktrackingRemovesThePushedElement)
{
  Stack<int> s;
  s.push(1);
  BacktrackData bd;
  s.pushUndoable(2, bd);
  // This push is not recorded, so bd cannot undo it. The test pops the 3 itself, and the stack is
  // back to 1, 2 when the undo of the 2 runs.
  s.push(3);
  EXPECT_EQ(s.size(), 3u);
  s.pop();
  bd.backtrack();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s.top(), 1);
  EXPECT_TRUE(bd.isEmpty());
}

TEST(StackPushUndoable, UndoingDestroysTheRemovedElement)
{
  Stack<std::string> s;
  BacktrackData bd;
  // Strings of 40 characters exceed the inline buffer of the common std::string implementations,
  // so each owns heap memory that would leak if the undo only lowered the size.
  s.pushUndoable(std::string(40, 'x'), bd);
  s.pushUndoable(std::string(40, 'y'), bd);
  bd.backtrack();
  EXPECT_TRUE(s.isEmpty());
}
