#pragma once

// Shared by the Recording back end's objects: the state behind one RecordingPhysics, the
// formatting of log arguments, and the base every recorded object has.

#include "platform/phys/Controller.h"
#include "platform/phys/RecordingPhysics.h"
#include "platform/phys/Types.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qz::platform::phys {

/// What every object of one back end shares: the log, the injected faults, the scripts.
struct RecordingPhysics::State
{
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::map<std::string, int> failures;
    std::map<std::string, std::uint32_t> counters;
    std::map<const Controller*, std::vector<std::uint8_t>> controllerFlags;
    bool geometryOverlap = false;

    void log(const std::string& method, const std::string& arguments, const std::string& result = std::string())
    {
        std::string line = method + " - " + arguments;
        if (!result.empty()) {
            line += " -> " + result;
        }
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }

    /// Consumes one injected failure of the operation.
    bool fails(const std::string& operation)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = failures.find(operation);
        if (found == failures.end() || found->second <= 0) {
            return false;
        }
        --found->second;
        return true;
    }

    std::string nextName(const std::string& kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return kind + "#" + std::to_string(++counters[kind]);
    }

    std::uint8_t nextControllerFlags(const Controller* controller)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = controllerFlags.find(controller);
        if (found == controllerFlags.end() || found->second.empty()) {
            return 0;
        }
        const std::uint8_t flags = found->second.front();
        found->second.erase(found->second.begin());
        return flags;
    }
};

} // namespace qz::platform::phys

namespace qz::platform::phys::recording {

using State = RecordingPhysics::State;

class RecSdk;
class RecShape;
class RecActorBase;
class RecJointBase;
class RecController;
class RecControllerManager;
class RecWorld;

std::string text(float v);
std::string text(const V3& v);
std::string text(const Rot& r);
std::string text(const Pose& p);
std::string text(const FilterWords& w);
std::string text(bool b);
std::string text(const DoubleV3& v);
std::string text(const Geometry& g);
/// A geometry of a kind a shape can take.
bool knownKind(const Geometry& g);

/// Every recorded object has a name in the log.
class Named
{
public:
    virtual ~Named() = default;
    std::string name;
};

template <typename T>
std::string nameOf(const T* object)
{
    if (object == nullptr) {
        return "null";
    }
    const auto* named = dynamic_cast<const Named*>(object);
    return named != nullptr ? named->name : "?";
}

/// An object the Sdk keeps track of, so that releasing the Sdk ends what is left.
class Owned : public Named
{
public:
    explicit Owned(RecSdk& sdk);
    ~Owned() override;
    RecSdk& owner;
};

} // namespace qz::platform::phys::recording
