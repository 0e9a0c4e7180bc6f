#pragma once

#include "qz/string/TemporaryHeapString.h"

#include <cstdint>

namespace qz::engine::base::treebase {
class IEditableObjectTreeNode;
}

namespace qz::engine::base::errortag {
class ErrorTagger;
class IErrorTag;
} // namespace qz::engine::base::errortag

namespace qz::engine::base::errortag::util {

/// Produces the error dump the error module hands to the editor, and tells whether the
/// editor's copy is out of date. Error tags are switched off, so the dump is a fixed notice;
/// the line of a tag is still formed here. Used from the main thread only.
class ErrorTagDumper
{
public:
    /// Turns a node into the text shown in a dump line's object field.
    class IReadableGUIDConstructor
    {
    public:
        virtual ~IReadableGUIDConstructor() = default;
        virtual qz::string::TemporaryHeapString getReadableGUID(treebase::IEditableObjectTreeNode& node) = 0;
    };

    /// The byte between the fields of a dump line.
    static constexpr char FIELD_SEPARATOR = '\xAE';
    /// The two stamps of the fixed notice.
    static constexpr std::int32_t NOTICE_STAMP = 123;

    /// Not owned; null shows nodes by their GUID text.
    void setReadableGUIDConstructor(IReadableGUIDConstructor* constructor) { readableGUIDConstructor_ = constructor; }

    /// The dump text and its two stamps (revision and content).
    void buildDump(qz::string::TemporaryHeapString& text, std::int32_t& revisionStamp,
                   std::int32_t& contentStamp) const;
    /// Whether a dump made now would differ from the one last delivered; rebuilds the cache
    /// when the manager's revision or the flag moved on.
    bool hasDumpChanged(bool includeIgnored);
    /// Builds the dump afresh, records it as delivered and returns a copy of it.
    qz::string::TemporaryHeapString createDump(bool includeIgnored);
    /// Makes the next question answer that the dump changed (after an ignore or a
    /// break-on-trigger mark changed).
    void resetDeliveredStamps();

    /// Appends the five-field line of tag, held by tagger, ending in CR LF.
    void appendTagLine(const ErrorTagger& tagger, const IErrorTag& tag, qz::string::TemporaryHeapString& text) const;
    /// Whether the ignore database leaves tag out of a dump without ignored tags.
    static bool isTagIgnored(const ErrorTagger& tagger, const IErrorTag& tag);

    const qz::string::TemporaryHeapString& getCachedText() const { return cachedText_; }

private:
    IReadableGUIDConstructor* readableGUIDConstructor_ = nullptr;
    qz::string::TemporaryHeapString cachedText_;
    std::int32_t cachedRevisionStamp_ = -1;
    std::int32_t cachedContentStamp_ = 0;
    bool cachedIncludeIgnored_ = false;
    std::int32_t deliveredRevisionStamp_ = -1;
    std::int32_t deliveredContentStamp_ = 0;
};

} // namespace qz::engine::base::errortag::util
