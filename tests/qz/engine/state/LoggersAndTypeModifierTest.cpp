#include "qz/engine/state/AbstractTypeModifier.h"
#include "qz/engine/state/IStateLogger.h"
#include "qz/engine/state/scene/ISceneLogger.h"

#include "qz/engine/base/typebase/TypeBase.h"

#include "../base/typebase/TypeManagerTestWorld.h"
#include "../../sys/RecordingLogger.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::engine::state {
namespace {

/// Keeps every message's level and parts as given, nulls included.
class PartsLogger : public qz::sys::test::RecordingLogger
{
public:
    void warning(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
                 const char* t5) override
    {
        keep("warning", source, t1, t2, t3, t4, t5);
    }
    void error(const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
               const char* t5) override
    {
        keep("error", source, t1, t2, t3, t4, t5);
    }

    std::vector<std::string> parts;

private:
    void keep(const char* level, const char* source, const char* t1, const char* t2, const char* t3, const char* t4,
              const char* t5)
    {
        std::string line = level;
        for (const char* part : {source, t1, t2, t3, t4, t5})
            line += std::string("|") + (part != nullptr ? part : "null");
        parts.push_back(line);
    }
};

class TestTypeModifier : public AbstractTypeModifier
{
public:
    using AbstractTypeModifier::AbstractTypeModifier;
    void modify(qz::engine::base::typebase::TypeBase*, qz::engine::base::InstanceBase*,
                qz::container::Vector<qz::engine::base::handle::UH>&) override
    {
    }
    void onInstanceCreated(qz::engine::base::InstanceBase*) override {}
    void onComponentCreated(qz::engine::base::ComponentBase*) override {}
};

TEST(StateLoggerTest, LoggersPassMessagesOnUnchanged)
{
    PartsLogger logger;
    {
        auto stateLogger = std::make_unique<AbstractStateLogger>(qz::string::DynamicString("Game"), &logger);
        stateLogger->error("Source", "a", "b", nullptr, "d");
        EXPECT_EQ("Game", std::string(stateLogger->getName().getChars()));
    }
    scene::AbstractSceneLogger sceneLogger(qz::string::DynamicString("Scene"), &logger);
    sceneLogger.warning("Scene source", "one", "two", "three", "four", "five");
    // The logger is still usable once the state logger is gone.
    EXPECT_EQ((std::vector<std::string>{"error|Source|a|b|null|d|null",
                                        "warning|Scene source|one|two|three|four|five"}),
              logger.parts);
}

TEST(TypeModifierTest, IsDerivedFromAnyLooksForTheTypeOrItsDescendants)
{
    qz::engine::base::test::TypeManagerTestWorld types;
    auto* parent = types.world.makeType("Parent", types.root);
    auto* type = types.world.makeType("Child", parent);
    auto* grandChild = types.world.makeType("GrandChild", type);
    TestTypeModifier modifier(&types.manager);
    using Handles = qz::container::Vector<qz::engine::base::handle::UH>;
    Handles none;
    EXPECT_FALSE(modifier.isDerivedFromAny(type, none));
    Handles unresolved;
    unresolved.pushBack(qz::engine::base::handle::UH());
    EXPECT_FALSE(modifier.isDerivedFromAny(type, unresolved));
    Handles parentOnly = unresolved;
    parentOnly.pushBack(parent->getUnifiedHandle());
    EXPECT_FALSE(modifier.isDerivedFromAny(type, parentOnly));
    Handles own = parentOnly;
    own.pushBack(type->getUnifiedHandle());
    EXPECT_TRUE(modifier.isDerivedFromAny(type, own));
    Handles derived;
    derived.pushBack(grandChild->getUnifiedHandle());
    EXPECT_TRUE(modifier.isDerivedFromAny(type, derived));
}

} // namespace
} // namespace qz::engine::state
