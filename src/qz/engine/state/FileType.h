#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::engine::state {

/// What a state file is: an editor file, an export, or a save.
enum FileType : std::int32_t
{
    EditorFile,
    ExportFile,
    SaveFile,
};

} // namespace qz::engine::state

namespace qz::engine::base {

template <>
struct EnumDescription<qz::engine::state::FileType>
{
    static constexpr const char* NAME = "FileType";
    static constexpr const char* NAMESPACE[] = {"engine", "state", ""};
    static constexpr const char* VALUE_NAMES[] = {"EditorFile", "ExportFile", "SaveFile"};
};

} // namespace qz::engine::base
