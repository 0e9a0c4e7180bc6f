#include "qz/engine/LuaLoggerAdapter.h"

#include "qz/script/LuaState.h"
#include "qz/sys/Logger.h"

#include "base/objectbase/ReflectTestClasses.h"
#include "base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <string>

namespace qz::engine::test {
namespace {

namespace lt = qz::engine::base::treebase::test;

/// Records what reaches it.
class ChainedListener : public qz::sys::ILoggerListener
{
public:
    void onLogMessage(const char* text, int level) override { received += std::string(text) + "/" + std::to_string(level) + ";"; }
    std::string received;
};

class LuaLoggerAdapterTest : public ::testing::Test
{
protected:
    LuaLoggerAdapterTest()
        : logPath(std::string(::testing::TempDir()) + "qzloggeradapter.log"), logger(logPath.c_str()),
          L(qz::engine::base::objectbase::test::registeredState().getLuaState())
    {
        logger.setLogLevel(4);
        adapter = new LuaLoggerAdapter(nullptr, &logger, &qz::engine::base::objectbase::test::registeredState());
        adapter->initialize();
        adapter->getLuaValue().push(L);
        lua_setglobal(L, "logger");
    }
    ~LuaLoggerAdapterTest() override
    {
        lt::clearLuaGlobals(L, {"logger", "received", "listener", "other"});
        delete adapter;
        std::remove(logPath.c_str());
    }

    void deliver() { logger.deliverQueuedMessages(); }

    std::string logPath;
    qz::sys::Logger logger;
    lua_State* L;
    LuaLoggerAdapter* adapter = nullptr;
};

TEST_F(LuaLoggerAdapterTest, AListenerAddedTwiceAndRemovedOnceHearsEachMessageOnceWithoutDebug)
{
    ASSERT_EQ("", lt::runLua(L, "received = ''\n"
                                "listener = function(text, level) received = received .. text .. '/' .. level .. ';' end\n"
                                "logger:addLoggerListener(listener)\n"
                                "logger:addLoggerListener(listener)\n"
                                "logger:removeLoggerListener(listener)\n"
                                "logger:addLoggerListener(nil)"));
    EXPECT_EQ(1u, adapter->getListenerCount());
    ChainedListener console;
    adapter->setChainedListener(&console);
    logger.error("test", "bad");
    logger.info("test", "note");
    logger.debug("test", "hidden");
    deliver();
    EXPECT_EQ("bad/1;note/3;", lt::luaGlobalText(L, "received"));
    EXPECT_EQ("bad/1;note/3;", console.received);

    ASSERT_EQ("", lt::runLua(L, "logger:removeLoggerListener(listener)"));
    EXPECT_EQ(0u, adapter->getListenerCount());
}

TEST_F(LuaLoggerAdapterTest, AFailingListenerDoesNotStopTheOthers)
{
    ASSERT_EQ("", lt::runLua(L, "received = ''\n"
                                "logger:addLoggerListener(function() error('broken') end)\n"
                                "logger:addLoggerListener(function(text) received = received .. text end)"));
    logger.warning("test", "careful");
    deliver();
    EXPECT_EQ("careful", lt::luaGlobalText(L, "received"));
}

TEST_F(LuaLoggerAdapterTest, ScriptLevelFunctionsTakeOneTextAndDropIt)
{
    ASSERT_EQ("", lt::runLua(L, "received = ''\n"
                                "logger:addLoggerListener(function(text) received = received .. text end)\n"
                                "logger:info('from script'); logger:error(5); logger:debug('x'); logger:warning('y')"));
    deliver();
    EXPECT_EQ("", lt::luaGlobalText(L, "received"));
    EXPECT_NE("", lt::runLua(L, "logger:info({})"));
    EXPECT_NE("", lt::runLua(L, "logger:info()"));
    EXPECT_NE("", lt::runLua(L, "logger.info('text')"));
}

} // namespace
} // namespace qz::engine::test
