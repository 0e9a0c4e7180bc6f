#pragma once

namespace qz::sys {

/// The number of logical processors; 2 when the system cannot tell.
unsigned getLogicalProcessorCount();

/// The operating-system version as major × 256 + minor, read once and kept. This platform
/// answers 0x601: touch input is there, the 0x602 features are not.
int getWindowsVersion();

/// The platform's names as the data and the logs use them.
const char* getPlatformName();      // "pc"
const char* getPlatformNameUpper(); // "PC"
const char* getOSName();            // "windows"
const char* getOSNameUpper();       // "WINDOWS"
int getPlatformNumber();            // 0

/// The full path of the running program in one static buffer (main thread only); "" when
/// it cannot be read or does not fit.
const char* getExecutablePath();

} // namespace qz::sys
