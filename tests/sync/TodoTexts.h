#pragma once
// To-do texts and tasks for the mapping's tests.
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

#include "TodoResult.h"
#include "uProject.h"

namespace fq::sync::test {

inline constexpr const char* kProjectId = "0123456789ABCDEF0123456789ABCDEF";
inline constexpr const char* kTaskId = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
inline constexpr const char* kParentId = "FEDCBA9876543210FEDCBA9876543210";
inline constexpr const char* kFolderId = "00112233445566778899AABBCCDDEEFF";
// 2026-01-01 00:00:00 UTC, when the tests write.
inline constexpr std::time_t kNow = 1767225600;
inline constexpr const char* kNowText = "20260101T000000Z";

// A calendar of another client's holding one VTODO of these lines, each
// ended by CRLF.
std::string Calendar(std::initializer_list<std::string_view> todoLines);

// A task of the project kProjectId with every field set.
TSFTask SampleTask();

// The task's text as NewTodoText writes it; fails the test on an error.
std::string NewText(const TSFTask& task);
// The task ReadTodo reads for kProjectId; fails the test on an error.
TSFTask ReadBack(std::string_view text);

// piece, times over.
std::string Repeated(std::string_view piece, std::size_t times);
// A description of more than 20 MB.
std::string HugeDescription();

// The to-do's lines (unfolded) of this property name, in order.
std::vector<std::string> LinesNamed(std::string_view text, std::string_view name);

// Every field the mapping carries is equal.
void ExpectSameTask(const TSFTask& actual, const TSFTask& expected);

template <class T>
std::string Described(const TodoResult<T>& result) {
    return result.Ok() ? "ok" : result.Error().message;
}

}  // namespace fq::sync::test
