#include "TodoStamps.h"

#include "TodoDocument.h"

namespace fq::sync {
namespace {

std::optional<std::time_t> MomentOf(icalcomponent* todo, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    if (property == nullptr) return std::nullopt;
    const icaltimetype time = icalvalue_get_datetime(icalproperty_get_value(property));
    if (icaltime_is_null_time(time)) return std::nullopt;
    return icaltime_as_timet_with_zone(time, icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : nullptr);
}

}  // namespace

std::optional<std::time_t> TodoChangedAt(std::string_view text) {
    const TodoResult<TodoDocument> document = OpenTodoDocument(text);
    if (!document.Ok()) return std::nullopt;
    if (auto moment = MomentOf(document.Value().todo, ICAL_LASTMODIFIED_PROPERTY)) return moment;
    return MomentOf(document.Value().todo, ICAL_DTSTAMP_PROPERTY);
}

}  // namespace fq::sync
