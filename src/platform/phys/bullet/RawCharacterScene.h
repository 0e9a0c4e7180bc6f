#pragma once

#include <memory>

namespace qz::platform::phys::bullet {

/// Bullet alone, without this layer: capsule characters moved by Bullet's own kinematic
/// character controller among boxes standing on the plane y = 0. It is the baseline the
/// layer's controller is measured against, and stands here because only this layer includes
/// Bullet.
class RawCharacterScene
{
public:
    /// The centre of standing box i (half extent 0.5): a 20-wide grid 4 apart.
    static void boxPosition(int i, float& x, float& y, float& z);
    /// The starting centre of character i (radius 0.5, height 1): a 25-wide grid 2 apart,
    /// between the boxes.
    static void characterPosition(int i, float& x, float& y, float& z);

    RawCharacterScene(int boxes, int characters);
    ~RawCharacterScene();
    /// Moves every character by its walk velocity for dt.
    void move(float vx, float vz, float dt);
    float height(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace qz::platform::phys::bullet
