#pragma once

#include "qz/container/Vector.h"
#include "qz/memory/breakpoint/IBreakpointListener.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::lang {
template <typename T>
class SingletonPointerHolder;
}

namespace qz::memory::breakpoint {
class BreakpointManager;
}

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::errortag {

class ErrorTagger;
class IErrorTag;

/// The process-wide register of error taggers. Owns a tagger for tags that concern no object
/// (the global tagger) and one for tags whose object is gone (the orphan tagger, which
/// deletes its tags with itself), the current map name, a revision counter that every change
/// of the dump raises, counters of errors and warnings, and a breakpoint manager whose
/// breakpoints watch tags' problems. One re-entrant lock guards it; the getters,
/// bumpRevision and findTag take no lock.
class ErrorTaggerManager : public qz::memory::breakpoint::IBreakpointListener
{
public:
    /// Creates the manager on the first call, under the lock, and hands it to the engine's
    /// singletons holder.
    static ErrorTaggerManager* getInstance();
    /// The manager when one exists; never creates one.
    static ErrorTaggerManager* findInstance();
    /// Deletes the manager when one exists.
    static void destroyInstance();

    ErrorTaggerManager(const ErrorTaggerManager&) = delete;
    ErrorTaggerManager& operator=(const ErrorTaggerManager&) = delete;

    /// Adds a tagger that is not registered yet.
    void registerTagger(ErrorTagger* tagger);
    /// Moves the last tagger into the freed place; an unregistered tagger changes nothing.
    void unregisterTagger(ErrorTagger* tagger);
    std::uint32_t getNumTaggers() const { return registry_.size(); }
    ErrorTagger* getTagger(std::uint32_t index) const
    {
        return index < registry_.size() ? registry_[index] : nullptr;
    }

    void setMapName(const qz::string::DynamicString& mapName);
    const qz::string::DynamicString& getMapName() const { return mapName_; }

    void bumpRevision() { ++revision_; }
    /// Counts every change that can alter the dump; wraps around.
    std::int32_t getRevision() const { return static_cast<std::int32_t>(revision_); }
    std::uint32_t getErrorCount() const { return errorCount_; }
    std::uint32_t getWarningCount() const { return warningCount_; }

    /// Hands tag (owned from here on) to object's tagger, to the orphan tagger when object
    /// has none (the tag made an orphan), or to the global tagger when object is null. A tag
    /// of a child-flag kind is deleted.
    void addTag(std::uint32_t kind, objectbase::IObject* object, IErrorTag* tag);
    /// The first tag with the id in the tagger of the live editable node whose GUID text is
    /// guidText; with no GUID (null, empty or "GUID_NONE") in the global, then the orphan
    /// tagger. Null when nothing matches.
    IErrorTag* findTag(const char* guidText, const char* tagId) const;
    void clearAllTags();
    void clearResolvedTags();
    /// Runs the check of every breakpoint, in the breakpoint manager's order.
    void updateBreakpoints();
    /// Refreshes the tagger that owns the breakpoint's tag, or every tagger when the tag has
    /// none; always raises the revision.
    void onBreakpoint(qz::memory::breakpoint::IBreakpoint* breakpoint, std::uint32_t flags) override;

    ErrorTagger& getGlobalTagger() const { return *globalTagger_; }
    ErrorTagger& getOrphanTagger() const { return *orphanTagger_; }
    qz::memory::breakpoint::BreakpointManager& getBreakpointManager() const { return *breakpointManager_; }

    bool isShowErrorVisualization() const { return showErrorVisualization_; }
    void setShowErrorVisualization(bool show) { showErrorVisualization_ = show; }
    bool isShowWarningVisualization() const { return showWarningVisualization_; }
    void setShowWarningVisualization(bool show) { showWarningVisualization_ = show; }

private:
    ErrorTaggerManager();
    /// Deletes the global tagger (its tags go to the orphan tagger), then the orphan tagger
    /// (deleting its tags), then the breakpoint manager.
    ~ErrorTaggerManager() override;

    template <typename>
    friend class qz::lang::SingletonPointerHolder;

    qz::container::Vector<ErrorTagger*> registry_;
    qz::string::DynamicString mapName_;
    ErrorTagger* globalTagger_ = nullptr;
    ErrorTagger* orphanTagger_ = nullptr;
    std::uint32_t revision_ = 0;
    std::uint32_t errorCount_ = 0;
    std::uint32_t warningCount_ = 0;
    bool showErrorVisualization_ = true;
    bool showWarningVisualization_ = true;
    qz::memory::breakpoint::BreakpointManager* breakpointManager_ = nullptr;
};

} // namespace qz::engine::base::errortag
