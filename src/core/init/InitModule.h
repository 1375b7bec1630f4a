#pragma once
// One step of the framework's start-up: an authored record that creates one service when the
// initialiser runs it. The initialiser runs its core modules first, then the others, each once.

#include <string>

namespace curbside {

class Initialiser;

class InitModule {
public:
    explicit InitModule(std::string name = "Default Module") : moduleName(std::move(name)) {}
    virtual ~InitModule() = default;
    InitModule(const InitModule&) = default;
    InitModule& operator=(const InitModule&) = default;

    std::string moduleName;

    virtual void CreateComponent(Initialiser& initialiser) = 0;
};

}  // namespace curbside
