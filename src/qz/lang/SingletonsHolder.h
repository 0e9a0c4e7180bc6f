#pragma once

#include "qz/container/TinyVector.h"

#include <cstdint>

namespace qz::lang {

/// Owns one singleton: deletes it through its own destructor when the holder is deleted.
/// The key (the singleton's address) lets the holder be found again.
class SingletonPointerHolderBase
{
public:
    explicit SingletonPointerHolderBase(const void* key) : key_(key) {}
    virtual ~SingletonPointerHolderBase() = default;

    SingletonPointerHolderBase(const SingletonPointerHolderBase&) = delete;
    SingletonPointerHolderBase& operator=(const SingletonPointerHolderBase&) = delete;

    const void* getKey() const { return key_; }

private:
    const void* key_;
};

/// The holder for a singleton of class T. When given the class's singleton pointer, it
/// clears that pointer as the singleton goes, so nothing reaches a deleted singleton
/// through it.
template <typename T>
class SingletonPointerHolder : public SingletonPointerHolderBase
{
public:
    explicit SingletonPointerHolder(T* object, T** instanceSlot = nullptr)
        : SingletonPointerHolderBase(object), object_(object), instanceSlot_(instanceSlot)
    {
    }

    ~SingletonPointerHolder() override
    {
        if (instanceSlot_ != nullptr && *instanceSlot_ == object_) {
            *instanceSlot_ = nullptr;
        }
        delete object_;
    }

private:
    T* object_;
    T** instanceSlot_;
};

/// The collection of singleton holders, destroyed at process exit.
class SingletonsHolder
{
public:
    virtual ~SingletonsHolder() = default;
    /// Takes out (without deleting) the first holder whose key is object.
    virtual void removeSingleton(const void* object) = 0;
    /// Appends a holder; the collection deletes it at teardown.
    virtual void addSingleton(SingletonPointerHolderBase* holder) = 0;
};

/// Keeps the holders in order of registration and deletes them last first.
class SingletonsHolderImpl : public SingletonsHolder
{
public:
    SingletonsHolderImpl() = default;
    ~SingletonsHolderImpl() override;

    SingletonsHolderImpl(const SingletonsHolderImpl&) = delete;
    SingletonsHolderImpl& operator=(const SingletonsHolderImpl&) = delete;

    /// The process-wide holder, created on the first call, which also registers the exit
    /// hook that destroys it. Null once that hook has run: no holder is made again during
    /// exit.
    static SingletonsHolder* getInstance();

    void removeSingleton(const void* object) override;
    void addSingleton(SingletonPointerHolderBase* holder) override;

    /// Deletes the holders from the last registered to the first (each deletes its
    /// singleton), then frees the list. The destructor runs this.
    void destroyAll();

    std::uint32_t getCount() const { return holders_.size(); }

private:
    container::TinyVector<SingletonPointerHolderBase*, 0, 1> holders_;
};

/// The body of a singleton class's getInstance: answers instance when set; otherwise makes
/// the object with create(), stores it in instance and registers a holder for it, which
/// deletes it at exit and clears instance. During exit (no holder any more) the object is
/// made but not registered. Not locked: the first call must come from one thread.
///
///     Foo* Foo::getInstance() { static Foo* instance; return getSingleton(instance, [] { return new Foo(); }); }
template <typename T, typename Create>
T* getSingleton(T*& instance, Create create)
{
    if (instance != nullptr) {
        return instance;
    }
    instance = create();
    // Asked every time rather than cached: the holder is gone once exit has begun.
    if (SingletonsHolder* holder = SingletonsHolderImpl::getInstance()) {
        holder->addSingleton(new SingletonPointerHolder<T>(instance, &instance));
    }
    return instance;
}

/// getSingleton for a class with an accessible default constructor.
template <typename T>
T* getSingleton(T*& instance)
{
    return getSingleton(instance, [] { return new T(); });
}

} // namespace qz::lang
