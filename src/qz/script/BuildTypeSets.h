#pragma once

namespace qz::container {
class BitSet;
}

namespace qz::script {

// The per-target switches of resources: the bit-set types "BuildType" (15 bits) and
// "Platform" (10 bits), every bit on by default. Each type is created in the process's
// BitSetTypeManager by the first call of its maker; this file also makes both while
// classes register, so they exist before the manager is frozen.

/// A "BuildType" set with every bit on (all) or every bit off.
qz::container::BitSet makeBuildTypeSet(bool all);
/// A "Platform" set with every bit on (all) or every bit off.
qz::container::BitSet makePlatformSet(bool all);

/// The "BuildType" set with every bit on, made on first use and kept until exit.
const qz::container::BitSet& getAllBuildTypes();
/// The "Platform" set with every bit on, made on first use and kept until exit.
const qz::container::BitSet& getAllPlatforms();

} // namespace qz::script
