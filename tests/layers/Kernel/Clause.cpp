// A file of the layer check's fixture: a header of Shell the README does not name.
#include "Lib/Stack.hpp"
#include "Shell/Preprocess.hpp"
