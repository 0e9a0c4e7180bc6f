#pragma once

#include "qz/script/ScriptClass.h"

#include <ostream>

namespace qz::script::test {

// A small class family for binding tests: zoo.Animal <- zoo.Dog, and the unrelated
// Stone <- Car at the same depths.

inline int& destroyedAnimals()
{
    static int count = 0;
    return count;
}

struct Animal
{
    virtual ~Animal() { ++destroyedAnimals(); }
    int age = 0;
    void setAge(int value) { age = value; }
    int getAge() const { return age; }
    static int twice(int value) { return 2 * value; }
    static ScriptClass& getScriptClass();
};

struct Dog : Animal
{
    static ScriptClass& getScriptClass();
};

struct Stone
{
    static ScriptClass& getScriptClass();
};

struct Car : Stone
{
    static ScriptClass& getScriptClass();
};

inline const char* const zooNamespace[] = {"zoo", ""};

inline void destroyAnimal(void* object)
{
    delete static_cast<Animal*>(object);
}

inline ScriptClass& Animal::getScriptClass()
{
    static ScriptClass scriptClass(zooNamespace, "Animal", nullptr, &destroyAnimal);
    return scriptClass;
}

inline ScriptClass& Dog::getScriptClass()
{
    static ScriptClass scriptClass(zooNamespace, "Dog", &Animal::getScriptClass(), &destroyAnimal);
    return scriptClass;
}

inline ScriptClass& Stone::getScriptClass()
{
    static ScriptClass scriptClass(nullptr, "Stone", nullptr, nullptr);
    return scriptClass;
}

inline ScriptClass& Car::getScriptClass()
{
    static ScriptClass scriptClass(nullptr, "Car", &Stone::getScriptClass(), nullptr);
    return scriptClass;
}

} // namespace qz::script::test
