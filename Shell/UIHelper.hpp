// Shell/UIHelper.hpp
//
// Helpers of the user interface: reading the input problem and reporting
// results. This form holds the two process-wide flags that the time-out report
// and the statistics report read.
#ifndef SHELL_UIHELPER_HPP
#define SHELL_UIHELPER_HPP

namespace Shell {

class UIHelper {
public:
  // SZS output is on: result and statistics lines begin with "% ".
  static bool szsOutput;
  // This process is a strategy child of a portfolio mode.
  static bool cascModeChild;
};

} // namespace Shell

#endif // SHELL_UIHELPER_HPP
