#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/resourcebase/IBuildTypeSource.h"
#include "qz/engine/module/AbstractModule.h"

#include <cstdint>

namespace qz::engine::module {

/// The build flavour the program was made as.
enum BuildType : std::int32_t
{
    BuildTypeNotSet,
    BuildTypeSteamWindows,
    BuildTypeSteamOSX,
    BuildTypeSteamLinux,
    BuildTypeWindows,
    BuildTypeAppStoreOSX,
    BuildTypeLinux,
    BuildTypePlaystation3,
    BuildTypeXBox360,
    BuildTypeWiiU,
    BuildTypePS4,
    BuildTypeXBoxOne,
    BuildTypeGCluster,
    BuildTypeOnLive,
    BuildTypeNvidiaShield,
    BuildTypeLastElement,
};

/// The kind of machine the program runs on.
enum PlatformType : std::int32_t
{
    PlatformTypeNotSet,
    PlatformTypePC,
    PlatformTypeConsole,
    PlatformTypeMobile,
};

/// The platform the program runs on.
enum Platform : std::int32_t
{
    PlatformNotSet,
    PlatformWindows,
    PlatformOSX,
    PlatformLinux,
    PlatformPlaystation3,
    PlatformXBox360,
    PlatformWiiU,
    PlatformPS4,
    PlatformXBoxOne,
    PlatformAndroid,
    PlatformLastElement,
};

/// The module other code asks on which platform and in which build flavour it runs; the
/// application's platform module answers from its properties. Resources read the running
/// build through it: a build's value is its bit in "BuildType" sets (bit 0 stands for
/// every build, where the enumeration holds BuildTypeNotSet).
class AbstractPlatformModule : public AbstractModule, public qz::engine::base::resourcebase::IBuildTypeSource
{
    QZ_OBJECT(AbstractPlatformModule, AbstractModule)

public:
    explicit AbstractPlatformModule(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~AbstractPlatformModule() override;

    virtual BuildType getBuildType() const = 0;
    virtual Platform getPlatform() const = 0;

    std::int32_t getBuildTypeIndex() const final { return getBuildType(); }
};

} // namespace qz::engine::module

namespace qz::engine::base {

template <>
struct EnumDescription<qz::engine::module::BuildType>
{
    static constexpr const char* NAME = "BuildType";
    static constexpr const char* NAMESPACE[] = {"engine", "module", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "BuildTypeNotSet",       "BuildTypeSteamWindows", "BuildTypeSteamOSX", "BuildTypeSteamLinux",
        "BuildTypeWindows",      "BuildTypeAppStoreOSX",  "BuildTypeLinux",    "BuildTypePlaystation3",
        "BuildTypeXBox360",      "BuildTypeWiiU",         "BuildTypePS4",      "BuildTypeXBoxOne",
        "BuildTypeGCluster",     "BuildTypeOnLive",       "BuildTypeNvidiaShield", "BuildTypeLastElement"};
};

template <>
struct EnumDescription<qz::engine::module::PlatformType>
{
    static constexpr const char* NAME = "PlatformType";
    static constexpr const char* NAMESPACE[] = {"engine", "module", ""};
    static constexpr const char* VALUE_NAMES[] = {"PlatformTypeNotSet", "PlatformTypePC", "PlatformTypeConsole",
                                                  "PlatformTypeMobile"};
};

template <>
struct EnumDescription<qz::engine::module::Platform>
{
    static constexpr const char* NAME = "Platform";
    static constexpr const char* NAMESPACE[] = {"engine", "module", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "PlatformNotSet", "PlatformWindows", "PlatformOSX",     "PlatformLinux",   "PlatformPlaystation3",
        "PlatformXBox360", "PlatformWiiU",   "PlatformPS4",     "PlatformXBoxOne", "PlatformAndroid",
        "PlatformLastElement"};
};

} // namespace qz::engine::base
