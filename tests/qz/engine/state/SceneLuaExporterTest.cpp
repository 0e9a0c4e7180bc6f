#include "qz/engine/state/SceneLuaExporter.h"

#include "StateTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/file/FileManager.h"
#include "qz/file/package/CustomizableStandardFilePackage.h"

#include "../../sys/file/ScratchFolder.h"

#include "qz/engine/base/objectbase/ObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace qz::engine::state::test {
namespace {

using qz::engine::base::test::TestComponentA;
using qz::engine::base::test::TestNamedInstance;
using qz::engine::base::test::TestValueInstance;

class SceneLuaExporterTest : public ::testing::Test
{
protected:
    SceneLuaExporterTest()
    {
        addStateFactories(world.world);
        state = std::make_unique<TestState>(world);
        files.addPackage(new qz::file::package::CustomizableStandardFilePackage((folder.path() + "/").c_str(), {}));
        // GUIDs compare byte by byte from the low byte of the process-wide creation
        // counter, so objects' GUIDs follow their making only within one block of 256.
        // How many objects the process made before depends on the tests run before: start
        // this test's objects early in a block so that their order is their making.
        while (((qz::engine::base::objectbase::ObjectManager::getCreationCounter() + 1) & 0xFFu) > 0x80u)
            world.world.make<TestNamedInstance>();
    }

    SceneLuaExporter exporter()
    {
        return SceneLuaExporter(state->getInstanceRoot(), &world.manager, &files,
                                TestNamedInstance::getStaticObjectClass());
    }

    /// An entity of a new type named typeName, a child of parent.
    template <typename T>
    T* addEntity(qz::engine::base::InstanceBase* parent, const char* typeName)
    {
        T* entity = world.world.make<T>();
        entity->setTypeUH(world.typeOf<T>(typeName)->getUnifiedHandle());
        parent->addChild(entity);
        return entity;
    }

    std::string exported(const char* name = "scene.lua")
    {
        SceneLuaExporter writer(state->getInstanceRoot(), &world.manager, &files,
                                TestNamedInstance::getStaticObjectClass());
        if (!writer.exportToFile(name))
            return "(not written)";
        return qz::test::ScratchFolder::read(folder.path(std::string("export/") + name));
    }

    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            result.push_back(text.substr(start, end - start));
        EXPECT_EQ(text.size(), start) << "every line ends with CR LF";
        return result;
    }

    qz::engine::base::test::InstanceManagerTestWorld world;
    std::unique_ptr<TestState> state;
    qz::test::ScratchFolder folder;
    qz::file::FileManager files;
};

TEST_F(SceneLuaExporterTest, WithoutASceneNothingIsWritten)
{
    EXPECT_EQ("(not written)", exported());
    EXPECT_FALSE(std::filesystem::exists(folder.path("export")));
}

TEST_F(SceneLuaExporterTest, AnEmptySceneGivesThreeLines)
{
    state->addChild<TestScene>();
    EXPECT_EQ("entities = \r\n{\r\n}\r\n", exported());
}

TEST_F(SceneLuaExporterTest, NamesStayInsideTheExportFolder)
{
    state->addChild<TestScene>();
    for (const char* name : {"/tmp/x.lua", "../x.lua", "a/../../x.lua", "a\\..\\x.lua", "C:x.lua", "", "..",
                             "\\x.lua"})
    {
        EXPECT_FALSE(exporter().exportToFile(name)) << name;
    }
    EXPECT_TRUE(exporter().exportToFile("sub/x..lua"));
    EXPECT_TRUE(std::filesystem::exists(folder.path("export/sub/x..lua")));
}

