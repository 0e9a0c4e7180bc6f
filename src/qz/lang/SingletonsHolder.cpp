#include "qz/lang/SingletonsHolder.h"

#include <cstdlib>

namespace qz::lang {

namespace {

SingletonsHolderImpl* processHolder = nullptr;
bool processHolderCreated = false;

// Registered when the holder is first made, normally during static initialisation by the
// first singleton: everything with static lifetime constructed afterwards is destroyed
// before the singletons.
void destroyProcessHolder()
{
    SingletonsHolderImpl* holder = processHolder;
    processHolder = nullptr;
    delete holder;
}

} // namespace

SingletonsHolder* SingletonsHolderImpl::getInstance()
{
    if (processHolderCreated) {
        return processHolder;
    }
    std::atexit(&destroyProcessHolder);
    // The flag stays set after the exit hook has run, so no holder is made during exit.
    processHolderCreated = true;
    processHolder = new SingletonsHolderImpl();
    return processHolder;
}

SingletonsHolderImpl::~SingletonsHolderImpl()
{
    destroyAll();
}

void SingletonsHolderImpl::addSingleton(SingletonPointerHolderBase* holder)
{
    if (holder != nullptr) {
        holders_.pushBack(holder);
    }
}

void SingletonsHolderImpl::removeSingleton(const void* object)
{
    for (SingletonPointerHolderBase** it = holders_.begin(); it != holders_.end(); ++it) {
        if ((*it)->getKey() == object) {
            holders_.erase(it);
            return;
        }
    }
}

void SingletonsHolderImpl::destroyAll()
{
    // Last registered first: a singleton may use any that was created before it.
    while (holders_.size() > 0) {
        SingletonPointerHolderBase* holder = holders_.back();
        holders_.popBack();
        delete holder;
    }
    holders_.clearAndFree();
}

} // namespace qz::lang
