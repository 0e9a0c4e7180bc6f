#include "qz/engine/base/errortag/ErrorTagger.h"

#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/engine/base/errortag/ErrorTaggerManager.h"
#include "qz/engine/base/errortag/IErrorTag.h"
#include "qz/engine/base/errortag/IErrorTaggerParentManager.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"

#include <unordered_set>

namespace qz::engine::base::errortag {

namespace {

/// What a tagger with these flags hands on to its ancestors: info and debug tags never do.
std::uint32_t getPropagatedValue(std::uint32_t flags)
{
    std::uint32_t value = flags & ErrorTagKind::CHILD_MASK;
    if ((flags & ErrorTagKind::ERROR_MASK) != 0)
        value |= ErrorTagKind::ChildErrorsExist;
    if ((flags & ErrorTagKind::Warning) != 0)
        value |= ErrorTagKind::ChildWarningsExist;
    return value;
}

} // namespace

/// What one tagger has handed on to its ancestors, and what its descendants handed to it:
/// the records of descendants whose last value was not 0, so that an ancestor recomputes its
/// child flags from the remaining ones without walking the tree. Every ancestor holds an
/// entry for each such descendant, not only the parent.
class ChildFlagRecord
{
public:
    explicit ChildFlagRecord(ErrorTagger& tagger) : tagger_(tagger) {}

    /// Leaves every ancestor record that holds this one (each recomputes its child flags) and
    /// drops the back links of the records this one holds, so no record ever points at a
    /// freed one: a tagger may die while ancestors still list it, e.g. with child flags of
    /// its own or after its node moved.
    ~ChildFlagRecord()
    {
        for (ChildFlagRecord* descendant : descendants_)
            descendant->holders_.erase(this);
        const std::unordered_set<ChildFlagRecord*> holders = std::move(holders_);
        for (ChildFlagRecord* holder : holders)
            holder->updateChild(*this, 0);
    }

    ChildFlagRecord(const ChildFlagRecord&) = delete;
    ChildFlagRecord& operator=(const ChildFlagRecord&) = delete;

    /// descendant's tagger now hands on value: a value keeps it among the descendants, 0
    /// removes it. The child flags are then recomputed from the remaining descendants, also
    /// for a value that is not 0: a descendant whose value shrinks (its errors resolved while
    /// warnings stay, or its own flags withdrawn before a move) must not leave a child flag
    /// standing.
    void updateChild(ChildFlagRecord& descendant, std::uint32_t value)
    {
        if (value != 0)
        {
            descendants_.insert(&descendant);
            descendant.holders_.insert(this);
        }
        else
        {
            descendants_.erase(&descendant);
            descendant.holders_.erase(this);
        }
        std::uint32_t& flags = tagger_.flags_;
        flags &= ~ErrorTagKind::CHILD_MASK;
        for (const ChildFlagRecord* record : descendants_)
            flags |= getPropagatedValue(record->tagger_.flags_);
    }

