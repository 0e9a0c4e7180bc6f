#pragma once

#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/EnvTable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qz::script {
class LuaState;
}

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base {
namespace objectbase {
class ObjectManager;
}
namespace resourcebase {
class ResourceManager;
}
} // namespace qz::engine::base

namespace qz::gamebase {

/// The application-level environments of every subsystem, installed by name in the root
/// context, and the two state-kind contexts "GameState" and "EditorState" with their state
/// environments. Names go in the reverse order of installation; the holders live until
/// this object goes, each top holder with its record and table.
class ApplicationEnvironments
{
public:
    /// What the application hands its environments.
    struct Services
    {
        qz::engine::base::objectbase::ObjectManager* objectManager = nullptr;
        qz::script::LuaState* luaState = nullptr;
        qz::sys::ILogger* logger = nullptr;
        qz::engine::base::resourcebase::ResourceManager* resourceManager = nullptr;
    };

    /// root is the context the application-level names go in ("GlobalEnvContext" in the
    /// program, one of their own in tests); not owned.
    ApplicationEnvironments(qz::engine::base::EnvContext& root, const Services& services);
    ~ApplicationEnvironments();

    ApplicationEnvironments(const ApplicationEnvironments&) = delete;
    ApplicationEnvironments& operator=(const ApplicationEnvironments&) = delete;

    /// The base environment, "qz::engine::base::EnvPointer", installed first.
    void setupBaseEnv();
    /// Every other subsystem's environment, in installation order; needs setupBaseEnv.
    /// Runs once: a second call changes nothing.
    void setupEnv();
    /// Creates "GameState" and then "EditorState" under the root, each with its
    /// "qz::engine::state::EnvPointer" and "qz::gamebase::state::EnvPointer".
    void createStates();
    /// Removes both state contexts' names in reverse order and destroys the contexts.
    void removeStateEnv();
    /// Removes every application-level name from the root, the last installed first.
    void removeEnv();

    /// The context of a kind of state; null before createStates and after removeStateEnv.
    qz::engine::base::EnvContext* getGameStateContext() const { return m_gameState.context.get(); }
    qz::engine::base::EnvContext* getEditorStateContext() const { return m_editorState.context.get(); }
    /// The holder of type Holder that this object made, or null.
    template <typename Holder>
    Holder* getHolder() const
    {
        return static_cast<Holder*>(findHolder(qz::engine::base::getEnvSlot<Holder>()));
    }

    /// The number of application-level names installed now.
    std::uint32_t getInstalledCount() const { return static_cast<std::uint32_t>(m_installed.size()); }

private:
    struct Installed
    {
        const char* name;
        std::uint32_t slot;
        /// Installed in the root now.
        bool named;
        /// Destroys the top holder (and with it its record and table).
        std::unique_ptr<void, void (*)(void*)> holder;
    };
    struct StateKind
    {
        std::unique_ptr<qz::engine::base::EnvContext> context;
        std::unique_ptr<void, void (*)(void*)> engineHolder{nullptr, nullptr};
        std::unique_ptr<void, void (*)(void*)> gameHolder{nullptr, nullptr};
    };

    template <typename Holder, typename Record>
    Holder* install(const char* name, Record* record);
    template <typename Holder>
    Holder* installModuleLevel(const char* name);
    template <typename Holder>
    Holder* installResourceModuleLevel(const char* name);
    void createState(StateKind& kind, const char* name);
    void removeState(StateKind& kind);
    void* findHolder(std::uint32_t slot) const;

    qz::engine::base::EnvContext& m_root;
    Services m_services;
    std::vector<Installed> m_installed;
    bool m_envSetUp = false;
    StateKind m_gameState;
    StateKind m_editorState;
};

} // namespace qz::gamebase
