#pragma once

#include "qz/sys/RecordingLogger.h"

#include "qz/engine/base/streambase/IStreamHandleProperty.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/sys/ILogger.h"

#include <deque>
#include <string>
#include <vector>

namespace qz::engine::base::streambase::test {

/// Objects are the addresses of entries; nothing ever looks behind them.
class FakeObjectManager : public IStreamObjectManager
{
public:
    explicit FakeObjectManager(IStreamObjectManager* parent = nullptr) : m_parent(parent) {}

    /// `owned`: the manager the object holds (a state's or a scene owner's), or null.
    objectbase::IObject* add(const GUID& guid, handle::UH uh, IStreamObjectManager* owned = nullptr)
    {
        m_entries.push_back({guid, uh, true, owned});
        return asObject(m_entries.back());
    }
    void remove(handle::UH uh)
    {
        for (Entry& entry : m_entries)
            if (entry.uh == uh)
                entry.alive = false;
    }

    objectbase::IObject* findObjectByGUID(const GUID& guid) override
    {
        for (Entry& entry : m_entries)
            if (entry.alive && entry.guid == guid)
                return asObject(entry);
        return nullptr;
    }
    IStreamObjectManager* getParentManager() override { return m_parent; }
    objectbase::IObject* findObjectByUH(handle::UH uh) override
    {
        for (Entry& entry : m_entries)
            if (entry.alive && entry.uh == uh)
                return asObject(entry);
        return nullptr;
    }
    handle::UH getObjectUH(const objectbase::IObject& object) override { return asEntry(object).uh; }
    GUID getObjectGUID(const objectbase::IObject& object) override { return asEntry(object).guid; }
    IStreamObjectManager* getOwnedObjectManager(const objectbase::IObject& object) override
    {
        return asEntry(object).owned;
    }

private:
    struct Entry
    {
        GUID guid;
        handle::UH uh;
        bool alive;
        IStreamObjectManager* owned;
    };
    static objectbase::IObject* asObject(Entry& entry) { return reinterpret_cast<objectbase::IObject*>(&entry); }
    static const Entry& asEntry(const objectbase::IObject& object)
    {
        return *reinterpret_cast<const Entry*>(&object);
    }

    IStreamObjectManager* m_parent;
    std::deque<Entry> m_entries;
};

using RecordingLogger = qz::sys::test::RecordingLogger;

/// A handle property that records what deferred resolution sets on which node.
class RecordingHandleProperty : public IStreamHandleProperty
{
public:
    RecordingHandleProperty(const char* name, int typeCode) : m_name(name), m_typeCode(typeCode) {}

    const char* getName() const override { return m_name; }
    int getValueTypeCode() const override { return m_typeCode; }
    void setUH(objectbase::IObject* node, handle::UH value) override
    {
        lastNode = node;
        single = value;
        ++setCount;
    }
    void setUHArray(objectbase::IObject* node, const qz::container::Vector<handle::UH>& values) override
    {
        lastNode = node;
        array.assign(values.begin(), values.end());
        ++setCount;
    }

    void setSCH(objectbase::IObject* node, const handle::StateContextHandle& value) override
    {
        lastNode = node;
        schs.assign(1, value);
        ++setCount;
    }
    void setSCHArray(objectbase::IObject* node, const qz::container::Vector<handle::StateContextHandle>& values) override
    {
        lastNode = node;
        schs.assign(values.begin(), values.end());
        ++setCount;
    }
    void setGCH(objectbase::IObject* node, const handle::GlobalContextHandle& value) override
    {
        lastNode = node;
        gchs.assign(1, value);
        ++setCount;
    }
    void setGCHArray(objectbase::IObject* node, const qz::container::Vector<handle::GlobalContextHandle>& values) override
    {
        lastNode = node;
        gchs.assign(values.begin(), values.end());
        ++setCount;
    }

    objectbase::IObject* lastNode = nullptr;
    handle::UH single{0xDEADu};
    std::vector<handle::UH> array;
    std::vector<handle::StateContextHandle> schs;
    std::vector<handle::GlobalContextHandle> gchs;
    int setCount = 0;

private:
    const char* m_name;
    int m_typeCode;
};

} // namespace qz::engine::base::streambase::test
