#pragma once

#include "qz/engine/base/EnvTable.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qz::engine::base {

/// What every environment holder has, whatever its record: the record, the table it is
/// registered in and whether it made that table. A holder that made its table also owns
/// its record. Holders have no virtual operations.
class EnvHolderBase
{
public:
    EnvHolderBase(const EnvHolderBase&) = delete;
    EnvHolderBase& operator=(const EnvHolderBase&) = delete;

    EnvTable* getTable() const { return m_table; }
    bool ownsTable() const { return m_ownsTable != 0; }

protected:
    /// Without a table, makes one (every slot null) and owns it.
    EnvHolderBase(void* env, EnvTable* table)
        : m_env(env), m_table(table != nullptr ? table : new EnvTable), m_ownsTable(table == nullptr ? 1 : 0)
    {
    }
    ~EnvHolderBase()
    {
        if (ownsTable())
            delete m_table;
    }

    void* m_env;
    EnvTable* m_table;
    std::uint8_t m_ownsTable;
};

/// The typed holder of one environment record. Self is the holder class itself (it
/// derives from this template and has a constructor (Env*, EnvTable*)); Parents are the
/// holder classes of the record's parent kinds, in the order of the record's parents.
///
/// Env gives its parents' records as a member parentEnvs that std::get reads with the
/// parents' indexes (for example a std::tuple of pointers), in the order of Parents.
///
/// A holder built without a table is the top holder of its environment: it makes the
/// table, owns the record, and builds one holder per parent on that table, which build
/// theirs in turn. The table then holds exactly one holder per type of the environment,
/// for a type reached through several parents the top holder's direct parent holder.
template <typename Self, typename Env, typename... Parents>
class EnvHolder : public EnvHolderBase
{
public:
    using EnvType = Env;

    /// Builds the holders of the parents, registers this holder and its direct parents at
    /// their slots and confirms this holder through the parents' tables.
    EnvHolder(Env* env, EnvTable* table) : EnvHolderBase(env, table)
    {
        placeAtSlot<Self>(this);
        buildParents(std::index_sequence_for<Parents...>{});
        // A deeper holder of the same type may have taken a slot while the parents were
        // being built: the nearest ones win.
        placeAtSlot<Self>(this);
        std::apply([](auto*... parent) { (placeAtSlot<std::remove_pointer_t<decltype(parent)>>(parent), ...); },
                   m_parents);
        std::apply([this](auto*... parent) { (registerEnvPointer<Self>(*parent->getTable(), this, true), ...); },
                   m_parents);
    }

    /// Destroys the parent holders in the reverse order of construction, then, for the top
    /// holder, the record and the table.
    ~EnvHolder()
    {
        destroyParents(std::index_sequence_for<Parents...>{});
        if (ownsTable())
            delete getEnv();
    }

    Env* getEnv() const { return static_cast<Env*>(m_env); }

    /// The holder this holder built for its index-th parent.
    template <std::size_t Index>
    std::tuple_element_t<Index, std::tuple<Parents*...>> getParent() const
    {
        return std::get<Index>(m_parents);
    }

private:
    template <typename T>
    static void placeAtSlot(EnvHolderBase* holder)
    {
        registerEnvPointer<T>(*holder->getTable(), holder, false);
    }

    template <std::size_t... I>
    void buildParents(std::index_sequence<I...>)
    {
        [[maybe_unused]] Env* env = getEnv();
        ((std::get<I>(m_parents) = new std::tuple_element_t<I, std::tuple<Parents...>>(
              env != nullptr ? std::get<I>(env->parentEnvs) : nullptr, m_table)),
         ...);
    }

    template <std::size_t... I>
    void destroyParents(std::index_sequence<I...>)
    {
        constexpr std::size_t count = sizeof...(I);
        ((delete std::get<count - 1 - I>(m_parents)), ...);
    }

    [[no_unique_address]] std::tuple<Parents*...> m_parents{};
};

/// Whether the environment of holder has a holder of type T.
template <typename T>
bool hasEnvPointer(const EnvHolderBase& holder)
{
    return hasEnvPointer<T>(*holder.getTable());
}

} // namespace qz::engine::base
