#pragma once
#include "Detail.h"
inline int sharedValue() { return detailValue(); }
