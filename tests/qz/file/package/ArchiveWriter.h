#pragma once

#include "qz/util/CompressedBlock.h"
#include "qz/util/Fletcher32.h"
#include "qz/util/ZlibHelpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qz::file::test {

/// How an archive entry's bytes are stored.
enum class Packing
{
    Stored,
    Zlib,
    Lzf,
};

struct ArchiveFile
{
    std::string name;
    std::string data;
    Packing packing = Packing::Stored;
    /// Bytes of padding before the entry's stored bytes.
    std::uint32_t gapBefore = 0;
};

/// Writes a package archive: header, index and the stored bytes in the order given.
class ArchiveWriter
{
public:
    static constexpr std::size_t headerSize = 12;

    static void putU32(std::string& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    static std::string pack(const std::string& data, Packing packing)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
        const auto length = static_cast<std::uint32_t>(data.size());
        if (packing == Packing::Zlib) {
            qz::container::Vector<std::uint8_t> out;
            qz::util::compressZlib(bytes, length, 2, out);
            return std::string(reinterpret_cast<const char*>(out.data()), out.size());
        }
        if (packing == Packing::Lzf) {
            std::string out(data.size() + 64, '\0');
            std::uint32_t outLength = static_cast<std::uint32_t>(out.size());
            if (!qz::util::lzfCompress(bytes, length, out.data(), outLength))
                return std::string();
            out.resize(outLength);
            return out;
        }
        return data;
    }

    static std::uint8_t flagsOf(Packing packing)
    {
        return packing == Packing::Stored ? 1 : packing == Packing::Zlib ? 2 : 0;
    }

    /// The whole archive file.
    static std::string write(const std::vector<ArchiveFile>& files, std::uint32_t version = 2)
    {
        std::string index;
        std::string data;
        for (const ArchiveFile& file : files) {
            const std::string stored = pack(file.data, file.packing);
            data.append(file.gapBefore, '\0');
            index += file.name;
            index += '\0';
            putU32(index, static_cast<std::uint32_t>(data.size()));
            index += static_cast<char>(flagsOf(file.packing));
            putU32(index, static_cast<std::uint32_t>(file.data.size()));
            putU32(index, static_cast<std::uint32_t>(stored.size()));
            if (version == 2)
                putU32(index, qz::util::fletcher32OrZero(reinterpret_cast<const std::uint8_t*>(stored.data()),
                                                         static_cast<std::uint32_t>(stored.size())));
            data += stored;
        }
        std::string out;
        putU32(out, version);
        putU32(out, static_cast<std::uint32_t>(files.size()));
        putU32(out, static_cast<std::uint32_t>(index.size()));
        return out + index + data;
    }
};

} // namespace qz::file::test