    std::uint32_t lastValue = 0;

private:
    ErrorTagger& tagger_;
    std::unordered_set<ChildFlagRecord*> descendants_;
    /// The records that list this one among their descendants.
    std::unordered_set<ChildFlagRecord*> holders_;
};

namespace {

IErrorTaggerParentManager* s_parentManager = nullptr;

void bumpManagerRevision()
{
    if (ErrorTaggerManager* manager = ErrorTaggerManager::findInstance())
        manager->bumpRevision();
}

} // namespace

ErrorTagger::ErrorTagger(objectbase::IObject* object) : object_(object)
{
    ErrorTaggerManager::getInstance()->registerTagger(this);
}

ErrorTagger::ErrorTagger(OwnTagger, bool deleteTagsOnDestroy) : deleteTagsOnDestroy_(deleteTagsOnDestroy) {}

ErrorTagger::~ErrorTagger()
{
    ErrorTaggerManager* manager = ErrorTaggerManager::findInstance();
    if (manager != nullptr)
        manager->unregisterTagger(this);
    if (tags_.size() > 0)
        bumpManagerRevision();

    if (deleteTagsOnDestroy_)
    {
        clearTags();
    }
    else
    {
        flags_ &= ErrorTagKind::CHILD_MASK;
        propagateFlags();

        ErrorTagger* target = findParentTagger();
        if (target == nullptr && manager != nullptr)
            target = &manager->getOrphanTagger();
        qz::container::Vector<IErrorTag*> tags;
        takeTagsInto(tags);
        for (IErrorTag* tag : tags)
        {
            // Without a tagger to take them (the manager already gone) the tags go with us.
            if (target == nullptr || target == this)
            {
                delete tag;
                continue;
            }
            tag->makeOrphan();
            target->addTag(tag);
        }
        updateFlags();
        propagateFlags();
    }

    childRecord_.reset();
    object_ = nullptr;
    guard_ = GUARD_DEAD;
}

void ErrorTagger::setParentManager(IErrorTaggerParentManager* parentManager)
{
    s_parentManager = parentManager;
}

IErrorTaggerParentManager* ErrorTagger::getParentManager()
{
    return s_parentManager;
}

void ErrorTagger::addTag(IErrorTag* tag)
{
    if (tag == nullptr)
        return;
    tag->setOwnerTagger(this);
    tags_.pushBack(tag);
    updateFlags();
    propagateFlags();
}

void ErrorTagger::clearTags()
{
    flags_ = 0;
    qz::container::Vector<IErrorTag*> tags;
    takeTagsInto(tags);
    for (IErrorTag* tag : tags)
        delete tag;
    if (tags.size() > 0)
        bumpManagerRevision();
    updateFlags();
    propagateFlags();
}

void ErrorTagger::purgeResolvedTags()
{
    if (childRecord_ == nullptr)
        return;
    qz::container::Vector<IErrorTag*> resolved;
    for (IErrorTag* tag : tags_)
    {
        if (tag->isActive())
            continue;
        tag->setOwnerTagger(nullptr);
        resolved.pushBack(tag);
    }
    for (std::uint32_t i = resolved.size(); i > 0; --i)
    {
        IErrorTag* tag = resolved[i - 1];
        tags_.remove(tag);
        delete tag;
    }
    if (resolved.size() > 0)
        bumpManagerRevision();
    updateFlags();
    propagateFlags();
}

void ErrorTagger::updateFlags()
{
    flags_ &= ErrorTagKind::CHILD_MASK;
    for (const IErrorTag* tag : tags_)
        if (tag->isActive())
            flags_ |= tag->getTagKind();
}

void ErrorTagger::propagateFlags()
{
    ChildFlagRecord& record = getChildRecord();
    const std::uint32_t value = getPropagatedValue(flags_);
    if (value == record.lastValue)
        return;
    if (object_ != nullptr && s_parentManager != nullptr)
    {
        for (treebase::IObjectTreeNode* ancestor = s_parentManager->getErrorParent(object_); ancestor != nullptr;
             ancestor = s_parentManager->getErrorParent(ancestor))
        {
            if (ErrorTagger* tagger = ancestor->getErrorTagger())
                tagger->getChildRecord().updateChild(record, value);
        }
    }
    record.lastValue = value;
}

void ErrorTagger::refreshFlags()
{
    updateFlags();
    propagateFlags();
}

void ErrorTagger::withdrawOwnFlags()
{
    flags_ &= ErrorTagKind::CHILD_MASK;
    propagateFlags();
    updateFlags();
}

void ErrorTagger::onBreakpoint(qz::memory::breakpoint::IBreakpoint* /*breakpoint*/, std::uint32_t /*flags*/)
{
    refreshFlags();
}

bool ErrorTagger::hasErrors() const
{
    return (flags_ & ErrorTagKind::ERROR_MASK) != 0;
}

bool ErrorTagger::hasWarnings() const
{
    return (flags_ & ErrorTagKind::Warning) != 0;
}

bool ErrorTagger::hasChildErrors() const
{
    return (flags_ & ErrorTagKind::ChildErrorsExist) != 0;
}

bool ErrorTagger::hasChildWarnings() const
{
    return (flags_ & ErrorTagKind::ChildWarningsExist) != 0;
}

std::int32_t ErrorTagger::countErrors() const
{
    std::int32_t count = 0;
    for (const IErrorTag* tag : tags_)
    {
        const std::uint32_t kind = tag->getTagKind();
        if (tag->isActive() && (kind == ErrorTagKind::CriticalError || kind == ErrorTagKind::Error))
            ++count;
    }
    return count;
}

std::int32_t ErrorTagger::countWarnings() const
{
    std::int32_t count = 0;
    for (const IErrorTag* tag : tags_)
        if (tag->isActive() && tag->getTagKind() == ErrorTagKind::Warning)
            ++count;
    return count;
}

ChildFlagRecord& ErrorTagger::getChildRecord()
{
    if (childRecord_ == nullptr)
        childRecord_ = std::make_unique<ChildFlagRecord>(*this);
    return *childRecord_;
}

ErrorTagger* ErrorTagger::findParentTagger() const
{
    if (object_ == nullptr || s_parentManager == nullptr)
        return nullptr;
    treebase::IObjectTreeNode* parent = s_parentManager->getErrorParent(object_);
    return parent != nullptr ? parent->getErrorTagger() : nullptr;
}

void ErrorTagger::takeTagsInto(qz::container::Vector<IErrorTag*>& tags)
{
    for (IErrorTag* tag : tags_)
    {
        tag->setOwnerTagger(nullptr);
        tags.pushBack(tag);
    }
    tags_.clearAndFree();
}

} // namespace qz::engine::base::errortag
