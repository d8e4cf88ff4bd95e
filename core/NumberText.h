// Numbers to text and back; the header lives in core/text/.
#pragma once

#include "core/text/NumberText.h"
