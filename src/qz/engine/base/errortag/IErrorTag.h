#pragma once

#include "qz/engine/base/GUID.h"

#include <cstdint>

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base::errortag {

class ErrorTagger;

/// One problem found on an object of the tree: its kind, texts, the map it was found in,
/// how often it recurred and the GUID of the object it concerns. Owned by the tagger that
/// holds it; points back at that tagger without owning it.
class IErrorTag
{
public:
    virtual ~IErrorTag() = default;

    /// The key by which a tag is found and ignored.
    virtual const char* getTagId() const = 0;
    /// Counts one more occurrence and clears the break-on-trigger mark (it fires once).
    virtual void retrigger() = 0;
    /// 1 for a new tag.
    virtual std::int32_t getTriggerCount() const = 0;
    /// An ErrorTagKind value.
    virtual std::uint32_t getTagKind() const = 0;
    virtual const char* getMessage() const = 0;
    /// The map that was current when the tag was made.
    virtual const qz::string::DynamicString& getMapName() const = 0;
    /// True while the problem still stands; false once it is resolved.
    virtual bool isActive() const = 0;
    virtual bool isOrphan() const = 0;
    /// Detaches the tag from its object; its owner, GUID and texts stay.
    virtual void makeOrphan() = 0;
    virtual void setBreakOnTrigger(bool breakOnTrigger) = 0;
    virtual bool isBreakOnTrigger() const = 0;
    /// "CustomTagType" marks a tag whose description is free text.
    virtual const char* getTagType() const = 0;
    /// A second classifying text, shown after the tag type.
    virtual const char* getTagDetail() const = 0;
    virtual const qz::string::DynamicString& getDescriptionPart1() const = 0;
    virtual const qz::string::DynamicString& getDescriptionPart2() const = 0;
    virtual const qz::string::DynamicString& getDescriptionPart3() const = 0;
    virtual const qz::string::DynamicString& getDescriptionPart4() const = 0;
    /// The tagger that holds the tag; null when it leaves a tagger.
    virtual void setOwnerTagger(ErrorTagger* tagger) = 0;
    virtual ErrorTagger* getOwnerTagger() const = 0;
    /// Keeps the first non-null GUID given, for the tag's whole life.
    virtual void setObjectGUID(const GUID& guid) = 0;
    /// The kept GUID, or the none GUID.
    virtual GUID getObjectGUID() const = 0;
};

} // namespace qz::engine::base::errortag
