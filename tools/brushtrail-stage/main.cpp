// brushtrail-stage: the stage checker's entry point.
#include "StageCheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return brushtrail::stagecheck::run(args, std::cout, std::cerr);
}
