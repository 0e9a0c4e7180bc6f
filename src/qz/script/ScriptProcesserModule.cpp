#include "qz/script/ScriptProcesserModule.h"

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/resourcebase/ResourceIterator.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/resource/IProcesserJob.h"
#include "qz/engine/resource/IProcesserPlatformSettings.h"
#include "qz/script/ScriptLog.h"
#include "qz/script/ScriptModule.h"
#include "qz/script/ScriptResource.h"
#include "qz/sys/ProcessHelpers.h"
#include "qz/sys/file/FileUtil.h"

#include <cstring>

namespace qz::script {

namespace {

using qz::string::TemporaryHeapString;
using Task = ScriptProcesserModule::Data::ScriptTask;

constexpr std::uint32_t SCRIPT_RESOURCE_CLASS_ID = qz::engine::base::objectbase::makeClassId("ScrR");
/// The characters a processed file name ends with instead of the source's last three.
constexpr const char* COMPILED_SUFFIX = "lub";
/// What replaces the compiled name's last three characters in the 64-bit companion.
constexpr const char* COMPANION_SUFFIX = "x64.lub";
constexpr std::uint32_t REPLACED_CHARACTERS = 3;

/// Quotes (double or single) once delimited these paths on a command line, and control
/// characters have no place in a file name: both mark a name that is not what it claims to be.
bool hasUnsafeCharacters(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
    {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\'' || byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

bool hasParentSegment(const char* text)
{
    const char* segment = text;
    for (const char* c = text;; ++c)
    {
        if (*c == '/' || *c == '\0')
        {
            if (c - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return true;
            if (*c == '\0')
                return false;
            segment = c + 1;
        }
    }
}

/// Only the platforms that read little-endian chunks go without the byte-order option.
bool needsBigEndianOption(std::int32_t platformCode)
{
    return platformCode != 1 && platformCode != 8 && platformCode != 64 && platformCode != 128;
}

/// The platforms that also get a 64-bit companion.
bool hasCompanion(std::int32_t platformCode)
{
    return platformCode == 1 || platformCode == 64;
}

/// text without its last three characters, followed by suffix.
TemporaryHeapString replaceEnding(const TemporaryHeapString& text, const char* suffix)
{
    TemporaryHeapString result(text.getChars(), text.getLength() - REPLACED_CHARACTERS);
    result.appendText(suffix);
    return result;
}

bool isUsableOutputPath(const TemporaryHeapString& path)
{
    return path.getLength() >= REPLACED_CHARACTERS && !hasUnsafeCharacters(path.getChars()) &&
           !hasParentSegment(path.getChars());
}

} // namespace

ScriptProcesserModule::ScriptProcesserModule(qz::engine::base::resourcebase::ResourceManager* resourceManager,
                                             const ScriptModule* scriptModule, std::uint32_t firstWord,
                                             std::uint32_t secondWord)
    : m_data(new Data)
{
    m_data->resourceManager = resourceManager;
    m_data->scriptModule = scriptModule;
    m_data->firstWord = firstWord;
    m_data->secondWord = secondWord;
}

ScriptProcesserModule::~ScriptProcesserModule()
{
    delete m_data;
}

void ScriptProcesserModule::processAll(const qz::engine::resource::IProcesserPlatformSettings& settings,
                                       qz::engine::resource::IProcesserJob& job)
{
    job.setModuleName(MODULE_NAME);
    processAllResources(settings, job, false);
}

void ScriptProcesserModule::processAllForced(const qz::engine::resource::IProcesserPlatformSettings& settings,
                                             qz::engine::resource::IProcesserJob& job)
{
    job.setModuleName(MODULE_NAME);
    processAllResources(settings, job, true);
}

void ScriptProcesserModule::processResource(const qz::engine::resource::IProcesserPlatformSettings& settings,
                                            qz::engine::resource::IProcesserJob& job,
                                            qz::engine::base::resourcebase::ResourceBase* resource)
{
    if (auto* script = dynamic_cast<ScriptResource*>(resource))
        processScript(settings, job, *script, true);
}

bool ScriptProcesserModule::getOutputExtension(std::int32_t index, TemporaryHeapString& extension,
                                               std::int32_t& value) const
{
    if (index != 0)
        return false;
    extension = TemporaryHeapString(COMPILED_SUFFIX);
    value = 0;
    return true;
}

void ScriptProcesserModule::setCompilerPath(const char* path)
{
    m_data->compilerPath = TemporaryHeapString(path != nullptr ? path : "");
}

bool ScriptProcesserModule::isCompilableSourceName(const char* name)
{
    return name != nullptr && std::strlen(name) >= REPLACED_CHARACTERS && name[0] != '/' && name[0] != '-' &&
           !hasUnsafeCharacters(name) && !hasParentSegment(name);
}

void ScriptProcesserModule::processAllResources(const qz::engine::resource::IProcesserPlatformSettings& settings,
                                                qz::engine::resource::IProcesserJob& job, bool forced)
{
    if (m_data->resourceManager == nullptr)
        return;
    qz::lang::SharedPointer<qz::engine::base::resourcebase::ResourceIterator> resources =
        m_data->resourceManager->getResourcesOfClass(SCRIPT_RESOURCE_CLASS_ID);
    if (!resources)
        return;
    while (!job.isCancelled())
    {
        qz::engine::base::resourcebase::ResourceBase* resource = resources->next();
        if (resource == nullptr)
            break;
        if (auto* script = dynamic_cast<ScriptResource*>(resource))
        {
            job.setCurrentResource(script);
            processScript(settings, job, *script, forced);
        }
    }
}

void ScriptProcesserModule::processScript(const qz::engine::resource::IProcesserPlatformSettings& settings,
                                          qz::engine::resource::IProcesserJob& job, ScriptResource& resource,
                                          bool forced)
{
    static const char* const SOURCE = "qz::script::ScriptProcesserModule::processScript";
    const char* sourcePath = resource.getName().getChars();
    if (!isCompilableSourceName(sourcePath))
    {
        ScriptLog::error(SOURCE, "Refused to compile script: ", sourcePath);
        return;
    }
    const TemporaryHeapString outputName = replaceEnding(TemporaryHeapString(sourcePath), COMPILED_SUFFIX);

    for (const std::int32_t platformCode : PLATFORM_CODES)
    {
        if (!settings.isPlatformWanted(platformCode))
            continue;
        auto* task = new Task(m_data->scriptModule, m_data->compilerPath.getChars());
        task->setPlatformCode(platformCode);
        task->setOutputPath(settings.getOutputPath(platformCode, outputName.getChars()));
        if (!isUsableOutputPath(task->getOutputPath()))
        {
            ScriptLog::error(SOURCE, "Refused output path: ", task->getOutputPath().getChars());
            delete task;
            continue;
        }
        if (!forced && qz::sys::file::getFileTimeStamp(sourcePath) <
                           qz::sys::file::getFileTimeStamp(task->getOutputPath().getChars()))
        {
            job.countUpToDate();
            delete task;
            continue;
        }
        task->setSourcePath(sourcePath);
        task->setResource(resource.getUnifiedHandle());
        if (platformCode == 1)
            job.noteResource(&resource);
        job.addTask(task);
    }
}

Task::ScriptTask(const ScriptModule* scriptModule, const char* compilerPath)
    : m_scriptModule(scriptModule), m_compilerPath(compilerPath != nullptr ? compilerPath : "")
{
}

void Task::setSourcePath(const char* path)
{
    m_sourcePath = TemporaryHeapString(path != nullptr ? path : "");
}

bool Task::run()
{
    static const char* const SOURCE = "qz::script::ScriptProcesserModule::Data::ScriptTask::run";
    if (!ScriptProcesserModule::isCompilableSourceName(m_sourcePath.getChars()) ||
        !isUsableOutputPath(m_outputPath) || m_compilerPath.isEmpty())
    {
        ScriptLog::error(SOURCE, "Refused to compile script: ", m_sourcePath.getChars(), " to ",
                         m_outputPath.getChars());
        return false;
    }
    qz::sys::file::createDirectories(m_outputPath.getChars());
    bool succeeded = runCompiler(m_outputPath, needsBigEndianOption(m_platformCode));
    if (hasCompanion(m_platformCode))
        succeeded = runCompiler(replaceEnding(m_outputPath, COMPANION_SUFFIX), false) && succeeded;
    return succeeded;
}

bool Task::runCompiler(const TemporaryHeapString& outputPath, bool bigEndianOption) const
{
    qz::sys::ProgramArguments arguments;
    arguments.pushBack(TemporaryHeapString("-o"));
    arguments.pushBack(outputPath);
    if (bigEndianOption)
        arguments.pushBack(TemporaryHeapString("-b"));
    if (m_scriptModule != nullptr && m_scriptModule->getStripDebugInfo())
        arguments.pushBack(TemporaryHeapString("-s"));
    arguments.pushBack(m_sourcePath);
    if (qz::sys::runCommand(m_compilerPath.getChars(), arguments))
        return true;
    ScriptLog::error("qz::script::ScriptProcesserModule::Data::ScriptTask::run", "Script compiling failed: ",
                     m_sourcePath.getChars(), " to ", outputPath.getChars());
    return false;
}

} // namespace qz::script
