/*
 * Passes the arguments after the program name to SaveTool::Run.
 */
#include "SaveTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return curbside::SaveTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
