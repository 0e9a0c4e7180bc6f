#include "qz/filtering/NativeFilters.h"

#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/DenyAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/InverseFilter.h"
#include "qz/engine/base/filter/commonfilter/MultiAllPassFilter.h"
#include "qz/engine/base/filter/commonfilter/MultiAnyPassFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectFlagFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectHasReferencesFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectInheritsClassIdFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectTypeNameFilter.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/InverseWalkerThreadFilter.h"
#include "qz/engine/instance/filter/AlphaObjectFilter.h"
#include "qz/engine/instance/filter/InstanceHasComponentFilter.h"
#include "qz/engine/instance/filter/InstanceHasDynamicPhysicsComponentFilter.h"
#include "qz/engine/resource/filter/ResourceIsLoadedFilter.h"
#include "qz/engine/resource/filter/ResourceSizeExceedsFilter.h"
#include "qz/filtering/ActiveLayerFilter.h"
#include "qz/filtering/ActuallyVisibleInstanceFilter.h"
#include "qz/filtering/AddComponentTypeDialogSearchFilter.h"
#include "qz/filtering/ChooseObjectDialogClassFilter.h"
#include "qz/filtering/ChooseObjectDialogSearchFilter.h"
#include "qz/filtering/FilteringModule.h"
#include "qz/filtering/InstanceSearchFilter.h"
#include "qz/filtering/LegacyNativeFilterCreator.h"
#include "qz/filtering/ResourceSearchFilter.h"
#include "qz/filtering/TypeSearchFilter.h"
#include "qz/filtering/VisibleLayersFilter.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"

#include <cstring>
#include <new>
#include <string>

namespace qz::filtering {

namespace {

using qz::engine::base::filter::IObjectFilter;
using qz::engine::base::filter::commonfilter::AllowAllObjectFilter;
using qz::engine::base::filter::commonfilter::DenyAllObjectFilter;
using qz::engine::base::filter::commonfilter::InverseFilter;
using qz::engine::base::filter::commonfilter::MultiAllPassFilter;
using qz::engine::base::filter::commonfilter::MultiAnyPassFilter;
using qz::engine::base::filter::commonfilter::ObjectFlagFilter;
using qz::engine::base::filter::commonfilter::ObjectHasReferencesFilter;
using qz::engine::base::filter::commonfilter::ObjectInheritsClassIdFilter;
using qz::engine::base::filter::commonfilter::ObjectTypeNameFilter;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::CompositeWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::InverseWalkerThreadFilter;
using qz::engine::instance::filter::AlphaObjectFilter;
using qz::engine::instance::filter::InstanceHasComponentFilter;
using qz::engine::instance::filter::InstanceHasDynamicPhysicsComponentFilter;
using qz::engine::resource::filter::ResourceIsLoadedFilter;
using qz::engine::resource::filter::ResourceSizeExceedsFilter;

/// The type flags "AbstractType" (bit 9) and "GameAbstractType" (bit 11).
constexpr std::uint32_t ABSTRACT_TYPE_FLAGS = 0xA00u;

ObjectTypeNameFilter typeNameFilter(const char* name)
{
    // The name may occur anywhere in the type's name, in any letter case.
    return ObjectTypeNameFilter(qz::string::DynamicString(name), true, true);
}

/// The object filters every native filter is made of: built once, on the first native
/// filter asked for, and shared by every filter made since. They hold nothing that a test
/// changes, so walks may ask them from any thread. Members are built in declaration
/// order, so each one only names members declared before it.
struct SharedFilters
{
    ObjectTypeNameFilter cameraArea = typeNameFilter("CameraAreaEntity");
    ObjectTypeNameFilter respawnArea = typeNameFilter("RespawnArea");
    ObjectTypeNameFilter ropeArea = typeNameFilter("RopeAutoAimHelperEntity");
    ObjectTypeNameFilter animationArea = typeNameFilter("AnimContextBoxTriggerArea");
    ObjectTypeNameFilter aiPathHelper = typeNameFilter("AIPathHelper");

