#pragma once
// The commands of curbside-save, apart from the process, so that tests can run them.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class SaveTool {
public:
    // Returns the exit code: 0 done, 1 a file that does not decode, 2 a bad command line.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // The decoded file as one JSON object; false with the reason when it does not decode.
    static bool Dump(std::string_view bytes, std::string& json, std::string& error);
};

}  // namespace curbside
