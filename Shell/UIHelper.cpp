// Shell/UIHelper.cpp
//
// The user-interface flags, off at start.
#include "Lib/Allocator.hpp"

#include "Shell/UIHelper.hpp"

namespace Shell {

bool UIHelper::szsOutput = false;
bool UIHelper::cascModeChild = false;

} // namespace Shell
