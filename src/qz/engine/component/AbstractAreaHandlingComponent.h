#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/component/AbstractAreaComponent.h"
#include "qz/lang/SharedPointer.h"
#include "qz/util/BindImplBase.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

/// What a collecting handler reports when an instance is collected or released.
struct AreaHandledEvent
{
    qz::engine::base::handle::UH handlerUH;
    qz::engine::base::handle::UH areaOwnerUH;
    qz::engine::base::handle::UH otherOwnerUH;

    /// The bare script class "AreaHandledEvent".
    static qz::script::ScriptClass& getScriptClass();
};

/// The base of components that react to what happens in one area. At start it finds the
/// one area it handles, keeps the overlaps that area reports and passes each enter and
/// exit on while enabled; switching "Enabled" replays the current overlaps.
class AbstractAreaHandlingComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractAreaHandlingComponent, qz::engine::base::ComponentBase)

public:
    using UH = qz::engine::base::handle::UH;

    static constexpr std::uint32_t GUARD_WORD = 0xFBCD3333u;

    AbstractAreaHandlingComponent();
    ~AbstractAreaHandlingComponent() override;

    /// Binds to the area named by "CustomAreaUH", else the one area among this component's
    /// components, else among the owner's (areas of the activation group passed over).
    /// False when already bound, when the handle names no area, or on none or two areas.
    bool start() override;
    bool checkGuardWord(bool write) override;
    void onSiblingAttached(ComponentBase*) override {}

    virtual void onAreaEnter(const AreaEvent& event) = 0;
    virtual void onAreaExit(const AreaEvent& event) = 0;

    bool isEnabled() const { return m_enabled; }
    /// A change replays the current overlaps as enters (now enabled) or exits.
    void setEnabledImpl(bool enabled);
    UH getCustomAreaUH() const { return m_customAreaUH; }
    void storeCustomAreaUH(UH handle) { m_customAreaUH = handle; }

    void setEnabled(bool enabled);
    void setCustomAreaUH(UH handle);

    AbstractAreaComponent* getHandledArea() const { return m_handledArea; }
    const qz::container::Vector<AreaEvent>& getCurrentEvents() const { return m_currentEvents; }

    qz::util::Signal1<void, const AreaHandledEvent&> collectedNotifierSignal;
    qz::util::Signal1<void, const AreaHandledEvent&> uncollectedNotifierSignal;

private:
    void handleEnter(const AreaEvent& event);
    void handleExit(const AreaEvent& event);

    std::uint32_t m_guardWord = GUARD_WORD;
    bool m_enabled = true;
    UH m_customAreaUH;
    qz::container::Vector<AreaEvent> m_currentEvents;
    // The area reports every exit before it goes, so the events never name a gone area.
    AbstractAreaComponent* m_handledArea = nullptr;
    qz::lang::SharedPointer<qz::util::BindImplBase> m_enterConnection;
    qz::lang::SharedPointer<qz::util::BindImplBase> m_exitConnection;
};

} // namespace qz::engine::component
