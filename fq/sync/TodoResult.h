#pragma once
// What the to-do mapping gives back: a value, or what is wrong with the
// to-do's text. The mapping raises nothing; its failures are these values.
#include <string>
#include <utility>
#include <variant>

namespace fq::sync {

enum class TodoFault {
    // Longer than kLargestTodo: not read at all.
    TooLarge,
    // Not one calendar holding one to-do, as libical reads it and as its
    // lines stand.
    Unreadable,
    // libical read the calendar but left out a property the mapping reads
    // as unreadable.
    UnreadableProperty,
    NoUid,
    // An identifier (the UID, a parent's, a folder's) of a form Fennquill
    // never makes.
    NotAnIdentifier,
    // A priority outside 0..9, a date outside the years 1..9999.
    OutOfRange,
    // A task written into the to-do of another task.
    UidMismatch,
    // A rule libical does not read, holding a character no content line
    // can carry as it stands.
    UnwritableRule,
};

struct TodoError {
    TodoFault fault;
    // Says what is wrong and where, for the user and the log.
    std::string message;
};

template <class T>
class TodoResult {
public:
    TodoResult(T value) : state_(std::move(value)) {}
    TodoResult(TodoError error) : state_(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(state_); }
    // Only when Ok().
    T& Value() { return std::get<T>(state_); }
    const T& Value() const { return std::get<T>(state_); }
    // Only when not Ok().
    const TodoError& Error() const { return std::get<TodoError>(state_); }

private:
    std::variant<T, TodoError> state_;
};

}  // namespace fq::sync
