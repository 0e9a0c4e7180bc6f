#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"

#include <vector>

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {

class IStreamHandleProperty;

/// A handle-valued property read before the objects it refers to exist: the GUIDs read
/// for it (one per element, one for a single handle) wait here until the whole stream
/// is read.
struct UHFixup
{
    IStreamHandleProperty* property = nullptr;
    objectbase::IObject* node = nullptr;
    qz::container::Vector<GUID> guids;
};

/// A deferred state context handle property: two GUIDs per element.
struct SCHFixup
{
    IStreamHandleProperty* property = nullptr;
    objectbase::IObject* node = nullptr;
    qz::container::Vector<GUID> contexts;
    qz::container::Vector<GUID> objects;
};

/// A deferred global context handle property: three GUIDs per element.
struct GCHFixup
{
    IStreamHandleProperty* property = nullptr;
    objectbase::IObject* node = nullptr;
    qz::container::Vector<GUID> states;
    qz::container::Vector<GUID> contexts;
    qz::container::Vector<GUID> objects;
};

/// The deferred references of an input stream, resolved by `finishReading`.
class ObjectInputStreamPropertyResolver
{
public:
    void addUHFixup(UHFixup&& fixup) { m_uhFixups.push_back(std::move(fixup)); }
    void addSCHFixup(SCHFixup&& fixup) { m_schFixups.push_back(std::move(fixup)); }
    void addGCHFixup(GCHFixup&& fixup) { m_gchFixups.push_back(std::move(fixup)); }
    std::vector<UHFixup>& getUHFixups() { return m_uhFixups; }
    const std::vector<UHFixup>& getUHFixups() const { return m_uhFixups; }
    std::vector<SCHFixup>& getSCHFixups() { return m_schFixups; }
    std::vector<GCHFixup>& getGCHFixups() { return m_gchFixups; }
    void clear()
    {
        m_uhFixups.clear();
        m_schFixups.clear();
        m_gchFixups.clear();
    }

private:
    std::vector<UHFixup> m_uhFixups;
    std::vector<SCHFixup> m_schFixups;
    std::vector<GCHFixup> m_gchFixups;
};

} // namespace qz::engine::base::streambase
