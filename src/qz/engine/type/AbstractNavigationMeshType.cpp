#include "qz/engine/type/AbstractNavigationMeshType.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

AbstractNavigationMeshType::AbstractNavigationMeshType(base::EnvHolderBase* environment) : TypeBase(environment)
{
    markAbstractTypeClass(*this);
}

QZ_REFLECT(AbstractNavigationMeshType, "ANaT", 2, "engine.type", "EditorAbstract|GameAbstract")
{
    using T = AbstractNavigationMeshType;
    r.property("Enabled", &T::getEnabled, &T::storeEnabled, false);
    r.property("CellSize", &T::getCellSize, &T::storeCellSize, 0.125f);
    r.property("CellHeight", &T::getCellHeight, &T::storeCellHeight, 0.1f);
    r.property("WalkableSlopeAngle", &T::getWalkableSlopeAngle, &T::storeWalkableSlopeAngle, 45.0f);
    r.property("WalkableHeight", &T::getWalkableHeight, &T::storeWalkableHeight, 1.0f);
    r.property("WalkableClimb", &T::getWalkableClimb, &T::storeWalkableClimb, 0.25f);
    r.property("WalkableRadius", &T::getWalkableRadius, &T::storeWalkableRadius, 1.0f);
    r.property("MaxEdgeLen", &T::getMaxEdgeLen, &T::storeMaxEdgeLen, 12.0f);
    r.property("MaxSimplificationError", &T::getMaxSimplificationError, &T::storeMaxSimplificationError, 1.3f);
    r.property("MinRegionArea", &T::getMinRegionArea, &T::storeMinRegionArea, 8.0f);
    r.property("MergeRegionArea", &T::getMergeRegionArea, &T::storeMergeRegionArea, 20.0f);
    r.property("MonotonePartitioning", &T::getMonotonePartitioning, &T::storeMonotonePartitioning, false);
    r.property("MaxVertsPerPoly", &T::getMaxVertsPerPoly, &T::storeMaxVertsPerPoly, 6);
    r.property("DetailSampleDist", &T::getDetailSampleDist, &T::storeDetailSampleDist, 6.0f);
    r.property("DetailSampleMaxError", &T::getDetailSampleMaxError, &T::storeDetailSampleMaxError, 1.0f);
    r.property("TileSizeArea", &T::getTileSizeArea, &T::storeTileSizeArea, 48.0f);
}

QZ_FACTORY(AbstractNavigationMeshType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractNavigationMeshType, "AbstractNavigationMeshType",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_AiIcon");

} // namespace qz::engine::type
