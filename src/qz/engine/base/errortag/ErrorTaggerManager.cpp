#include "qz/engine/base/errortag/ErrorTaggerManager.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/engine/base/errortag/ErrorTagger.h"
#include "qz/engine/base/errortag/IErrorTag.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/lang/SingletonsHolder.h"
#include "qz/memory/breakpoint/BreakpointManager.h"
#include "qz/memory/breakpoint/IBreakpoint.h"
#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/CriticalSectionLock.h"

#include <cstring>

namespace qz::engine::base::errortag {

namespace {

ErrorTaggerManager* s_instance = nullptr;
/// The holder that deletes the manager at shutdown; taken back by destroyInstance.
qz::lang::SingletonPointerHolderBase* s_holder = nullptr;

/// Guards the manager and its creation. Never destroyed: taggers that die during exit
/// still take it.
qz::sys::thread::CriticalSection& getLock()
{
    static auto* lock = new qz::sys::thread::CriticalSection(100);
    return *lock;
}

IErrorTag* findTagIn(const ErrorTagger& tagger, const char* tagId)
{
    if (tagId == nullptr)
        return nullptr;
    for (std::uint32_t i = 0; i < tagger.getNumTags(); ++i)
    {
        IErrorTag* tag = tagger.getTag(i);
        if (tag->getTagId() != nullptr && std::strcmp(tag->getTagId(), tagId) == 0)
            return tag;
    }
    return nullptr;
}

/// Whether the tagger belongs to a live editable node whose GUID prints as guidText.
bool isTaggerOf(const ErrorTagger& tagger, const char* guidText)
{
    const auto* node = dynamic_cast<const treebase::IEditableObjectTreeNode*>(tagger.getObject());
    if (node == nullptr)
        return false;
    char text[GUID::TEXT_CAPACITY];
    node->getGUID().format(text, sizeof(text));
    return std::strcmp(text, guidText) == 0;
}

} // namespace

ErrorTaggerManager* ErrorTaggerManager::getInstance()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    if (s_instance == nullptr)
    {
        s_instance = new ErrorTaggerManager();
        // The holder deletes the manager at shutdown; the destructor clears s_instance only
        // at its end, so the tags and taggers it deletes still reach it.
        if (qz::lang::SingletonsHolder* holders = qz::lang::SingletonsHolderImpl::getInstance())
        {
            s_holder = new qz::lang::SingletonPointerHolder<ErrorTaggerManager>(s_instance);
            holders->addSingleton(s_holder);
        }
    }
    return s_instance;
}

ErrorTaggerManager* ErrorTaggerManager::findInstance()
{
    return s_instance;
}

void ErrorTaggerManager::destroyInstance()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    if (s_instance == nullptr)
        return;
    // Withdrawing leaves the holder to us; deleting it deletes the manager.
    qz::lang::SingletonPointerHolderBase* holder = s_holder;
    if (holder != nullptr)
    {
        if (qz::lang::SingletonsHolder* holders = qz::lang::SingletonsHolderImpl::getInstance())
            holders->removeSingleton(s_instance);
        delete holder;
    }
    else
    {
        delete s_instance;
    }
}

ErrorTaggerManager::ErrorTaggerManager()
    : globalTagger_(new ErrorTagger(ErrorTagger::OwnTagger{}, false))
    , orphanTagger_(new ErrorTagger(ErrorTagger::OwnTagger{}, true))
    , breakpointManager_(new qz::memory::breakpoint::BreakpointManager())
{
    breakpointManager_->setListener(this);
}

ErrorTaggerManager::~ErrorTaggerManager()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    // Taggers of nodes that outlive the manager must not point into its registry.
    for (ErrorTagger* tagger : registry_)
        tagger->registryIndex_ = -1;
    registry_.clearAndFree();

    delete globalTagger_;
    globalTagger_ = nullptr;
    delete orphanTagger_;
    orphanTagger_ = nullptr;
    delete breakpointManager_;
    breakpointManager_ = nullptr;
    mapName_.release();
    if (s_instance == this)
    {
        s_instance = nullptr;
        s_holder = nullptr;
    }
}

