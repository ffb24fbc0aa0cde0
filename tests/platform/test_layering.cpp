// Only the platform layer talks to SDL and the operating system: every
// other source file of the program includes neither SDL nor the system's
// own headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(Layering, OnlyThePlatformLayerIncludesSdlOrSystemHeaders) {
  const std::filesystem::path src = std::filesystem::path(QUARDENT_SOURCE_DIR) / "src";
  const std::regex forbidden(
      R"(^\s*#\s*include\s*[<"](SDL[^>"]*|unistd\.h|dirent\.h|fcntl\.h|sys/[^>"]*|windows\.h|pthread\.h|signal\.h|termios\.h)[>"])");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string relative = std::filesystem::relative(entry.path(), src).string();
    if (relative.rfind("platform/", 0) == 0) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, forbidden)) << relative << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 20);
}
