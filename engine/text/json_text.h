// JSON written by hand: strings, numbers and truth values as text, and the fields and elements
// of the objects and arrays being written, each after the comma that separates it from the one
// before.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace varimond
{

std::string jsonString(std::string_view text); // quoted, with \" \\ and \uXXXX escapes
std::string jsonNumber(double value);          // shortest round trip, or null
const char *jsonBool(bool value);              // true or false

// "key":value, where value is JSON text already; "{" or "[" opens a nested object or array,
// closed by appending "}" or "]".
void appendJsonField(std::string &json, std::string_view key, std::string_view value);
// Each pair as a field holding a number, in the order given.
void appendJsonNumbers(std::string &json,
                       std::initializer_list<std::pair<std::string_view, double>> fields);
// One value of the array being written (or "{" for an object as one).
void appendJsonElement(std::string &json, std::string_view value);

} // namespace varimond