void ErrorTaggerManager::registerTagger(ErrorTagger* tagger)
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    if (tagger == nullptr || tagger->registryIndex_ != -1)
        return;
    tagger->registryIndex_ = static_cast<std::int32_t>(registry_.size());
    registry_.pushBack(tagger);
}

void ErrorTaggerManager::unregisterTagger(ErrorTagger* tagger)
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    if (tagger == nullptr || tagger->registryIndex_ < 0)
        return;
    const auto index = static_cast<std::uint32_t>(tagger->registryIndex_);
    if (index >= registry_.size() || registry_[index] != tagger)
        return;
    ErrorTagger* last = registry_[registry_.size() - 1];
    registry_[index] = last;
    last->registryIndex_ = static_cast<std::int32_t>(index);
    registry_.popBack();
    tagger->registryIndex_ = -1;
}

void ErrorTaggerManager::setMapName(const qz::string::DynamicString& mapName)
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    mapName_ = mapName;
}

void ErrorTaggerManager::addTag(std::uint32_t kind, objectbase::IObject* object, IErrorTag* tag)
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    ++revision_;
    if (tag == nullptr)
        return;
    if (kind == ErrorTagKind::ChildErrorsExist || kind == ErrorTagKind::ChildWarningsExist)
    {
        delete tag;
        return;
    }
    if (kind == ErrorTagKind::CriticalError || kind == ErrorTagKind::Error)
        ++errorCount_;
    else if (kind == ErrorTagKind::Warning)
        ++warningCount_;

    if (object == nullptr)
    {
        globalTagger_->addTag(tag);
    }
    else if (ErrorTagger* tagger = object->getErrorTagger())
    {
        tagger->addTag(tag);
    }
    else
    {
        tag->makeOrphan();
        orphanTagger_->addTag(tag);
    }
}

IErrorTag* ErrorTaggerManager::findTag(const char* guidText, const char* tagId) const
{
    const bool noGUID = guidText == nullptr || guidText[0] == '\0' || std::strcmp(guidText, "GUID_NONE") == 0;
    if (!noGUID)
    {
        for (const ErrorTagger* tagger : registry_)
            if (isTaggerOf(*tagger, guidText))
                if (IErrorTag* tag = findTagIn(*tagger, tagId))
                    return tag;
        // The manager's own taggers have no object, so a GUID never names them.
        return nullptr;
    }
    if (IErrorTag* tag = findTagIn(*globalTagger_, tagId))
        return tag;
    return findTagIn(*orphanTagger_, tagId);
}

void ErrorTaggerManager::clearAllTags()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    ++revision_;
    // By index: clearing never changes the registry, but a tag's destructor is outside code.
    for (std::uint32_t i = 0; i < registry_.size(); ++i)
        registry_[i]->clearTags();
    globalTagger_->clearTags();
    orphanTagger_->clearTags();
}

void ErrorTaggerManager::clearResolvedTags()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    ++revision_;
    for (std::uint32_t i = 0; i < registry_.size(); ++i)
        registry_[i]->purgeResolvedTags();
    globalTagger_->purgeResolvedTags();
    orphanTagger_->purgeResolvedTags();
}

void ErrorTaggerManager::updateBreakpoints()
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    breakpointManager_->update();
}

void ErrorTaggerManager::onBreakpoint(qz::memory::breakpoint::IBreakpoint* breakpoint, std::uint32_t flags)
{
    qz::sys::thread::CriticalSectionLock lock(getLock());
    // The breakpoints of this manager are registered by tags, which keep themselves in the
    // breakpoint's user data.
    auto* tag = breakpoint != nullptr ? reinterpret_cast<IErrorTag*>(breakpoint->getUserData()) : nullptr;
    if (tag != nullptr)
    {
        if (ErrorTagger* owner = tag->getOwnerTagger())
        {
            owner->onBreakpoint(breakpoint, flags);
        }
        else
        {
            for (std::uint32_t i = 0; i < registry_.size(); ++i)
                registry_[i]->onBreakpoint(breakpoint, flags);
        }
        globalTagger_->onBreakpoint(breakpoint, flags);
        orphanTagger_->onBreakpoint(breakpoint, flags);
    }
    ++revision_;
}

} // namespace qz::engine::base::errortag
