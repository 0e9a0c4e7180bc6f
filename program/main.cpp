// Entry point of the game program. It runs from the folder that holds data/ and config/.
//
// The application object and its frame loop are not part of the program yet: until they
// are, the program brings up what the engine has so far (the log, the options file, the
// registered classes and the sandboxed Lua state running the start-up script), reports on
// them and ends cleanly.
#include "LooseScriptFiles.h"

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/Logger.h"
#include "qz/util/IOptionsFileModifierErrorListener.h"
#include "qz/util/OptionsFileModifier.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr const char* source = "main";

class OptionsErrorPrinter : public qz::util::IOptionsFileModifierErrorListener
{
public:
    explicit OptionsErrorPrinter(qz::sys::Logger& logger) : logger_(logger) {}
    void onWarning(const char* text) override { logger_.warning(source, text); }
    void onError(const char* text) override { logger_.error(source, text); }
    void onErrorAtLine(const char* text, int line) override
    {
        char number[16];
        std::snprintf(number, sizeof number, "%d", line);
        logger_.error(source, text, " at line ", number);
    }

private:
    qz::sys::Logger& logger_;
};

} // namespace

int main(int, char**)
{
    ::mkdir("log", 0755);
    qz::string::TemporaryHeapString logName = qz::sys::Logger::makeLogFileName("log/", 0);
    qz::sys::Logger logger(logName.getChars());
    logger.setLogLevel(4);
    logger.info(source, "Velan1 starting");

    OptionsErrorPrinter printer(logger);
    qz::util::OptionsFileModifier options(&printer);
    if (!options.load("config/options.txt")) {
        logger.error(source, "Could not read config/options.txt");
        std::fprintf(stderr, "Velan1: could not read config/options.txt\n");
        return 1;
    }
    qz::util::OptionsFileModifier::setCurrent(&options);
    char count[16];
    std::snprintf(count, sizeof count, "%d", options.getOptionCount());
    logger.info(source, "Options read from config/options.txt: ", count);

    qz::script::ScriptLog::setLogger(&logger);
    LooseScriptFiles scriptFiles;
    qz::script::LuaState lua(&scriptFiles, nullptr, "global");
    qz::engine::base::StaticObjectInitializer::getInstance()->registerAllToLua(&lua);
    const char* const initScript = "data/script/init.lua";
    if (scriptFiles.fileExists(qz::string::DynamicString(initScript)) && !lua.doFile(initScript)) {
        logger.error(source, "Start-up script failed: ", initScript);
        std::fprintf(stderr, "Velan1: %s failed, see the log\n", initScript);
        return 1;
    }

    const qz::string::DynamicString product("Velan1");
    std::printf("%s: engine foundation ready, %s options read; no application loop yet.\n",
                product.getChars(), count);
    logger.info(source, "Velan1 stopping");
    return 0;
}
