#pragma once

#include "qz/container/Vector.h"
#include "qz/memory/breakpoint/IBreakpointListener.h"

#include <cstdint>
#include <memory>

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::errortag {

class ChildFlagRecord;
class ErrorTaggerManager;
class IErrorTag;
class IErrorTaggerParentManager;

/// The error tags of one tree node and one flag word: the kinds of its active tags
/// (ErrorTagKind bits 1 to 16) and whether a descendant holds errors (0x20) or warnings
/// (0x40). Taggers of nodes register with the ErrorTaggerManager; the manager's own two
/// taggers do not. Tagger operations take no lock: they run on the main thread or inside
/// the manager's locked operations.
class ErrorTagger : public qz::memory::breakpoint::IBreakpointListener
{
public:
    static constexpr std::uint32_t GUARD_ALIVE = 0x1ACE0123;
    static constexpr std::uint32_t GUARD_DEAD = 0xDEAD1234;

    /// A tagger of object (not owned; null for none), registered with the manager.
    explicit ErrorTagger(objectbase::IObject* object);
    /// Unregisters, then hands its tags, made orphans, to the tagger of the object's error
    /// parent or to the manager's orphan tagger; the orphan tagger deletes its tags instead.
    ~ErrorTagger() override;

    ErrorTagger(const ErrorTagger&) = delete;
    ErrorTagger& operator=(const ErrorTagger&) = delete;

    /// The process-wide error parent manager (not owned); null until one is installed.
    static void setParentManager(IErrorTaggerParentManager* parentManager);
    static IErrorTaggerParentManager* getParentManager();

    /// Takes ownership of tag and appends it; no check for duplicates. A null tag is refused.
    void addTag(IErrorTag* tag);
    /// Deletes every tag and zeroes the flags (child flags included).
    void clearTags();
    /// Deletes the tags that are no longer active, keeping the others in order.
    void purgeResolvedTags();
    /// Child flags kept; own bits become the kinds of the active tags.
    void updateFlags();
    /// Hands the tagger's error and warning state to every tagged ancestor.
    void propagateFlags();
    void refreshFlags();
    /// Ancestors come to see only the child flags; the own bits return without being
    /// handed on. Done before the node moves to another parent.
    void withdrawOwnFlags();
    /// Refreshes the flags; the breakpoint and flags are not looked at.
    void onBreakpoint(qz::memory::breakpoint::IBreakpoint* breakpoint, std::uint32_t flags) override;

    bool hasErrors() const;
    bool hasWarnings() const;
    bool hasChildErrors() const;
    bool hasChildWarnings() const;
    /// Active tags of kind 1 or 2.
    std::int32_t countErrors() const;
    /// Active tags of kind 4.
    std::int32_t countWarnings() const;

    std::uint32_t getFlags() const { return flags_; }
    std::uint32_t getGuard() const { return guard_; }
    objectbase::IObject* getObject() const { return object_; }
    std::uint32_t getNumTags() const { return tags_.size(); }
    IErrorTag* getTag(std::uint32_t index) const { return index < tags_.size() ? tags_[index] : nullptr; }
    /// Position in the manager's registry; -1 when not registered.
    std::int32_t getRegistryIndex() const { return registryIndex_; }
    bool hasChildRecord() const { return childRecord_ != nullptr; }

private:
    friend class ChildFlagRecord;
    friend class ErrorTaggerManager;

    struct OwnTagger
    {
    };
    /// The manager's own taggers: no object, not registered.
    ErrorTagger(OwnTagger, bool deleteTagsOnDestroy);

    ChildFlagRecord& getChildRecord();
    /// The error parent's tagger of object_, or null.
    ErrorTagger* findParentTagger() const;
    /// Takes every tag out of the list, each with a null owner.
    void takeTagsInto(qz::container::Vector<IErrorTag*>& tags);

    std::uint32_t guard_ = GUARD_ALIVE;
    objectbase::IObject* object_ = nullptr;
    std::uint32_t flags_ = 0;
    qz::container::Vector<IErrorTag*> tags_;
    bool deleteTagsOnDestroy_ = false;
    std::int32_t registryIndex_ = -1;
    std::unique_ptr<ChildFlagRecord> childRecord_;
};

} // namespace qz::engine::base::errortag
