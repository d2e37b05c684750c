#include "platform/WallClock.h"

// The interface is header-only; this unit keeps the one-pair-per-class layout.
