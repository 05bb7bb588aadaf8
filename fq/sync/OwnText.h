#pragma once
// The texts of Fennquill's own properties and parameters (paths, folder
// names, identifiers), made so that libical and the server carry every
// character.
//
// libical 3.0 escapes backslashes and line breaks in an X- property's value
// and quotes a parameter's, but it writes a value's commas and semicolons
// as they are, and a server may take an unescaped comma as the end of the
// value (radicale 3.1 keeps only what stands before it) or an escaped
// backslash as the start of an escape (xandikos 0.2.8 stores "C:\\new" as
// "C:\new", a line break after "C:"). On reading, libical drops every
// carriage return, a backspace and a form feed, and the blanks at either
// end of a value; it takes a parameter's carets as escapes it never wrote;
// it writes a parameter's bytes F9 to FF as blanks; an empty value drops the
// whole property. So before libical sees such a text, the bytes that would
// be lost are written %xx: the percent sign itself, the comma, the
// semicolon, the caret, the backslash, every control character but the line
// feed, a space at either end, and every byte that is not part of
// well-formed UTF-8 (a Linux file name is bytes). The hex digits are written
// in lower case: Python's icalendar, which xandikos and todoman read with,
// takes "%2C", "%3A", "%3B" and "%5C" in any value for the characters they
// stand for, and writes them back so; either case is read. The empty text
// is a lone "%", which encoding never makes otherwise.
#include <string>
#include <string_view>

namespace fq::sync {

std::string EncodeOwnText(const std::string& text);

// A "%" not followed by two hex digits is taken as it stands.
std::string DecodeOwnText(std::string_view text);

}  // namespace fq::sync
