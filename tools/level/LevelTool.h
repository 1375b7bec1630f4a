#pragma once
// curbside-level: checks, draws and path-tests level files.
//   paths FILE      every passenger's walk out, or "blocked"
//   check FILE...   validates level files (and database files with the levels they list);
//                   fails on every error, also on a bad element the game would leave out
//   show FILE       the board in the grid legend, the bus queue and the spawners

#include "board/LevelData.h"

#include <ostream>
#include <string>
#include <vector>

namespace leveltool {

class LevelTool {
public:
    // Returns the exit code: 0 done, 1 a file has an error, 2 bad command line.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int Paths(const std::string& file, std::ostream& out, std::ostream& err);
    static int Check(const std::vector<std::string>& files, std::ostream& out);
    static int Show(const std::string& file, std::ostream& out, std::ostream& err);
    // Reads one level; prints its issues to err. False on any error, also on one for which
    // the game would only leave an element out.
    static bool ReadLevel(const std::string& file, curbside::LevelData& level, std::ostream& err);
    static bool CheckFile(const std::string& file, std::ostream& out);
    static void Usage(std::ostream& err);
};

}  // namespace leveltool
