#include "qz/engine/base/errortag/ErrorTagBase.h"

#include "qz/engine/base/errortag/ErrorTaggerManager.h"
#include "qz/memory/breakpoint/BreakpointManager.h"

namespace qz::engine::base::errortag {

ErrorTagBase::ErrorTagBase(const char* tagId, std::uint32_t kind, const char* message, const char* tagType,
                           const char* tagDetail)
    : tagId_(tagId)
    , kind_(kind)
    , message_(message)
    , tagType_(tagType)
    , tagDetail_(tagDetail)
    , mapName_(ErrorTaggerManager::getInstance()->getMapName())
{
}

ErrorTagBase::~ErrorTagBase()
{
    removeBreakpoint();
}

void ErrorTagBase::retrigger()
{
    ++triggerCount_;
    breakOnTrigger_ = false;
}

void ErrorTagBase::makeOrphan()
{
    removeBreakpoint();
    onOrphaned();
    orphan_ = true;
}

void ErrorTagBase::setObjectGUID(const GUID& guid)
{
    if (guid == GUID_NONE || objectGUID_.has_value())
        return;
    objectGUID_ = guid;
}

GUID ErrorTagBase::getObjectGUID() const
{
    return objectGUID_.value_or(GUID_NONE);
}

void ErrorTagBase::setDescriptionParts(const char* part1, const char* part2, const char* part3, const char* part4)
{
    const char* parts[4] = {part1, part2, part3, part4};
    for (int i = 0; i < 4; ++i)
    {
        if (parts[i] != nullptr)
            descriptionParts_[i] = parts[i];
        else
            descriptionParts_[i].release();
    }
}

void ErrorTagBase::removeBreakpoint()
{
    if (breakpointId_ == 0)
        return;
    // Looked up without creating: a tag deleted while the manager shuts down must not
    // bring up a new one.
    if (ErrorTaggerManager* manager = ErrorTaggerManager::findInstance())
        manager->getBreakpointManager().removeBreakpoint(breakpointId_);
    breakpointId_ = 0;
}

} // namespace qz::engine::base::errortag
