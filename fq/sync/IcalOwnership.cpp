/*
 * Wraps libical calls so that callers get std::string copies and can find X- properties and
 * parameters by name. Texts from libical's _r calls are copied, then freed with libical's own
 * allocator. Names are compared with strcasecmp, so case never matters.
 */
#include "IcalOwnership.h"

#include <strings.h>

namespace fq::sync {

std::string TakeIcalText(char* text) {
    // A null text yields an empty string; the copy is taken before the free because the buffer
    // belongs to libical.
    std::string copy = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return copy;
}

std::string LineOf(const OwnedProperty& property) { return TakeIcalText(icalproperty_as_ical_string_r(property.get())); }

OwnedProperty NewXProperty(const char* name, const std::string& value) {
    OwnedProperty property(icalproperty_new_x(value.c_str()));
    // The value is given at creation and the X- name is set afterwards.
    icalproperty_set_x_name(property.get(), name);
    return property;
}

bool IsXNamed(icalproperty* property, const char* name) {
    const char* xname = icalproperty_get_x_name(property);
    // A property with no X- name never matches.
    return xname != nullptr && strcasecmp(xname, name) == 0;
}

void AddXParameter(icalproperty* property, const char* name, const std::string& value) {
    icalparameter* parameter = icalparameter_new_x(value.c_str());
    icalparameter_set_xname(parameter, name);
    // No existing parameter of the name is replaced, so repeated calls leave several, and
    // XParameter answers with the first it meets.
    icalproperty_add_parameter(property, parameter);
}

const char* XParameter(icalproperty* property, const char* name) {
    for (icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); parameter;
         parameter = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
        const char* xname = icalparameter_get_xname(parameter);
        // The returned text is not copied here.
        if (xname != nullptr && strcasecmp(xname, name) == 0) return icalparameter_get_xvalue(parameter);
    }
    return nullptr;
}

}  // namespace fq::sync
