// Indexing/TermCodeTree.cpp
//
// Insertion, removal and generalisation matching of the term code tree.
#include "Indexing/TermCodeTree.hpp"

#include "Lib/Exception.hpp"

namespace Indexing {

using namespace Lib;

TermCodeTree::TermCodeTree()
{
  _clauseCodeTree = false;
  _onCodeOpDestroying = onCodeOpDestroying;
}

void TermCodeTree::onCodeOpDestroying(CodeOp* op)
{
  // Success operations carry the stored records, so destroying the operation is also what frees
  // the record the tree owns.
  if (op->isSuccess()) {
    delete static_cast<TermInfo*>(op->getSuccessResult());
  }
}

void TermCodeTree::insert(TermInfo* ti)
{
  static CodeStack code;
  static CompileContext cctx;
  code.reset();
  // A bare variable has no symbol to compile: its whole code is one assignment to slot 0, followed
  // by the success operation.
  if (ti->t.isVar()) {
    code.push(CodeOp::getTermOp(ASSIGN_VAR, 0));
  } else {
    cctx.init();
    compileTerm(ti->t.term(), code, cctx, false);
    cctx.deinit(this);
  }
  code.push(CodeOp::getSuccess(ti));
  incorporate(code);
}

void TermCodeTree::RemovingTermMatcher::init(FlatTerm* ft_, TermCodeTree* tree_, Stack<CodeOp*>* firstsInBlocks_)
{
  RemovingMatcher::init(tree_->getEntryPoint(), nullptr, 0, tree_, firstsInBlocks_);
  firstsInBlocks->push(entry);
  ft = ft_;
  tp = 0;
  op = entry;
}

void TermCodeTree::remove(const TermInfo& ti)
{
  if (!isEmpty()) {
    static Stack<CodeOp*> firstsInBlocks;
    static RemovingTermMatcher rtm;
    firstsInBlocks.reset();
    FlatTerm* ft = FlatTerm::create(ti.t);
    rtm.init(ft, this, &firstsInBlocks);
    // Several stored records can match the same flat term, so the search goes on until term,
    // literal and clause all agree.
    while (rtm.next()) {
      CodeOp* op = rtm.op;
      ASS(op->isSuccess());
      TermInfo* q = static_cast<TermInfo*>(op->getSuccessResult());
      if (q->t == ti.t && q->lit == ti.lit && q->cls == ti.cls) {
        delete q;
        // The operation stops being a success once its record is deleted; otherwise
        // onCodeOpDestroying() would delete the same record again.
        op->makeFail();
        ft->destroy();
        optimizeMemoryAfterRemoval(&firstsInBlocks, op);
        return;
      }
    }
    ft->destroy();
  }
  throw InvalidOperationException("term being removed was not found");
}

// The tree must not be empty. Each init() creates a flat term that stays allocated until deinit()
// is called.
void TermCodeTree::TermMatcher::init(CodeTree* tree_, TermList t)
{
  ASS(!tree_->isEmpty());
  Matcher::init(tree_, tree_->getEntryPoint());
  linfos = nullptr;
  linfoCnt = 0;
  ft = FlatTerm::create(t);
  tp = 0;
  op = entry;
}

void TermCodeTree::TermMatcher::deinit()
{
  if (ft) {
    ft->destroy();
    ft = nullptr;
  }
}

TermCodeTree::TermInfo* TermCodeTree::TermMatcher::next()
{
  // A matcher that is no longer fresh and whose last run failed returns null at once instead of
  // running again.
  if (!fresh && !matched) {
    return nullptr;
  }
  matched = execute();
  if (!matched) {
    return nullptr;
  }
  ASS(op->isSuccess());
  return static_cast<TermInfo*>(op->getSuccessResult());
}

} // namespace Indexing
