#include "qz/script/LuaMathUtil.h"

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaVectorTypes.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace qz::script::test;
using Vec3f = qz::math::Vec3<float>;
using Quatf = qz::math::Quaternion<float>;
namespace mathutil = qz::script::mathutil;

// The entity frame, the usual reference of the rotation functions.
const Vec3f ENTITY_FORWARD(-1.0f, 0.0f, 0.0f);
const Vec3f ENTITY_UP(0.0f, 1.0f, 0.0f);

void expectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool isFinite(const Quatf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void expectIdentity(const Quatf& q)
{
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

class LuaMathUtilTest : public ::testing::Test
{
protected:
    LuaMathUtilTest()
    {
        qz::script::registerVC2ToLua(lua.L);
        EXPECT_TRUE(qz::script::registerMathUtilFunctions(lua.L));
        qz::script::registerVectorConstants(lua.L);
        EXPECT_TRUE(qz::script::registerGameDirections(lua.L));
    }

    /// Runs a chunk that must succeed.
    void expectRuns(const char* chunk) { EXPECT_EQ(lua.run(chunk), "") << chunk; }

    RawLuaState lua;
};

// ---- directionToRotationOrthogonal -----------------------------------------------------

TEST(LuaMathUtilRotationTest, OrthogonalCarriesTheReferenceFrameOntoTheGivenOne)
{
    // Rotations from assorted Euler angles; the frame they make from the entity axes must
    // give the same rotation back, also with non-unit but perpendicular vectors.
    const Vec3f angles[] = {{0.0f, 0.0f, 0.0f},      {0.3f, 0.0f, 0.0f},    {0.0f, 1.2f, 0.0f},
                            {0.0f, 0.0f, -2.5f},     {0.7f, -0.4f, 1.9f},   {3.0f, 2.0f, 1.0f},
                            {-1.5707964f, 0.0f, 0.0f}, {0.0f, 3.1415927f, 0.0f}};
    for (const Vec3f& a : angles)
    {
        Quatf expected;
        expected.setFromEulerAngles(a.x, a.y, a.z);
        expected.normalizeOr(Quatf());
        const Vec3f d = expected.getRotated(ENTITY_FORWARD);
        const Vec3f u = expected.getRotated(ENTITY_UP);

        const Quatf q = mathutil::directionToRotationOrthogonal(d, u, ENTITY_FORWARD, ENTITY_UP);
        EXPECT_TRUE(q.isSameRotation(expected)) << a.x << " " << a.y << " " << a.z;
        expectNear(q.getRotated(ENTITY_FORWARD), d);
        expectNear(q.getRotated(ENTITY_UP), u);

        const Quatf scaled = mathutil::directionToRotationOrthogonal(d * 3.0f, u * 0.25f, ENTITY_FORWARD * 2.0f,
                                                                     ENTITY_UP * 7.0f);
        EXPECT_TRUE(scaled.isSameRotation(expected)) << a.x << " " << a.y << " " << a.z;
    }
}

TEST(LuaMathUtilRotationTest, DegenerateFramesGiveTheIdentity)
{
    const Vec3f zero;
    const Vec3f x(1.0f, 0.0f, 0.0f);
    const Vec3f y(0.0f, 1.0f, 0.0f);
    const Vec3f tiny(1e-30f, 0.0f, 0.0f);
    const Vec3f huge(1e30f, 1e30f, 0.0f);
    struct Case
    {
        Vec3f d, u, rd, ru;
    };
    const Case cases[] = {
            {zero, y, ENTITY_FORWARD, ENTITY_UP},          // zero direction
            {x, zero, ENTITY_FORWARD, ENTITY_UP},          // zero up
            {x, x * -2.0f, ENTITY_FORWARD, ENTITY_UP},     // parallel direction and up
            {x, y, ENTITY_FORWARD, ENTITY_FORWARD},        // parallel references
            {x, y, zero, zero},                            // zero references
            {zero, zero, zero, zero},                      // nothing at all
            {tiny, Vec3f(0.0f, 1e-30f, 0.0f), x, y},       // determinant underflows to 0
    };
    for (const Case& c : cases)
    {
        const Quatf q = mathutil::directionToRotationOrthogonal(c.d, c.u, c.rd, c.ru);
        expectIdentity(q);
    }
    // Overflowing frames need not give a rotation, but always a finite quaternion.
    EXPECT_TRUE(isFinite(mathutil::directionToRotationOrthogonal(huge, Vec3f(0.0f, 0.0f, 1e30f), x, y)));
}

TEST(LuaMathUtilRotationTest, FreePitchUsesTheHintPerpendicularToTheDirection)
{
    const Quatf fallback(0.0f, 0.0f, 0.70710677f, 0.70710677f);
    const Vec3f d(1.0f, 0.0f, 1.0f);
    const Quatf q = mathutil::directionToRotationFreePitch(d, fallback, Vec3f(0.0f, 0.0f, 1.0f), ENTITY_FORWARD,
                                                           ENTITY_UP);
    // (d × h) × d = (-1, 0, 1): perpendicular to d in the plane of d and the hint.
    const Quatf expected =
            mathutil::directionToRotationOrthogonal(d, Vec3f(-1.0f, 0.0f, 1.0f), ENTITY_FORWARD, ENTITY_UP);
    EXPECT_EQ(q.x, expected.x);
    EXPECT_EQ(q.y, expected.y);
    EXPECT_EQ(q.z, expected.z);
    EXPECT_EQ(q.w, expected.w);
    const float r = 0.70710677f;
    expectNear(q.getRotated(ENTITY_FORWARD), Vec3f(r, 0.0f, r));
    expectNear(q.getRotated(ENTITY_UP), Vec3f(-r, 0.0f, r));

    // Parallel or zero direction and hint: the fallback, unchanged.
    const Vec3f noPitch[][2] = {{d, d * -3.0f}, {Vec3f(), d}, {d, Vec3f()}};
    for (const auto& c : noPitch)
    {
        const Quatf result = mathutil::directionToRotationFreePitch(c[0], fallback, c[1], ENTITY_FORWARD, ENTITY_UP);
        EXPECT_EQ(result.z, fallback.z);
        EXPECT_EQ(result.w, fallback.w);
    }
}

// ---- intersectDirectionOnPlane ------------------------------------------------------------

TEST(LuaMathUtilPlaneTest, IntersectionFollowsTheSegmentRules)
{
    const Vec3f up(0.0f, 0.0f, 1.0f);
    struct Case
    {
        Vec3f origin, direction, normal;
        float distance;
        Vec3f expected;
    };
    const Case cases[] = {
            // Crossing: the point where the segment meets the plane.
            {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, up, 0.0f, {0.0f, 0.0f, 0.0f}},
            {{0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, -1.0f}, up, 0.0f, {10.0f, 0.0f, 0.0f}},
            {{2.0f, 3.0f, -5.0f}, {0.0f, 0.0f, 2.0f}, up, 1.0f, {2.0f, 3.0f, 1.0f}},
            {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f, {4.0f, 4.0f, 0.0f}},
            // Same side, moving away: the end with the larger signed distance ... (sA < sB: A).
            {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, up, 0.0f, {0.0f, 0.0f, 10.0f}},
            // ... or the far end when the signed distance falls (sA > sB: B).
            {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f}, up, 0.0f, {0.0f, 0.0f, -100004.0f}},
            // A plane beyond the segment is not crossed: the far end.
            {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, up, -200000.0f, {0.0f, 0.0f, -99999.0f}},
            // Degenerate: zero direction or zero normal stay at the origin.
            {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, up, 0.0f, {1.0f, 2.0f, 3.0f}},
            {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, {1.0f, 2.0f, 3.0f}},
            {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, 5.0f, {1.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin z " << c.origin.z << ", distance " << c.distance);
        const Vec3f p = mathutil::intersectDirectionOnPlane(c.origin, c.direction, c.normal, c.distance);
        expectNear(p, c.expected, 1e-3f);
    }
}

TEST(LuaMathUtilPlaneTest, ExactEndsAreReturnedExactly)
{
    const Vec3f up(0.0f, 0.0f, 1.0f);
    // An origin on the plane comes back exactly, whatever the direction.
    EXPECT_EQ(mathutil::intersectDirectionOnPlane(Vec3f(0.25f, -7.0f, 2.0f), Vec3f(3.0f, 1.0f, -1.0f), up, 2.0f),
              Vec3f(0.25f, -7.0f, 2.0f));
    // The far end exactly on the plane.
    EXPECT_EQ(mathutil::intersectDirectionOnPlane(Vec3f(0.0f, 0.0f, 99999.0f), Vec3f(0.0f, 0.0f, -1.0f), up, 0.0f),
              Vec3f(0.0f, 0.0f, 0.0f));
}

// ---- Lua bindings ---------------------------------------------------------------------------

TEST_F(LuaMathUtilTest, FunctionsWorkFromLuaWithTheDirectionConstants)
{
    expectRuns(R"(
        local util = engine.base.mathbase.util
        local dirs = engine.base.mathbase.GameDirections
        local rd, ru = dirs.entityForwardDirection, dirs.entityUpDirection
        local function near(a, b) return (a - b):getLength() < 1e-5 end

        assert(tostring(util.directionToRotationOrthogonal(VC3(-1, 0, 0), VC3(0, 1, 0), rd, ru)) == 'QUAT(0, 0, 0, 1)')
        local q = util.directionToRotationOrthogonal(VC3(0, 0, 1), VC3(0, 1, 0), rd, ru)
        assert(near(q:getRotated(VC3(-1, 0, 0)), VC3(0, 0, 1)))
        assert(near(q:getRotated(VC3(0, 1, 0)), VC3(0, 1, 0)))

        local p = util.directionToRotationFreePitch(VC3(1, 0, 1), QUAT.identity, VC3(0, 0, 1), rd, ru)
        local r = math.sqrt(0.5)
        assert(near(p:getRotated(rd), VC3(r, 0, r)) and near(p:getRotated(ru), VC3(-r, 0, r)))

        assert(util.intersectDirectionOnPlane(VC3(0, 0, 10), VC3(0, 0, 1), VC3(0, 0, 1), 0) == VC3(0, 0, 10))
        assert(near(util.intersectDirectionOnPlane(VC3(0, 0, 10), VC3(0, 0, -1), VC3(0, 0, 1), '0'), VC3.zero))
    )");
}

TEST_F(LuaMathUtilTest, ResultsAreNewAdoptedValues)
{
    // The fallback comes back as a copy: changing it leaves the const QUAT.identity alone.
    expectRuns(R"(
        local util = engine.base.mathbase.util
        local dirs = engine.base.mathbase.GameDirections
        local q = util.directionToRotationFreePitch(VC3(0, 0, 1), QUAT.identity, VC3(0, 0, -2),
                                                    dirs.entityForwardDirection, dirs.entityUpDirection)
        assert(q == QUAT.identity)
        q.w = 2
        assert(QUAT.identity == QUAT(0, 0, 0, 1))

        local p = util.intersectDirectionOnPlane(dirs.sceneUpDirection, VC3(), dirs.sceneUpDirection, 0)
        assert(p == VC3(0, 0, 1))
        p.x = 5
        assert(dirs.sceneUpDirection == VC3(0, 0, 1))
    )");
}

TEST_F(LuaMathUtilTest, DegenerateInputsFromLuaGiveNoNaN)
{
    expectRuns(R"(
        local util = engine.base.mathbase.util
        local function finite(...)
            for _, v in ipairs({...}) do assert(v == v and v ~= math.huge and v ~= -math.huge) end
        end
        local q = util.directionToRotationOrthogonal(VC3(1, 0, 0), VC3(2, 0, 0), VC3(-1, 0, 0), VC3(0, 1, 0))
        assert(q == QUAT(0, 0, 0, 1))
        q = util.directionToRotationOrthogonal(VC3(), VC3(), VC3(), VC3())
        assert(q == QUAT(0, 0, 0, 1))
        q = util.directionToRotationFreePitch(VC3(), QUAT(0, 1, 0, 0), VC3(0, 0, 1), VC3(-1, 0, 0), VC3(0, 1, 0))
        assert(q == QUAT(0, 1, 0, 0))
        local p = util.intersectDirectionOnPlane(VC3(1, 2, 3), VC3(), VC3(), 7)
        finite(p.x, p.y, p.z)
        assert(p == VC3(1, 2, 3))
    )");
}

TEST_F(LuaMathUtilTest, WrongArgumentsRaiseTheWrapperMessages)
{
    struct ErrorCase
    {
        const char* chunk;
        const char* message;
    };
    const ErrorCase cases[] = {
            {"engine.base.mathbase.util.directionToRotationOrthogonal(VC3(), VC3(), VC3())",
             "Function directionToRotationOrthogonal expects 4 arguments, received 3."},
            {"engine.base.mathbase.util.directionToRotationOrthogonal(VC3(), VC3(), VC3(), VC3(), VC3())",
             "Function directionToRotationOrthogonal expects 4 arguments, received 5."},
            {"engine.base.mathbase.util.directionToRotationFreePitch()",
             "Function directionToRotationFreePitch expects 5 arguments, received 0."},
            {"engine.base.mathbase.util.intersectDirectionOnPlane(VC3(), VC3(), VC3(), 1, nil)",
             "Function intersectDirectionOnPlane expects 4 arguments, received 5."},
            {"engine.base.mathbase.util.directionToRotationOrthogonal(VC3(), nil, VC3(), VC3())",
             "Function directionToRotationOrthogonal argument 2 is of invalid type 'nil'."},
            {"engine.base.mathbase.util.directionToRotationOrthogonal(VC3(), VC3(), VC3(), QUAT())",
             "Function directionToRotationOrthogonal argument 4 is of invalid type 'QUAT'."},
            {"engine.base.mathbase.util.directionToRotationFreePitch(VC3(), VC3(), VC3(), VC3(), VC3())",
             "Function directionToRotationFreePitch argument 2 is of invalid type 'VC3'."},
            {"engine.base.mathbase.util.directionToRotationFreePitch(VC3(), QUAT(), VC3(), VC3(), {})",
             "Function directionToRotationFreePitch argument 5 is of invalid type 'table'."},
            {"engine.base.mathbase.util.intersectDirectionOnPlane(VC2(), VC3(), VC3(), 1)",
             "Function intersectDirectionOnPlane argument 1 is of invalid type 'VC2'."},
            {"engine.base.mathbase.util.intersectDirectionOnPlane(VC3(), VC3(), VC3(), 'far')",
             "Function intersectDirectionOnPlane argument 4 is of invalid type 'string'."},
    };
    for (const ErrorCase& c : cases)
    {
        const std::string error = lua.run(c.chunk);
        EXPECT_TRUE(endsWith(error, c.message)) << c.chunk << " gave: " << error;
    }
}

TEST_F(LuaMathUtilTest, GameDirectionsHoldTheConstAxes)
{
    expectRuns(R"(
        local dirs = engine.base.mathbase.GameDirections
        local expected = {
            cameraUpVector = VC3(0, 0, 1), cameraForwardVector = VC3(0, -1, 0),
            sceneMostFlatAxis = VC3(0, 1, 0), sceneUpDirection = VC3(0, 0, 1),
            sceneRightDirection = VC3(1, 0, 0), sceneForwardDirection = VC3(0, -1, 0),
            entityUpDirection = VC3(0, 1, 0), entityForwardDirection = VC3(-1, 0, 0),
            entityRightDirection = VC3(0, 0, -1),
        }
        local count = 0
        for name, value in pairs(dirs) do
            count = count + 1
            if name == 'cameraIs2d' then
                assert(value == true)
            else
                assert(expected[name] == value, name)
                assert(not pcall(function() value.x = 5 end), name)
                assert(value == expected[name], name)
            end
        end
        assert(count == 10)
    )");
}

TEST(LuaMathUtilRegistrationTest, EngineRegistrationInstallsFunctionsAndDirections)
{
    qz::engine::base::StaticObjectInitializer lists;
    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lua_State* L = state.getLuaState();
    const char* chunk = R"(
        local base = engine.base.mathbase
        assert(type(base.util.directionToRotationOrthogonal) == 'function')
        assert(type(base.util.directionToRotationFreePitch) == 'function')
        assert(type(base.util.intersectDirectionOnPlane) == 'function')
        assert(base.GameDirections.cameraIs2d == true)
        assert(base.util.directionToRotationOrthogonal(base.GameDirections.entityForwardDirection,
            base.GameDirections.entityUpDirection, base.GameDirections.entityForwardDirection,
            base.GameDirections.entityUpDirection) == QUAT.identity)
    )";
    EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
}

} // namespace
