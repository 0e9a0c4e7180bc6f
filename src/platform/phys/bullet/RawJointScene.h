#pragma once

#include <memory>

namespace qz::platform::phys::bullet {

/// Bullet alone, without this layer: chains of boxes (half extent 0.5, 1.5 apart along x),
/// each held by the world at its first box, every link locked with Bullet's own six-axis
/// constraint. The baseline the layer's joints are measured against.
class RawJointScene
{
public:
    static constexpr float SPACING = 1.5f;
    /// The place of box i of chain c.
    static void boxPosition(int chain, int i, float& x, float& y, float& z);

    RawJointScene(int chains, int links);
    ~RawJointScene();
    void step(float dt);
    /// Height of the last box of chain 0.
    float tipHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace qz::platform::phys::bullet
