#pragma once

#include "platform/phys/RecordingPhysics.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::platform::phys::test {

/// A Recording back end installed for one test, with an Sdk, a world and a material.
class RecordingWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = Sdk::create(nullptr, nullptr);
        ASSERT_NE(sdk, nullptr);
        desc.events = events;
        world = sdk->createWorld(desc);
        material = sdk->createMaterial(0.5f, 0.4f, 0.1f);
        ASSERT_NE(world, nullptr);
        ASSERT_NE(material, nullptr);
        recording.clearLog();
    }

    void TearDown() override
    {
        if (material != nullptr) {
            material->release();
        }
        if (world != nullptr) {
            world->release();
        }
        if (sdk != nullptr) {
            sdk->release();
        }
    }

    /// The log lines that start with prefix.
    std::vector<std::string> linesOf(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : recording.log()) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    RecordingPhysics recording;
    sys::test::ScopedBackEnd<Backend> installed{recording};
    WorldDesc desc;
    /// Set by a test before SetUp runs (in its constructor) to receive the world's events.
    WorldEvents* events = nullptr;
    Sdk* sdk = nullptr;
    World* world = nullptr;
    Material* material = nullptr;
};

} // namespace qz::platform::phys::test
