#pragma once
// libical's objects and texts held by their owner, and freed by libical's
// own calls when they go.
#include <libical/ical.h>

#include <memory>
#include <string>

namespace fq::sync {

struct ComponentRelease {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using OwnedComponent = std::unique_ptr<icalcomponent, ComponentRelease>;

struct PropertyRelease {
    void operator()(icalproperty* property) const { icalproperty_free(property); }
};
using OwnedProperty = std::unique_ptr<icalproperty, PropertyRelease>;

// A text that a libical call ending in _r handed over, freed after copying.
std::string TakeIcalText(char* text);

// The content line (or lines, folded as libical folds) of a property.
std::string LineOf(const OwnedProperty& property);

// An X- property of the given name with a text value.
OwnedProperty NewXProperty(const char* name, const std::string& value);
// Whether the property is the X- property of this name (any case).
bool IsXNamed(icalproperty* property, const char* name);
void AddXParameter(icalproperty* property, const char* name, const std::string& value);
// The value of the property's first X- parameter of this name (any case);
// nothing when it has none.
const char* XParameter(icalproperty* property, const char* name);

}  // namespace fq::sync
