#pragma once

#include "qz/engine/base/errortag/IErrorTag.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <optional>

namespace qz::engine::base::errortag {

/// The common part of every concrete error tag. The tag id, message, tag type and tag detail
/// are borrowed: the code that raises the tag keeps those texts alive as long as the tag.
class ErrorTagBase : public IErrorTag
{
public:
    /// Takes the map name from the tag manager's current map.
    ErrorTagBase(const char* tagId, std::uint32_t kind, const char* message, const char* tagType,
                 const char* tagDetail);
    /// Removes the tag's breakpoint (without onOrphaned).
    ~ErrorTagBase() override;

    ErrorTagBase(const ErrorTagBase&) = delete;
    ErrorTagBase& operator=(const ErrorTagBase&) = delete;

    const char* getTagId() const override { return tagId_; }
    void retrigger() override;
    std::int32_t getTriggerCount() const override { return triggerCount_; }
    std::uint32_t getTagKind() const override { return kind_; }
    const char* getMessage() const override { return message_; }
    const qz::string::DynamicString& getMapName() const override { return mapName_; }
    bool isOrphan() const override { return orphan_; }
    /// Removes the tag's breakpoint, calls onOrphaned, then marks the tag an orphan.
    void makeOrphan() override;
    void setBreakOnTrigger(bool breakOnTrigger) override { breakOnTrigger_ = breakOnTrigger; }
    bool isBreakOnTrigger() const override { return breakOnTrigger_; }
    const char* getTagType() const override { return tagType_; }
    const char* getTagDetail() const override { return tagDetail_; }
    const qz::string::DynamicString& getDescriptionPart1() const override { return descriptionParts_[0]; }
    const qz::string::DynamicString& getDescriptionPart2() const override { return descriptionParts_[1]; }
    const qz::string::DynamicString& getDescriptionPart3() const override { return descriptionParts_[2]; }
    const qz::string::DynamicString& getDescriptionPart4() const override { return descriptionParts_[3]; }
    void setOwnerTagger(ErrorTagger* tagger) override { ownerTagger_ = tagger; }
    ErrorTagger* getOwnerTagger() const override { return ownerTagger_; }
    /// The none GUID and any GUID after the first stored one are ignored.
    void setObjectGUID(const GUID& guid) override;
    GUID getObjectGUID() const override;

    /// Called by makeOrphan so the concrete tag can drop what it holds of its object.
    virtual void onOrphaned() = 0;

    /// Stores each non-null text as an interned string; a null text leaves an empty part.
    void setDescriptionParts(const char* part1, const char* part2, const char* part3, const char* part4);

    /// The id of the tag's breakpoint in the tag manager's breakpoint manager; 0 for none.
    std::int32_t getBreakpointId() const { return breakpointId_; }

protected:
    /// Set by a concrete tag that registered a breakpoint watching its problem.
    void setBreakpointId(std::int32_t id) { breakpointId_ = id; }

private:
    void removeBreakpoint();

    const char* tagId_;
    std::uint32_t kind_;
    bool orphan_ = false;
    std::int32_t breakpointId_ = 0;
    std::int32_t triggerCount_ = 1;
    const char* message_;
    const char* tagType_;
    const char* tagDetail_;
    bool breakOnTrigger_ = false;
    qz::string::DynamicString descriptionParts_[4];
    qz::string::DynamicString mapName_;
    ErrorTagger* ownerTagger_ = nullptr;
    std::optional<GUID> objectGUID_;
};

} // namespace qz::engine::base::errortag
