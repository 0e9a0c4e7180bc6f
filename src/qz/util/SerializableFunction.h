#pragma once

#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/util/SerializableArgument.h"
#include "qz/util/SerializableFunctionBase.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace qz::util {

namespace detail {

template <class P>
using ParameterType = std::remove_cv_t<std::remove_reference_t<P>>;

template <class P>
inline constexpr bool isCallContext = std::is_same_v<ParameterType<P>, qz::engine::base::objectbase::FunctionInfo>;

/// What is held for a parameter between reading and calling: the context is built, not read.
template <class P>
struct HeldArgument
{
    using Type = typename SerializableArgument<ParameterType<P>>::Value;
};

template <class P>
    requires isCallContext<P>
struct HeldArgument<P>
{
    using Type = qz::engine::base::objectbase::FunctionInfo;
};

} // namespace detail

/// A serialisable member function of `Target` with the parameters `Params`, reading its
/// arguments from `In` and writing them to `Out`. Object calls end with the calling
/// context (`const FunctionInfo&`), which is not in the stream: the call receives a copy
/// of the stream's current context, or the default one.
template <class In, class Out, class Target, class... Params>
class SerializableFunctionN : public SerializableFunctionBase
{
public:
    using Method = void (Target::*)(Params...);

    explicit SerializableFunctionN(Method method) : m_method(method) {}

    std::uint32_t getArgumentCount() const override { return sizeof...(Params); }

    bool call(void* target, InputStream& stream) const override
    {
        In* in = dynamic_cast<In*>(&stream);
        if (!in || !target)
            return false;
        if constexpr (sizeof...(Params) == 0)
        {
            if (in->hasError())
                return false;
            (static_cast<Target*>(target)->*m_method)();
            return true;
        }
        else
        {
            // Braced initialisation evaluates its elements in order: the arguments are read
            // in declaration order.
            std::tuple<typename detail::HeldArgument<Params>::Type...> values{readArgument<Params>(*in)...};
            if (in->hasError())
                return false;
            std::apply([&](auto&... held) { (static_cast<Target*>(target)->*m_method)(held...); }, values);
            return true;
        }
    }

    void copyArguments(InputStream& from, OutputStream& to) const override
    {
        In* in = dynamic_cast<In*>(&from);
        Out* out = dynamic_cast<Out*>(&to);
        if (!in || !out)
            return;
        (copyArgument<Params>(*in, *out), ...);
    }

    Method getMethod() const { return m_method; }

private:
    template <class P>
    static typename detail::HeldArgument<P>::Type readArgument(In& in)
    {
        if constexpr (detail::isCallContext<P>)
        {
            const qz::engine::base::objectbase::FunctionInfo* current = in.getFunctionInfo();
            return current ? *current : qz::engine::base::objectbase::FunctionInfo{};
        }
        else
        {
            return SerializableArgument<detail::ParameterType<P>>::read(in);
        }
    }

    template <class P>
    static void copyArgument(In& in, Out& out)
    {
        if constexpr (!detail::isCallContext<P>)
            SerializableArgument<detail::ParameterType<P>>::write(out, SerializableArgument<detail::ParameterType<P>>::read(in));
    }

    Method m_method;
};

/// The forms by parameter count, as classes register them.
template <class In, class Out, class Target>
using SerializableFunction0 = SerializableFunctionN<In, Out, Target>;
template <class In, class Out, class Target, class P1>
using SerializableFunction1 = SerializableFunctionN<In, Out, Target, P1>;
template <class In, class Out, class Target, class P1, class P2>
using SerializableFunction2 = SerializableFunctionN<In, Out, Target, P1, P2>;
template <class In, class Out, class Target, class P1, class P2, class P3>
using SerializableFunction3 = SerializableFunctionN<In, Out, Target, P1, P2, P3>;
template <class In, class Out, class Target, class P1, class P2, class P3, class P4>
using SerializableFunction4 = SerializableFunctionN<In, Out, Target, P1, P2, P3, P4>;
template <class In, class Out, class Target, class P1, class P2, class P3, class P4, class P5>
using SerializableFunction5 = SerializableFunctionN<In, Out, Target, P1, P2, P3, P4, P5>;

} // namespace qz::util
