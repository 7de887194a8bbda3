#pragma once

#include "calendar/Regional.h"

class QLocale;

// The user's regional formats as the date services use them. The C locale counts as none:
// then the defaults stand.
lunisol::RegionalSettings RegionalFromLocale(const QLocale& locale);
