#pragma once
// Every change the save makes in the data folder — a rename, a link, a removal, a whole file
// written — is reported here once it has been made. Nothing in the game listens; the crash tests
// do, to stop the process right after any one step and see what the folder then holds. The
// observer is called on whichever thread made the change (the save worker writes).

#include <filesystem>
#include <functional>
#include <string_view>

namespace curbside {

class SaveFileSteps {
public:
    using Observer = std::function<void(std::string_view step, const std::filesystem::path& path)>;

    static void SetObserver(Observer observer);
    // step names what was done; path is the name it was done to (the new name of a rename).
    static void Done(std::string_view step, const std::filesystem::path& path);
    static void ResetStatics();
};

}  // namespace curbside