    ObjectInheritsClassIdFilter areaEntity{makeClassId("ArEn")};
    ObjectInheritsClassIdFilter audioEntity{makeClassId("AuEn")};
    ObjectInheritsClassIdFilter lightEntity{makeClassId("Ligh")};
    ObjectInheritsClassIdFilter legacyUnitEntity{makeClassId("LUEn")};
    ObjectInheritsClassIdFilter helperEntity{makeClassId("HeEn")};
    ObjectInheritsClassIdFilter triggerEntity{makeClassId("TrEn")};
    ObjectInheritsClassIdFilter instanceBase{makeClassId("Inst")};
    ObjectInheritsClassIdFilter filterResource{makeClassId("FRes")};
    ObjectInheritsClassIdFilter modelResource{makeClassId("MRes")};
    ObjectInheritsClassIdFilter textureResource{makeClassId("TexR")};
    ObjectInheritsClassIdFilter animationResource{makeClassId("ARes")};
    ObjectInheritsClassIdFilter resourceBase{makeClassId("ResB")};
    ObjectInheritsClassIdFilter typeBase{makeClassId("Type")};

    DenyAllObjectFilter denyAll;
    ObjectHasReferencesFilter hasReferences;
    InverseFilter hasNoReferences{&hasReferences};
    InstanceHasComponentFilter hasPhysicsComponent{makeClassId("APhC")};
    InstanceHasComponentFilter hasModelComponent{makeClassId("AMdC")};
    const IObjectFilter* dynamicPhysics = &InstanceHasDynamicPhysicsComponentFilter::getShared();
    const IObjectFilter* alpha = &AlphaObjectFilter::getShared();

    MultiAnyPassFilter specialArea{&cameraArea, &respawnArea, &ropeArea, &animationArea};
    InverseFilter notAudioEntity{&audioEntity};
    InverseFilter notSpecialArea{&specialArea};
    MultiAllPassFilter otherArea{&areaEntity, &notAudioEntity, &notSpecialArea};
    MultiAllPassFilter aiHelper{&helperEntity, &aiPathHelper};
    MultiAnyPassFilter staticExclusion{&legacyUnitEntity, &aiHelper,      &areaEntity, &helperEntity,
                                       &audioEntity,      &triggerEntity, alpha};
    InverseFilter notDynamicPhysics{dynamicPhysics};
    InverseFilter notStaticExclusion{&staticExclusion};
    MultiAllPassFilter staticEntity{&notDynamicPhysics, &hasModelComponent, &notStaticExclusion};
    MultiAnyPassFilter area{&specialArea, &otherArea, &animationArea};
    MultiAnyPassFilter categorisedInstance{&area,         &lightEntity, &audioEntity,      dynamicPhysics,
                                           &staticEntity, &aiHelper,    &legacyUnitEntity, alpha};
    InverseFilter notCategorisedInstance{&categorisedInstance};
    MultiAllPassFilter otherInstance{&notCategorisedInstance, &instanceBase};
    MultiAnyPassFilter knownResource{&modelResource, &textureResource, &animationResource, &filterResource};
    InverseFilter notKnownResource{&knownResource};
    MultiAllPassFilter otherResource{&notKnownResource, &resourceBase};
    ObjectFlagFilter abstractFlags{ABSTRACT_TYPE_FLAGS, true};
    MultiAllPassFilter abstractType{&typeBase, &abstractFlags};
    InverseFilter notAbstractType{&abstractType};

