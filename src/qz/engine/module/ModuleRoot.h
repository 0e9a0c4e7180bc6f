#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/module/AbstractModuleTreeObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qz::util {
class OptionsFileModifier;
}

namespace qz::engine::module {

class AbstractModule;

/// The root of the module tree: its children are the modules in the order the application
/// added them. It starts, updates and stops them, makes each a Lua global, and turns their
/// properties into options text and back (the user's options file, the default module
/// properties files and the option data of save games).
class ModuleRoot : public AbstractModuleTreeObject
{
    QZ_OBJECT(ModuleRoot, AbstractModuleTreeObject)

public:
    /// UserPreference|LocalUserPreference: the user's local options file.
    static constexpr std::uint32_t LOCAL_PREFERENCE_MASK = 0x500;
    /// OptionDataUserPreference: options kept with the save data.
    static constexpr std::uint32_t OPTION_DATA_MASK = 0x800;

    explicit ModuleRoot(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~ModuleRoot() override;

    void onLoadingFinished() override;
    /// Starts every module in child order; when one fails, stops those that started and
    /// answers false. Once all started, tells each started module onModulesStarted.
    bool start() override;
    /// Stops every started module in child order.
    void stop() override;
    /// Updates the modules in ascending update priority, equal priorities in child order.
    void update(float seconds) override;

    /// Sets one Lua global per module, named by its options name, to its Lua value.
    void registerModulesAsLuaGlobals();

    /// The user's options file: "options.txt" in the user's application-data folder.
    static std::string getUserPreferencesPath();
    static std::uint32_t getPreferenceMask(bool localPreferences);
    void saveUserPreferences(bool localPreferences);
    void loadUserPreferences(bool localPreferences);
    /// Applies "data/misc/default_module_properties.txt" then
    /// "data/misc/mod_default_module_properties.txt" to every property; missing files
    /// apply nothing.
    void loadDefaultModuleProperties();
    void saveModulePropertiesToFile(const char* path, std::uint32_t mask);
    /// Every module's writeOptions in child order.
    void writeModuleProperties(std::string& out, std::uint32_t mask) const;
    /// Appends the OptionDataUserPreference options.
    void writeOptionData(std::string& out) const;
    /// Applies the option text from readPosition to size with OptionDataUserPreference.
    void loadOptionData(const char* bytes, std::size_t size, std::size_t readPosition);
    void loadModulePropertiesFromFile(const char* path, std::uint32_t mask);
    void loadModulePropertiesFromMemory(const char* bytes, std::size_t size, std::uint32_t mask);
    /// Applies every entry of options whose module (matched ignoring letter case) and
    /// property exist and whose property shares a bit with mask (any, with mask 0); Bool,
    /// Int, Float and string properties only. Anything else is skipped silently.
    void loadModulePropertiesImpl(const qz::util::OptionsFileModifier& options, std::uint32_t mask);

    /// The child at index when it is a module.
    AbstractModule* getModule(std::int32_t index) const;

    /// Set by the options reader while a value is read that cannot be parsed.
    class ValueErrorFlag;

private:
    /// loadModulePropertiesImpl; with errors (the reader's listener), a value that cannot
    /// be parsed is skipped rather than applied as the reader's empty fallback.
    void applyOptions(const qz::util::OptionsFileModifier& options, std::uint32_t mask, ValueErrorFlag* errors);
};

using ModuleRootFactory = qz::engine::base::objectbase::ObjectFactory<ModuleRoot, qz::engine::base::EnvPointer>;

} // namespace qz::engine::module