TEST_F(SceneLuaExporterTest, RecordsNestComponentsAndDropCommasAtTheEnds)
{
    TestScene* scene = state->addChild<TestScene>();
    auto* crate = addEntity<TestValueInstance>(scene, "Crate");
    // Set on the entity, so that a save writes them (values left to the type are not).
    crate->findPropertyByName(qz::string::DynamicString("Health"))->setFloat(crate, 100.0f);
    crate->findPropertyByName(qz::string::DynamicString("Label"))
        ->setDynamicString(crate, qz::string::DynamicString("box"));
    auto* inner = addEntity<TestNamedInstance>(crate, "Inner");
    auto* component = world.world.make<TestComponentA>();
    component->setTypeUH(world.typeOf<TestComponentA>("Part")->getUnifiedHandle());
    crate->addComponent(component);
    auto* subComponent = world.world.make<TestComponentA>();
    subComponent->setTypeUH(world.typeOf<TestComponentA>("SubPart")->getUnifiedHandle());
    component->addComponent(subComponent);
    // A type that does not resolve: no record at all.
    scene->addChild(world.world.make<TestNamedInstance>());
    // Rejected by its parent's filter: neither it nor what is below it is written.
    auto* hidden = addEntity<TestNamedInstance>(scene, "Hidden");
    addEntity<TestNamedInstance>(hidden, "BelowHidden");
    hidden->setFlags(hidden->getFlags() | qz::engine::base::objectbase::CLASS_FLAG_IGNORE_WRITE);

    const std::vector<std::string> all = lines(exported());
    const std::string crateGUID = crate->getGUIDString().getChars();
    const std::vector<std::string> expectedStart = {
        "entities = ",
        "{",
        "{",
        "  Type = \"Crate\",",
    };
    ASSERT_GE(all.size(), 12u);
    EXPECT_EQ(expectedStart, std::vector<std::string>(all.begin(), all.begin() + 4));
    EXPECT_EQ("  Class = \"TestValueInstance\",", all[5]);
    EXPECT_EQ("  ClassId = \"tVIn\",", all[6]);
    EXPECT_EQ("  Parent = " + std::string(scene->getGUIDString().getChars()) + ",", all[7]);

    auto at = [&](const std::string& line) { return std::find(all.begin(), all.end(), line) - all.begin(); };
    // The last property carries no comma; the others keep theirs.
    const auto label = at("    Label = \"box\"");
    EXPECT_EQ("    Health = 100,", all[label - 1]);
    EXPECT_EQ("  },", all[label + 1]);
    EXPECT_EQ("  Components =", all[label + 2]);
    // The component nests four blanks in, its component eight, neither with a parent.
    const auto part = at("      Type = \"Part\",");
    EXPECT_EQ("    {", all[part - 1]);
    const auto subPart = at("          Type = \"SubPart\",");
    EXPECT_EQ("        {", all[subPart - 1]);
    EXPECT_LT(part, subPart);
    const auto innerType = at("  Type = \"Inner\",");
    EXPECT_EQ("},", all[innerType - 2]);
    EXPECT_EQ("  Parent = " + crateGUID + ",", all[innerType + 4]);
    // The last record and the file close without commas.
    EXPECT_EQ((std::vector<std::string>{"  Components =", "  {", "  }", "}", "}"}),
              std::vector<std::string>(all.end() - 5, all.end()));
    for (const char* absent : {"Hidden", "BelowHidden"})
        EXPECT_EQ(all.end(), std::find_if(all.begin(), all.end(), [&](const std::string& line) {
                      return line.find(absent) != std::string::npos;
                  }));
}

TEST_F(SceneLuaExporterTest, EntitiesAreWrittenInGUIDOrderNotTreeOrder)
{
    TestScene* scene = state->addChild<TestScene>();
    auto* early = world.world.make<TestNamedInstance>();
    early->setTypeUH(world.typeOf<TestNamedInstance>("Early")->getUnifiedHandle());
    auto* late = addEntity<TestNamedInstance>(scene, "Late");
    late->addChild(early);
    ASSERT_TRUE(early->getGUID() < late->getGUID());
    const std::vector<std::string> all = lines(exported());
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ("  Type = \"Early\",", all[3]);
}

TEST_F(SceneLuaExporterTest, HandlesAreWrittenAsTheGUIDsOfWhatTheyName)
{
    TestScene* scene = state->addChild<TestScene>();
    auto* linked = addEntity<TestLinkedEntity>(scene, "Linked");
    auto* first = addEntity<TestNamedInstance>(scene, "First");
    auto* second = addEntity<TestNamedInstance>(scene, "Second");
    auto* gone = world.world.make<TestNamedInstance>();
    linked->target = gone->getUnifiedHandle();
    world.world.manager.deleteObject(gone);
    linked->watchers.pushBack(first->getUnifiedHandle());
    linked->watchers.pushBack(second->getUnifiedHandle());
    // Set on the entity, so that a save writes them.
    for (const char* name : {"Target", "Watchers"})
        linked->onPropertyChanged(linked->findPropertyByName(qz::string::DynamicString(name))->getIndex());

    const std::vector<std::string> all = lines(exported());
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "    Target = GUID_NONE,"));
    const std::string joined = std::string(first->getGUIDString().getChars()) + second->getGUIDString().getChars();
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "    Watchers = " + joined));
}

} // namespace
} // namespace qz::engine::state::test
