#include "FilterTestNodes.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"

#include "../objectbase/ReflectTestClasses.h"

namespace qz::engine::base::filter::test {

void ensureClassesRegistered()
{
    objectbase::test::registeredState();
}

QZ_REFLECT(FilterTestNode, "tFiN", 1, "test.filter", "")
{
    r.property("Name", &FilterTestNode::getNameValue, &FilterTestNode::setNameValue, qz::string::DynamicString());
    r.property("Count", &FilterTestNode::getCount, &FilterTestNode::setCount, 0);
}

QZ_REFLECT(FilterTestInstance, "tFiI", 3, "test.filter", "")
{
    r.property("Name", &FilterTestInstance::getNameValue, &FilterTestInstance::setNameValue,
               qz::string::DynamicString());
}

QZ_REFLECT(FilterTestComponent, "tFiC", 3, "test.filter", "")
{
}

QZ_REFLECT(FilterTestType, "tFiT", 2, "test.filter", "")
{
}

QZ_REFLECT(FilterTestRenderComponent, "tFiR", 3, "test.filter", "")
{
}

QZ_REFLECT(FilterTestVisualizer, "tFiV", 3, "test.filter", "")
{
}

} // namespace qz::engine::base::filter::test
