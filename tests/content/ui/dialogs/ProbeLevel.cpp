// The reduced level controller of this test binary (see tests/content/ui/ProbeLevel.h).
#include "tests/content/ui/ProbeLevelImpl.h"
