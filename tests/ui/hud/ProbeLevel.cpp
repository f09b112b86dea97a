// The reduced level controller of this test binary (see tests/ui/ProbeLevel.h).
#include "tests/ui/ProbeLevelImpl.h"
