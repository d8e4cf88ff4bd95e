// The property tables window; see forms/tables/.
#pragma once

#include "forms/tables/TablesWindow.h"
