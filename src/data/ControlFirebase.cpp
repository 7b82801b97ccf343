// Compiles the header on its own, so it stays self-contained.
#include "data/ControlFirebase.h"
