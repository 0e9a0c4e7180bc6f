#pragma once
#include "Shared.h"
inline int detailValue() { return 2; }
