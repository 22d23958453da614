// Shell/BFNTMainLoop.hpp
//
// The BFNT model search: sizes 1, 2, 3, ... are tried one after the other,
// each in a forked child that runs an ordinary proof attempt on the size's
// function-free problem. The child's exit value tells the parent the outcome:
// 6 the size has no model, 0 a model was found and printed, 7 anything else.
#ifndef SHELL_BFNTMAINLOOP_HPP
#define SHELL_BFNTMAINLOOP_HPP

#include "Kernel/MainLoop.hpp"

#include "Shell/BFNT.hpp"
#include "Shell/Options.hpp"

namespace Shell {

class BFNTMainLoop : public Kernel::MainLoop {
public:
  USE_ALLOCATOR(BFNTMainLoop);

  BFNTMainLoop(Kernel::Problem& prb, const Options& opt);

  /** The parent's result of a child that ended with wait status @b status. */
  static Kernel::MainLoopResult decodeChildStatus(int status);

protected:
  void init() override;
  void runImpl() override;

private:
  Kernel::MainLoopResult search();
  Kernel::MainLoopResult spawnChild(unsigned long n);
  [[noreturn]] void runChild(unsigned long n);

  bool _usesSorts;
  Options _childOptions;
  BFNT _bfnt;
};

} // namespace Shell

#endif // SHELL_BFNTMAINLOOP_HPP
