#pragma once

#include <memory>

namespace qz::platform::phys::bullet {

/// Bullet alone, without this layer: boxes of half extent 0.5 falling on the plane y = 0 from
/// the same places as the layer's benchmark scene. It is the baseline the layer's stepping is
/// measured against, and stands here because only this layer includes Bullet.
class RawBoxScene
{
public:
    /// The place of box i of the benchmark scenes: a 10 × 10 grid, layer over layer.
    static void boxPosition(int i, float& x, float& y, float& z);

    explicit RawBoxScene(int boxes);
    ~RawBoxScene();
    void step(float dt);
    /// Height of box i.
    float height(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace qz::platform::phys::bullet
