// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/CompilerProjectFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/CompilerProjectFuzz
//   /tmp/CompilerProjectFuzz -max_total_time=180 -max_len=4096
// The first byte picks what the rest is: a solution file, a project file, a source file whose
// includes are followed, or the compile or link tracking log (UTF-16) of the application of a
// small solution kept in a private folder under /tmp. The build steps run with tools that never
// start, so they read, rewrite and write their response files but run nothing.
#include "platform/sys/FakeProcesses.h"
#include "qz/sys/compiler/MSVCCompiler.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qz::sys::compiler::MSVCCompiler;

class SilentLogger : public MSVCCompiler::IErrorLogger
{
public:
    void logError(const char*, const char*, const char*, const char*) override {}
};

void writeFile(const std::string& path, const void* data, std::size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, text.data(), text.size());
}

/// The solution's folder ("<tmp>/qz/"), made once: the application "velan1" and the static
/// library "engine", each with a few sources and an output folder.
const std::string& solutionFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/qzfuzzcompilerXXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::abort();
        }
        const std::string root = std::string(made) + "/qz/";
        for (const char* sub : {"", "velan1", "velan1/x64", "velan1/x64/Release", "velan1/x64/Release/RuntimeCPP",
                                "engine", "engine/x64", "engine/x64/Release"}) {
            mkdir((root + sub).c_str(), 0700);
        }
        writeText(root + "game.sln",
                  "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"velan1\", \"velan1\\velan1.vcxproj\", "
                  "\"{11111111-2222-3333-4444-555555555555}\"\n"
                  "EndProject\n"
                  "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"engine\", \"engine\\engine.vcxproj\", "
                  "\"{66666666-7777-8888-9999-000000000000}\"\n"
                  "EndProject\n");
        writeText(root + "velan1/velan1.vcxproj", "<ConfigurationType>Application</ConfigurationType>\n"
                                                  "<ClCompile Include=\"Precompiled.cpp\" />\n"
                                                  "<ClCompile Include=\"Main.cpp\" />\n");
        writeText(root + "engine/engine.vcxproj", "<ConfigurationType>StaticLibrary</ConfigurationType>\n"
                                                  "<ClCompile Include=\"Util.cpp\" />\n");
        writeText(root + "velan1/Precompiled.cpp", "#include \"Main.h\"\n");
        writeText(root + "velan1/Main.cpp", "#include \"qz/engine/Util.h\"\n");
        writeText(root + "velan1/Main.h", "\n");
        writeText(root + "engine/Util.cpp", "\n");
        writeText(root + "engine/Util.h", "\n");
        writeText(root + "velan1/x64/Release/RuntimeCPP/Main.obj", "obj");
        return root;
    }();
    return folder;
}

/// Removes the response files the build steps left in folder.
void removeResponseFiles(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rsp") == 0) {
            unlink((folder + name).c_str());
        }
    }
    closedir(listing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::uint8_t mode = data[0] % 5;
    ++data;
    --size;
    const std::string& root = solutionFolder();
    SilentLogger logger;
    // Every spawn fails: no tool runs, whatever the log asks for.
    qz::platform::sys::FakeProcesses processes;
    qz::platform::sys::Processes::install(&processes);

    if (mode == 0) {
        const std::string path = root + "fuzz.sln";
        writeFile(path, data, size);
        MSVCCompiler compiler(logger);
        if (compiler.parseSolution(path.c_str())) {
            compiler.resolveDependencies();
            for (MSVCCompiler::Project* project : compiler.getProjects()) {
                qz::container::Vector<MSVCCompiler::Project*> reached;
                compiler.collectDependencies(*project, reached);
            }
        }
    } else if (mode == 1 || mode == 2) {
        const std::string path = root + (mode == 1 ? "velan1/fuzz.vcxproj" : "velan1/Main.cpp");
        writeFile(path, data, size);
        MSVCCompiler compiler(logger);
        MSVCCompiler::Project project;
        if (compiler.parseProject(project, (root + "velan1/" + (mode == 1 ? "fuzz.vcxproj" : "velan1.vcxproj")).c_str()) &&
            compiler.scanProjectIncludes(project)) {
            qz::container::Vector<qz::string::DynamicString> sources;
            compiler.findSourcesToRecompile(project, sources);
        }
        writeText(root + "velan1/Main.cpp", "#include \"qz/engine/Util.h\"\n");
    } else {
        // The log as UTF-16: each pair of bytes is one unit.
        const char* logName = mode == 3 ? "velan1/x64/Release/cl.command.1.tlog" : "velan1/x64/Release/link.command.1.tlog";
        writeFile(root + logName, data, size);
        MSVCCompiler compiler(logger);
        if (compiler.parseSolution((root + "game.sln").c_str())) {
            MSVCCompiler::Project* application = nullptr;
            for (MSVCCompiler::Project* project : compiler.getProjects()) {
                const std::string path = root + project->path.getChars();
                compiler.parseProject(*project, path.c_str());
                for (auto& entry : project->sources) {
                    entry.second->outdated = true;
                    entry.second->selected = true;
                }
                if (project->type == MSVCCompiler::typeApplication) {
                    application = project;
                }
            }
            if (application != nullptr) {
                if (mode == 3) {
                    compiler.compileProject(*application);
                } else {
                    compiler.linkProject(*application);
                }
            }
        }
        removeResponseFiles(root + "velan1/x64/Release/");
    }

    qz::platform::sys::Processes::install(nullptr);
    return 0;
}
