// Keeps the physics library behind its layer: only src/platform/phys includes Bullet, and the
// layer's public headers (those directly in src/platform/phys) include only the standard
// library, the layer's own headers and the engine's math, and name no third-party type.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::regex bulletInclude(
    R"(^\s*#\s*include\s*[<"](bullet/|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|Bullet3\w*/|bt\w+\.h))");
const std::regex anyInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
const std::regex thirdPartyName(R"(\b(bt[A-Z]\w*|Px[A-Z]\w*|physx::|SDL_\w+|b3\w+)\b)");

bool isBulletInclude(const std::string& line)
{
    return std::regex_search(line, bulletInclude);
}

/// Why a line may not stand in a public header of the layer, or "".
std::string publicHeaderFault(const std::string& line)
{
    std::smatch include;
    if (std::regex_search(line, include, anyInclude)) {
        const std::string name = include[2];
        if (include[1] == "<") {
            return name.find('/') == std::string::npos && name.find('.') == std::string::npos
                       ? ""
                       : "non-standard header <" + name + ">";
        }
        return name.rfind("platform/phys/", 0) == 0 || name.rfind("qz/math/", 0) == 0 ? ""
                                                                                        : "header \"" + name + "\"";
    }
    const std::string code = line.substr(0, line.find("//"));
    std::smatch name;
    return std::regex_search(code, name, thirdPartyName) ? "names " + name.str() : "";
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

fs::path sourceRoot()
{
    const char* root = std::getenv("QZ_SOURCE_DIR");
    return root != nullptr ? fs::path(root) : fs::current_path();
}

TEST(PhysicsLayerBoundaryTest, TheChecksRecogniseWhatTheyGuard)
{
    EXPECT_TRUE(isBulletInclude("#include <btBulletDynamicsCommon.h>"));
    EXPECT_TRUE(isBulletInclude("  # include \"LinearMath/btVector3.h\""));
    EXPECT_TRUE(isBulletInclude("#include <bullet/BulletCollision/btBoxShape.h>"));
    EXPECT_FALSE(isBulletInclude("#include \"platform/phys/Types.h\""));

    EXPECT_EQ(publicHeaderFault("#include <cstdint>"), "");
    EXPECT_EQ(publicHeaderFault("#include \"platform/phys/Types.h\""), "");
    EXPECT_EQ(publicHeaderFault("#include \"qz/math/Quaternion.h\""), "");
    EXPECT_NE(publicHeaderFault("#include <SDL2/SDL.h>"), "");
    EXPECT_NE(publicHeaderFault("#include <btBulletDynamicsCommon.h>"), "");
    EXPECT_NE(publicHeaderFault("#include \"qz/file/FileManager.h\""), "");
    EXPECT_NE(publicHeaderFault("    btRigidBody* body;"), "");
    EXPECT_NE(publicHeaderFault("    physx::PxTransform pose;"), "");
    EXPECT_EQ(publicHeaderFault("    const Geometry& getPxGeometry() const;"), "");
    EXPECT_EQ(publicHeaderFault("// btRigidBody sits behind this"), "");
}

TEST(PhysicsLayerBoundaryTest, OnlyThePhysicsLayerIncludesBullet)
{
    const fs::path root = sourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "src" / "platform" / "phys")) << root;
    const fs::path layer = root / "src" / "platform" / "phys";
    std::size_t scanned = 0;
    for (const char* top : {"src", "tests", "program", "bench", "fuzz"}) {
        if (!fs::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".hpp")) {
                continue;
            }
            ++scanned;
            const bool inLayer = entry.path().string().rfind(layer.string() + "/", 0) == 0;
            if (inLayer) {
                continue;
            }
            for (const std::string& line : linesOf(entry.path())) {
                EXPECT_FALSE(isBulletInclude(line)) << entry.path() << ": " << line;
            }
        }
    }
    EXPECT_GT(scanned, 100u);
}

TEST(PhysicsLayerBoundaryTest, PublicHeadersHoldOnlyTheLayersOwnTypes)
{
    const fs::path layer = sourceRoot() / "src" / "platform" / "phys";
    ASSERT_TRUE(fs::is_directory(layer));
    std::size_t headers = 0;
    for (const auto& entry : fs::directory_iterator(layer)) {
        if (entry.path().extension() != ".h") {
            continue;
        }
        ++headers;
        for (const std::string& line : linesOf(entry.path())) {
            EXPECT_EQ(publicHeaderFault(line), "") << entry.path() << ": " << line;
        }
    }
    EXPECT_GE(headers, 8u);
}

} // namespace
