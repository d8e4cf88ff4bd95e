// The public header of the equation of state; it lives in core/eos/.
#pragma once

#include "core/eos/Globals.h"
