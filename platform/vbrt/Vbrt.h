#pragma once
// The original runtime's conversions under the Italian locale (decimal comma, "."
// thousands separator, dates day first). Every window converts and formats numbers,
// dates and amounts through these functions, never by itself.

#include "Money.h"
#include "VbDates.h"
#include "VbErrors.h"
#include "VbFormat.h"
#include "VbNumbers.h"
