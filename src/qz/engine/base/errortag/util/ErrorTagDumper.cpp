#include "qz/engine/base/errortag/util/ErrorTagDumper.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/NameCheck.h"
#include "qz/engine/base/errortag/ErrorTagKind.h"
#include "qz/engine/base/errortag/ErrorTagger.h"
#include "qz/engine/base/errortag/ErrorTaggerManager.h"
#include "qz/engine/base/errortag/IErrorTag.h"
#include "qz/engine/base/errortag/util/ErrorIgnoreDatabase.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/string/DynamicString.h"

#include <cstring>

namespace qz::engine::base::errortag::util {

namespace {

using qz::string::TemporaryHeapString;

const char NOTICE[] = "INFO\xAE\xAE\xAE"
                      "Error tags are disabled in the build.";

bool hasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

void appendGUIDText(const GUID& guid, TemporaryHeapString& text)
{
    char buffer[GUID::TEXT_CAPACITY];
    guid.format(buffer, sizeof(buffer));
    text.appendText(buffer);
}

} // namespace

void ErrorTagDumper::buildDump(TemporaryHeapString& text, std::int32_t& revisionStamp,
                               std::int32_t& contentStamp) const
{
    // Error tags are switched off: no tag exists, whatever the taggers hold, and the editor
    // is told so.
    text = TemporaryHeapString(NOTICE);
    revisionStamp = NOTICE_STAMP;
    contentStamp = NOTICE_STAMP;
}

bool ErrorTagDumper::hasDumpChanged(bool includeIgnored)
{
    const std::int32_t revision = ErrorTaggerManager::getInstance()->getRevision();
    if (deliveredRevisionStamp_ == revision)
        return false;
    if (cachedRevisionStamp_ != revision || cachedIncludeIgnored_ != includeIgnored)
    {
        buildDump(cachedText_, cachedRevisionStamp_, cachedContentStamp_);
        cachedIncludeIgnored_ = includeIgnored;
    }
    return deliveredContentStamp_ != cachedContentStamp_;
}

TemporaryHeapString ErrorTagDumper::createDump(bool includeIgnored)
{
    buildDump(cachedText_, cachedRevisionStamp_, cachedContentStamp_);
    cachedIncludeIgnored_ = includeIgnored;
    deliveredRevisionStamp_ = cachedRevisionStamp_;
    deliveredContentStamp_ = cachedContentStamp_;
    return cachedText_;
}

void ErrorTagDumper::resetDeliveredStamps()
{
    deliveredRevisionStamp_ = -1;
    deliveredContentStamp_ = 0;
}

void ErrorTagDumper::appendTagLine(const ErrorTagger& tagger, const IErrorTag& tag, TemporaryHeapString& text) const
{
    text.appendText(ErrorTagKind::getName(tag.getTagKind()));
    if (tag.isOrphan())
        text.appendText("(Orphan)");
    else if (!tag.isActive())
        text.appendText("(Resolved)");
    if (tag.isBreakOnTrigger())
        text.appendText("(BreakOnTrigger)");
    text.appendChar(FIELD_SEPARATOR);

    const char* tagType = tag.getTagType();
    const bool custom = tagType != nullptr && std::strcmp(tagType, "CustomTagType") == 0;
    text.appendText(custom ? "--" : tag.getTagId());
    text.appendChar(FIELD_SEPARATOR);

    objectbase::IObject* object = tagger.getObject();
    if (auto* node = dynamic_cast<treebase::IEditableObjectTreeNode*>(object))
    {
        if (readableGUIDConstructor_ != nullptr)
            text.appendString(readableGUIDConstructor_->getReadableGUID(*node));
        else
            appendGUIDText(node->getGUID(), text);
    }
    else if (object != nullptr || tag.getObjectGUID() == GUID_NONE)
    {
        text.appendText("GUID_NONE");
    }
    else
    {
        text.appendText("(DeletedByGame) ");
        appendGUIDText(tag.getObjectGUID(), text);
    }
    text.appendChar(FIELD_SEPARATOR);

    // Line breaks in any of the texts would split the line, so they become blanks here
    // whatever the tag's type.
    TemporaryHeapString body;
    if (!custom && hasText(tagType) && hasText(tag.getTagDetail()))
    {
        body.appendText(tagType);
        body.appendChar(' ');
        body.appendText(tag.getTagDetail());
        body.appendText(", ");
    }
    body.appendText(tag.getMessage());
    if (custom || (hasText(tagType) && hasText(tag.getTagDetail())))
    {
        if (!tag.getDescriptionPart1().isEmpty())
        {
            body.appendChar(' ');
            body.appendText(tag.getDescriptionPart1().getChars());
        }
        body.appendText(tag.getDescriptionPart2().getChars());
        body.appendText(tag.getDescriptionPart3().getChars());
        body.appendText(tag.getDescriptionPart4().getChars());
    }
    makeSingleLine(body);
    text.appendString(body);
    text.appendChar(FIELD_SEPARATOR);

    text.appendText(tag.getMapName().getChars());
    text.appendText("\r\n");
}

bool ErrorTagDumper::isTagIgnored(const ErrorTagger& tagger, const IErrorTag& tag)
{
    GUID guid = GUID_NONE;
    if (objectbase::IObject* object = tagger.getObject())
    {
        if (const auto* node = dynamic_cast<const treebase::IEditableObjectTreeNode*>(object))
            guid = node->getGUID();
    }
    else
    {
        guid = tag.getObjectGUID();
    }
    return ErrorIgnoreDatabase::getInstance()->isIgnored(guid, tag.getTagId());
}

} // namespace qz::engine::base::errortag::util
