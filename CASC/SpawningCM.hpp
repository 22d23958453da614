// CASC/SpawningCM.hpp
//
// The portfolio runner that starts every slice as a new process of the
// program's own executable, given the strategy as an encoded strategy string.
// The new process reads the input file itself, proves in the default mode and
// reports through its exit value: 0 proved or satisfiable, 3 interrupted,
// anything else failed. The arguments are handed to the new process as an
// argument vector, so no shell ever reads a path or a code.
#ifndef CASC_SPAWNINGCM_HPP
#define CASC_SPAWNINGCM_HPP

#include "CASC/CASCMode.hpp"

namespace CASC {

class SpawningCM : public CASCMode {
public:
  /** Checks the platform and option input_file and reads the input once for its
   *  property; @b executable is the program to start for every slice. */
  explicit SpawningCM(const vstring& executable);
  ~SpawningCM() override;

protected:
  bool runSlice(Shell::Options& opt) override;

private:
  vstring _executable;
  vstring _inputFile;
};

} // namespace CASC

#endif // CASC_SPAWNINGCM_HPP
