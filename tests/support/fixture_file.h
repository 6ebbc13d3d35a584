// The bytes of a file under tests/fixtures (VARIMOND_FIXTURES names the folder).
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace varimond::testing
{

inline std::string readFixture(const std::string &name)
{
    std::ifstream file(std::string(VARIMOND_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace varimond::testing