    ResourceSizeExceedsFilter graphicsAtLeast1Byte{0, 1};
    ResourceSizeExceedsFilter mainAtLeast50k{50 * 1024, 0};
    ResourceSizeExceedsFilter graphicsAtLeast50k{0, 50 * 1024};
    ResourceSizeExceedsFilter mainAtLeast100k{100 * 1024, 0};
    ResourceSizeExceedsFilter graphicsAtLeast100k{0, 100 * 1024};
    ResourceSizeExceedsFilter mainAtLeast200k{200 * 1024, 0};
    ResourceSizeExceedsFilter graphicsAtLeast200k{0, 200 * 1024};
    ResourceSizeExceedsFilter mainAtLeast400k{400 * 1024, 0};
    ResourceSizeExceedsFilter graphicsAtLeast400k{0, 400 * 1024};
    ResourceSizeExceedsFilter mainAtLeast800k{800 * 1024, 0};
    ResourceSizeExceedsFilter graphicsAtLeast800k{0, 800 * 1024};

    CompositeWalkerThreadFilter allowAllWalker{&AllowAllObjectFilter::getShared(), nullptr};
};

SharedFilters& sharedFilters()
{
    static SharedFilters shared;
    return shared;
}

/// A new walker filter over a shared object filter: every branch is walked.
IWalkerThreadFilter* composite(const IObjectFilter& objectFilter)
{
    return new (std::nothrow) CompositeWalkerThreadFilter(&objectFilter, nullptr);
}

template <typename Filter>
IWalkerThreadFilter* made()
{
    return new (std::nothrow) Filter();
}

struct NativeFilterEntry
{
    const char* name;
    IWalkerThreadFilter* (*make)(SharedFilters& s);
};

// clang-format off
const NativeFilterEntry NATIVE_FILTERS[NATIVE_FILTER_COUNT] = {
    {"nativefilter_composite_allowall_allowall.qzfilt", [](SharedFilters&) { return composite(AllowAllObjectFilter::getShared()); }},
    {"nativefilter_composite_denyall_denyall.qzfilt", [](SharedFilters& s) { return composite(s.denyAll); }},
    {"nativefilter_composite_camera_area_allowall.qzfilt", [](SharedFilters& s) { return composite(s.cameraArea); }},
    {"nativefilter_composite_respawn_area_allowall.qzfilt", [](SharedFilters& s) { return composite(s.respawnArea); }},
    {"nativefilter_composite_rope_area_allowall.qzfilt", [](SharedFilters& s) { return composite(s.ropeArea); }},
    {"nativefilter_composite_animation_area_allowall.qzfilt", [](SharedFilters& s) { return composite(s.animationArea); }},
    {"nativefilter_composite_other_area_allowall.qzfilt", [](SharedFilters& s) { return composite(s.otherArea); }},
    {"nativefilter_composite_lights_allowall.qzfilt", [](SharedFilters& s) { return composite(s.lightEntity); }},
    {"nativefilter_composite_audio_allowall.qzfilt", [](SharedFilters& s) { return composite(s.audioEntity); }},
    {"nativefilter_composite_dynamicentities_allowall.qzfilt", [](SharedFilters& s) { return composite(*s.dynamicPhysics); }},
    {"nativefilter_composite_staticentities_allowall.qzfilt", [](SharedFilters& s) { return composite(s.staticEntity); }},
    {"nativefilter_composite_physicsentity_allowall.qzfilt", [](SharedFilters& s) { return composite(s.hasPhysicsComponent); }},
    {"nativefilter_composite_modelentity_allowall.qzfilt", [](SharedFilters& s) { return composite(s.hasModelComponent); }},
    {"nativefilter_composite_aihelper_allowall.qzfilt", [](SharedFilters& s) { return composite(s.aiHelper); }},
    {"nativefilter_composite_legacyunit_allowall.qzfilt", [](SharedFilters& s) { return composite(s.legacyUnitEntity); }},
    {"nativefilter_composite_otherinstances_allowall.qzfilt", [](SharedFilters& s) { return composite(s.otherInstance); }},
    // Audio resources fall under the other resources.
    {"nativefilter_composite_audioresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.denyAll); }},
    {"nativefilter_composite_filterresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.filterResource); }},
    {"nativefilter_composite_modelresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.modelResource); }},
    {"nativefilter_composite_textureresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.textureResource); }},
    {"nativefilter_composite_animationresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.animationResource); }},
    {"nativefilter_composite_alphaobjects_allowall.qzfilt", [](SharedFilters& s) { return composite(*s.alpha); }},
    {"nativefilter_composite_otherresource_allowall.qzfilt", [](SharedFilters& s) { return composite(s.otherResource); }},
    {"nativefilter_instancesearchfilter.qzfilt", [](SharedFilters&) { return made<InstanceSearchFilter>(); }},
    {"nativefilter_typesearchfilter.qzfilt", [](SharedFilters&) { return made<TypeSearchFilter>(); }},
    {"nativefilter_resourcesearchfilter.qzfilt", [](SharedFilters&) { return made<ResourceSearchFilter>(); }},
    {"nativefilter_chooseobjectdialogclassfilter.qzfilt", [](SharedFilters&) { return made<ChooseObjectDialogClassFilter>(); }},
    {"nativefilter_chooseobjectdialogsearchfilter.qzfilt", [](SharedFilters&) { return made<ChooseObjectDialogSearchFilter>(); }},
    {"nativefilter_addcomponenttypedialogsearchfilter.qzfilt", [](SharedFilters&) { return made<AddComponentTypeDialogSearchFilter>(); }},
    {"nativefilter_composite_objecthasreferences_allowall.qzfilt", [](SharedFilters& s) { return composite(s.hasReferences); }},
    {"nativefilter_composite_objecthasnoreferences_allowall.qzfilt", [](SharedFilters& s) { return composite(s.hasNoReferences); }},
    {"nativefilter_visiblelayersfilter.qzfilt", [](SharedFilters&) { return made<VisibleLayersFilter>(); }},
    {"nativefilter_activelayerfilter.qzfilt", [](SharedFilters&) { return made<ActiveLayerFilter>(); }},
    {"nativefilter_composite_resources_allowall.qzfilt", [](SharedFilters& s) { return composite(s.resourceBase); }},
    {"nativefilter_composite_types_allowall.qzfilt", [](SharedFilters& s) { return composite(s.typeBase); }},
    {"nativefilter_composite_instances_allowall.qzfilt", [](SharedFilters& s) { return composite(s.instanceBase); }},
    {"nativefilter_composite_abstracttype_allowall.qzfilt", [](SharedFilters& s) { return composite(s.abstractType); }},
    {"nativefilter_composite_nonabstract_allowall.qzfilt", [](SharedFilters& s) { return composite(s.notAbstractType); }},
    {"nativefilter_resource_is_loaded.qzfilt", [](SharedFilters&) { return composite(ResourceIsLoadedFilter::getShared()); }},
    {"nativefilter_resource_size_exceeds_custom_main.qzfilt", [](SharedFilters&) { return composite(getCustomMainSizeFilter()); }},
    {"nativefilter_resource_size_exceeds_custom_graphics.qzfilt", [](SharedFilters&) { return composite(getCustomGraphicsSizeFilter()); }},
    {"nativefilter_resource_size_exceeds_1bytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast1Byte); }},
    {"nativefilter_resource_size_exceeds_50kbytes_main.qzfilt", [](SharedFilters& s) { return composite(s.mainAtLeast50k); }},
    {"nativefilter_resource_size_exceeds_50kbytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast50k); }},
    {"nativefilter_resource_size_exceeds_100kbytes_main.qzfilt", [](SharedFilters& s) { return composite(s.mainAtLeast100k); }},
    {"nativefilter_resource_size_exceeds_100kbytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast100k); }},
    {"nativefilter_resource_size_exceeds_200kbytes_main.qzfilt", [](SharedFilters& s) { return composite(s.mainAtLeast200k); }},
    {"nativefilter_resource_size_exceeds_200kbytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast200k); }},
    {"nativefilter_resource_size_exceeds_400kbytes_main.qzfilt", [](SharedFilters& s) { return composite(s.mainAtLeast400k); }},
    {"nativefilter_resource_size_exceeds_400kbytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast400k); }},
    {"nativefilter_resource_size_exceeds_800kbytes_main.qzfilt", [](SharedFilters& s) { return composite(s.mainAtLeast800k); }},
    {"nativefilter_resource_size_exceeds_800kbytes_graphics.qzfilt", [](SharedFilters& s) { return composite(s.graphicsAtLeast800k); }},
    {"nativefilter_actuallyvisibleinstancefilter.qzfilt", [](SharedFilters&) -> IWalkerThreadFilter* { return new (std::nothrow) ActuallyVisibleInstanceFilter(nullptr); }},
    // By itself it passes nothing; in a multi-level filter it inverts the level below.
    {"nativefilter_invert.qzfilt", [](SharedFilters& s) -> IWalkerThreadFilter* { return new (std::nothrow) InverseWalkerThreadFilter(&s.allowAllWalker); }},
};
// clang-format on

const char* const* nativeFilterNameList()
{
    static const char* names[NATIVE_FILTER_COUNT + 1] = {};
    static const bool filled = [] {
        for (std::int32_t i = 0; i < NATIVE_FILTER_COUNT; ++i)
            names[i] = NATIVE_FILTERS[i].name;
        return true;
    }();
    (void)filled;
    return names;
}

std::string quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

} // namespace

const char* const* getNativeFilterNames()
{
    return nativeFilterNameList();
}

void registerLegacyNativeFilters(const qz::engine::base::EnvTable* environment)
{
    if (FilteringModule* module = FilteringModule::findInEnvironment(environment))
        registerLegacyNativeFilters(*module);
}

void registerLegacyNativeFilters(FilteringModule& module)
{
    LegacyNativeFilterCreator& creator = LegacyNativeFilterCreator::getInstance();
    // Each module's registry gets the names once: a module registered already is left
    // alone, and every other module still gets its own.
    if (module.findNativeFilterCreator(qz::string::DynamicString(NATIVE_FILTERS[0].name)) == &creator)
        return;
    for (const NativeFilterEntry& entry : NATIVE_FILTERS)
        module.registerNativeFilterCreator(qz::string::DynamicString(entry.name), &creator);
}

IWalkerThreadFilter* createNewNativeFilter(FilteringModule* module, const char* name)
{
    if (name == nullptr)
        return nullptr;
    const qz::string::DynamicString interned(name);
    INativeFilterCreator* creator = module != nullptr ? module->findNativeFilterCreator(interned) : nullptr;
    if (creator != nullptr)
        return creator->createFilter(interned);
    const std::string text = quoted(name) + " exists.";
    qz::script::ScriptLog::warning("qz::filtering::createNewNativeFilter", "No native filter of name ", text.c_str());
    return nullptr;
}

IWalkerThreadFilter* createLegacyNativeFilter(const qz::string::DynamicString& name)
{
    SharedFilters& shared = sharedFilters();
    for (const NativeFilterEntry& entry : NATIVE_FILTERS)
    {
        if (name == entry.name)
            return entry.make(shared);
    }
    const std::string text = quoted(name.getChars()) + " exists.";
    qz::script::ScriptLog::warning("qz::filtering::createLegacyNativeFilter", "No native legacy filter of name ",
                                   text.c_str());
    return nullptr;
}

ResourceSizeExceedsFilter& getCustomMainSizeFilter()
{
    static ResourceSizeExceedsFilter filter(0, 0);
    return filter;
}

ResourceSizeExceedsFilter& getCustomGraphicsSizeFilter()
{
    static ResourceSizeExceedsFilter filter(0, 0);
    return filter;
}

} // namespace qz::filtering
