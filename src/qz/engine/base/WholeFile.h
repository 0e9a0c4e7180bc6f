#pragma once

#include <cstddef>
#include <memory>

namespace qz::engine::base {

/// The whole file at path, read without text-mode translation and followed by a zero byte;
/// length is set to the number of bytes read. Null when the file cannot be opened, measured
/// or read completely, or its buffer cannot be had.
std::unique_ptr<char[]> readWholeFile(const char* path, std::size_t& length);

} // namespace qz::engine::base
