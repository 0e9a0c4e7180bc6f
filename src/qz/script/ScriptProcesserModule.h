#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/resource/IProcesserModule.h"
#include "qz/engine/resource/IProcesserTask.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::engine::base::resourcebase {
class ResourceManager;
}

namespace qz::script {

class ScriptModule;
class ScriptResource;

/// The scripting subsystem's member of the offline resource processing: for every script
/// resource and wanted platform it queues a task that compiles the source file
/// (data/script/init.lua) into its compiled form (data/script/init.lub) with the Lua
/// compiler, skipping outputs newer than their source unless forced.
///
/// The compiler is started directly with an argument vector, never through a shell, and
/// only for source names that cannot be mistaken for anything but a relative file name
/// below the output folders: relative, without ".." parts, without quotes or control
/// characters, not starting with '-'.
class ScriptProcesserModule : public qz::engine::resource::IProcesserModule
{
public:
    /// The Lua 5.1 compiler that every platform's compiling runs by default.
    static constexpr const char* DEFAULT_COMPILER_PATH = "/usr/bin/luac5.1";
    static constexpr const char* MODULE_NAME = "ScriptProcesserModule";
    /// The target platforms in processing order (code 32 is never used).
    static constexpr std::int32_t PLATFORM_COUNT = 7;
    static constexpr std::int32_t PLATFORM_CODES[PLATFORM_COUNT] = {1, 2, 4, 8, 16, 64, 128};

    /// What the module works with.
    struct Data
    {
        class ScriptTask;

        /// Where the script resources are found.
        qz::engine::base::resourcebase::ResourceManager* resourceManager = nullptr;
        /// Whose "StripDebugInfo" decides the strip option.
        const ScriptModule* scriptModule = nullptr;
        /// Given by the creator and kept.
        std::uint32_t firstWord = 0;
        std::uint32_t secondWord = 0;
        /// The compiler program every task runs.
        qz::string::TemporaryHeapString compilerPath{DEFAULT_COMPILER_PATH};
    };

    ScriptProcesserModule(qz::engine::base::resourcebase::ResourceManager* resourceManager,
                          const ScriptModule* scriptModule, std::uint32_t firstWord = 0,
                          std::uint32_t secondWord = 0);
    ~ScriptProcesserModule() override;

    ScriptProcesserModule(const ScriptProcesserModule&) = delete;
    ScriptProcesserModule& operator=(const ScriptProcesserModule&) = delete;

    void processAll(const qz::engine::resource::IProcesserPlatformSettings& settings,
                    qz::engine::resource::IProcesserJob& job) override;
    void processAllForced(const qz::engine::resource::IProcesserPlatformSettings& settings,
                          qz::engine::resource::IProcesserJob& job) override;
    /// Compiles the resource for every wanted platform when it is a script resource.
    void processResource(const qz::engine::resource::IProcesserPlatformSettings& settings,
                         qz::engine::resource::IProcesserJob& job,
                         qz::engine::base::resourcebase::ResourceBase* resource) override;
    /// Index 0 is "lub" with the value 0.
    bool getOutputExtension(std::int32_t index, qz::string::TemporaryHeapString& extension,
                            std::int32_t& value) const override;

    /// The compiler program; DEFAULT_COMPILER_PATH unless set.
    void setCompilerPath(const char* path);
    const char* getCompilerPath() const { return m_data->compilerPath.getChars(); }
    const Data& getData() const { return *m_data; }

    /// Whether a source name may be compiled (see the class comment).
    static bool isCompilableSourceName(const char* name);

private:
    void processAllResources(const qz::engine::resource::IProcesserPlatformSettings& settings,
                             qz::engine::resource::IProcesserJob& job, bool forced);
    void processScript(const qz::engine::resource::IProcesserPlatformSettings& settings,
                       qz::engine::resource::IProcesserJob& job, ScriptResource& resource, bool forced);

    Data* m_data;
};

/// Compiles one script for one platform: the compiler writes the output path from the
/// source path, and for platforms 1 and 64 a second run writes the "x64.lub" companion.
class ScriptProcesserModule::Data::ScriptTask : public qz::engine::resource::IProcesserTask
{
public:
    /// scriptModule and compilerPath as the processer's data has them.
    ScriptTask(const ScriptModule* scriptModule, const char* compilerPath);

    /// Makes the output's folders and runs the compiler (twice for platforms 1 and 64);
    /// true when every run exited with code 0. Paths holding quotes or control characters
    /// are refused.
    bool run() override;

    std::int32_t getPlatformCode() const { return m_platformCode; }
    void setPlatformCode(std::int32_t code) { m_platformCode = code; }
    const qz::string::TemporaryHeapString& getSourcePath() const { return m_sourcePath; }
    void setSourcePath(const char* path);
    const qz::string::TemporaryHeapString& getOutputPath() const { return m_outputPath; }
    void setOutputPath(const qz::string::TemporaryHeapString& path) { m_outputPath = path; }
    /// The resource compiled, by handle: the task may outlive it.
    qz::engine::base::handle::UH getResource() const { return m_resource; }
    void setResource(qz::engine::base::handle::UH resource) { m_resource = resource; }

private:
    bool runCompiler(const qz::string::TemporaryHeapString& outputPath, bool bigEndianOption) const;

    std::int32_t m_platformCode = 1;
    qz::string::TemporaryHeapString m_sourcePath;
    qz::string::TemporaryHeapString m_outputPath;
    qz::engine::base::handle::UH m_resource;
    const ScriptModule* m_scriptModule;
    qz::string::TemporaryHeapString m_compilerPath;
};

} // namespace qz::script
