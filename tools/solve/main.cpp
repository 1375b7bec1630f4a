/*
 * Drops the program name and exits with whatever Run returns.
 */
#include "SolveTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return curbside::solve::SolveTool::Run(args, std::cout, std::cerr);
}
