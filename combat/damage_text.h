#pragma once

// The damage text belongs to the presentation layer; kept so the record's
// include stays valid.
#include "presentation/damage_text.h"
