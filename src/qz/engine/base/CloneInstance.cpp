#include "qz/engine/base/CloneInstance.h"

#include "qz/engine/base/CloneInputStream.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/SizeChunkHeader.h"

#include <string>

namespace qz::engine::base {

namespace {

/// Gives object, its components and its children names no other instance bears: a taken
/// name loses its trailing digits and gets 2, 3 and so on.
void makeUniqueName(objectbase::ObjectManager& manager, InstanceBase* object)
{
    const qz::string::DynamicString old = object->getName();
    if (!old.isEmpty())
    {
        object->setName(qz::string::DynamicString());
        qz::string::DynamicString candidate = old;
        std::string base = old.getChars();
        while (!base.empty() && base.back() >= '0' && base.back() <= '9')
            base.pop_back();
        for (std::uint64_t n = 2;
             manager.findObjectByName(candidate, InstanceBase::getStaticObjectClass()) != nullptr; ++n)
            candidate = qz::string::DynamicString((base + std::to_string(n)).c_str());
        object->setName(candidate);
    }
    for (std::int32_t i = 0; i < object->getNumComponents(); ++i)
        makeUniqueName(manager, object->getComponent(i));
    for (std::int32_t i = 0; i < object->getNumChildren(); ++i)
        makeUniqueName(manager, object->getChild(i));
}

} // namespace

class CloneInstance::Impl
{
public:
    explicit Impl(const qz::container::Vector<InstanceBase*>& sources)
        : m_out(instancerecord::MODE_FILE, sourceManager(sources))
    {
        m_out.write32(sources.size());
        for (InstanceBase* source : sources)
        {
            m_out.writeUH(source != nullptr ? source->getTypeUH() : handle::UH_NONE);
            streambase::SizeChunkHeader chunk;
            m_out.writeChunkHeader(chunk);
            if (source != nullptr)
                source->write(m_out);
            m_out.endChunk(chunk);
        }
        m_out.finalize();
    }

    bool clone(objectbase::ObjectManager* objectManager, typebase::TypeManager* typeManager,
               InstanceManager* instanceManager, qz::container::Vector<InstanceBase*>& out)
    {
        m_failed = 0;
        if (objectManager == nullptr || instanceManager == nullptr || m_out.hasError())
            return false;
        CloneInputStream in(objectManager->getStreamObjectManager(), m_out.getData(), m_out.getSize(), typeManager,
                            instanceManager);
        const std::uint32_t first = out.size();
        const std::uint32_t count = in.read32();
        for (std::uint32_t i = 0; i < count && !in.hasError(); ++i)
        {
            handle::UH type;
            GUID typeGUID;
            in.readUHWithGUID(type, typeGUID, true);
            const std::uint32_t size = in.read32();
            if (in.hasError() || size > in.getBytesLeft())
            {
                ++m_failed;
                break;
            }
            const std::uint32_t end = in.getPosition() + size;
            InstanceBase* object =
                type != handle::UH_NONE ? instanceManager->createNewInstanceOrComponent(nullptr, type) : nullptr;
            if (object == nullptr)
            {
                in.skip(size);
                ++m_failed;
                continue;
            }
            instanceManager->registerInstance(object);
            InstanceBase* root = instanceManager->getContextInstanceRoot();
            if (ComponentBase* component = ComponentBase::cast(root))
                root = component->getFinalOwner();
            if (root != nullptr)
                root->addChild(object);
            object->read(in, false);
            // The next record starts after this one's size, whatever the read made of it.
            if (in.getPosition() < end)
                in.skip(end - in.getPosition());
            else if (in.getPosition() > end)
                in.setError();
            out.pushBack(object);
        }
        in.finishReading();
        for (std::uint32_t i = first; i < out.size(); ++i)
            makeUniqueName(*objectManager, out[i]);
        bool started = true;
        for (std::uint32_t i = first; i < out.size(); ++i)
            started = out[i]->start() && started;
        return started;
    }

    std::uint32_t getFailed() const { return m_failed; }

private:
    static streambase::IStreamObjectManager* sourceManager(const qz::container::Vector<InstanceBase*>& sources)
    {
        objectbase::ObjectManager* manager =
            !sources.empty() && sources[0] != nullptr ? sources[0]->getObjectManager() : nullptr;
        return manager != nullptr ? manager->getStreamObjectManager() : nullptr;
    }

    streambase::ObjectOutputStream m_out;
    std::uint32_t m_failed = 0;
};

CloneInstance::CloneInstance(const qz::container::Vector<InstanceBase*>& sources)
    : m_impl(std::make_unique<Impl>(sources))
{
}

CloneInstance::~CloneInstance() = default;

bool CloneInstance::clone(objectbase::ObjectManager* objectManager, typebase::TypeManager* typeManager,
                          InstanceManager* instanceManager, qz::container::Vector<InstanceBase*>& out)
{
    return m_impl->clone(objectManager, typeManager, instanceManager, out);
}

std::uint32_t CloneInstance::getLastFailedCount() const
{
    return m_impl->getFailed();
}

} // namespace qz::engine::base
