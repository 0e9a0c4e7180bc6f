#pragma once

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

/// The type class of navigation meshes: the settings of one navigation-mesh build (voxel
/// cell, walkable limits, edge and region simplification, polygon size, detail sampling,
/// tile size) and its enable switch. The path finder builds a mesh for every enabled type
/// of this class whose AbstractType and GameAbstractType read false.
class AbstractNavigationMeshType : public base::typebase::TypeBase
{
    QZ_OBJECT(AbstractNavigationMeshType, base::typebase::TypeBase)

public:
    explicit AbstractNavigationMeshType(base::EnvHolderBase* environment = nullptr);

    QZ_TYPE_CLASS_FIELD(bool, Enabled, false)
    QZ_TYPE_CLASS_FIELD(float, CellSize, 0.125f)
    QZ_TYPE_CLASS_FIELD(float, CellHeight, 0.1f)
    QZ_TYPE_CLASS_FIELD(float, WalkableSlopeAngle, 45.0f)
    QZ_TYPE_CLASS_FIELD(float, WalkableHeight, 1.0f)
    QZ_TYPE_CLASS_FIELD(float, WalkableClimb, 0.25f)
    QZ_TYPE_CLASS_FIELD(float, WalkableRadius, 1.0f)
    QZ_TYPE_CLASS_FIELD(float, MaxEdgeLen, 12.0f)
    QZ_TYPE_CLASS_FIELD(float, MaxSimplificationError, 1.3f)
    QZ_TYPE_CLASS_FIELD(float, MinRegionArea, 8.0f)
    QZ_TYPE_CLASS_FIELD(float, MergeRegionArea, 20.0f)
    QZ_TYPE_CLASS_FIELD(bool, MonotonePartitioning, false)
    QZ_TYPE_CLASS_FIELD(std::int32_t, MaxVertsPerPoly, 6)
    QZ_TYPE_CLASS_FIELD(float, DetailSampleDist, 6.0f)
    QZ_TYPE_CLASS_FIELD(float, DetailSampleMaxError, 1.0f)
    QZ_TYPE_CLASS_FIELD(float, TileSizeArea, 48.0f)
};

} // namespace qz::engine::type
