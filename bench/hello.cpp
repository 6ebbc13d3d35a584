// The floor of starting a process: a C++ program that only prints "hello", the baseline that
// bench/bench_cli.sh sets varimond-cli against.
#include <iostream>

int main()
{
    std::cout << "hello\n";
    return 0;
}
