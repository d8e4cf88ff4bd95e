// The phase diagram window; see forms/diagram/.
#pragma once

#include "forms/diagram/DiagramWindow.h"
