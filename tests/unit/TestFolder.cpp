// Each test process works in a fresh folder of its own: ctest runs tests in
// parallel, and the plugin writes its log and data files relative to the
// working folder.
#include <filesystem>
#include <random>
#include <string>

namespace {

struct TestFolder {
  TestFolder() {
    namespace fs = std::filesystem;
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path p = fs::temp_directory_path() / ("varnet-test-" + std::to_string(seed()));
      std::error_code ec;
      if (fs::create_directory(p, ec)) {
        fs::current_path(p);
        path = p;
        return;
      }
    }
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

TestFolder testFolder;

}  // namespace
